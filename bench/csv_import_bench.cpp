// Time and peak memory of importing CSV files of 20 MB, each in a process of
// its own so that its peak RSS is its own:
//   rows        20 MB of channel rows (200 channels, then the same Locations again)
//   commas      one row of 20 MB of commas
//   long-name   one row whose name is 20 MB long
//   bad-rows    20 MB of rows that are each refused for several reasons
//   file        a 20 MB file through the import's file reader (refused by its size)
// Prints milliseconds and the peak resident set in MB; the target is under
// 2000 ms and under 200 MB for each.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "config/app_state.h"
#include "core/file_read.h"
#include "editors/channel_csv.h"

using namespace tolvaro;

namespace {

constexpr std::size_t kSize = 20u << 20;

std::string Rows(const char* row) {
  std::string text = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,Skip,Power\r\n";
  for (int i = 0; text.size() < kSize; ++i) {
    char line[200];
    std::snprintf(line, sizeof line, row, i % 200);
    text += line;
  }
  return text;
}

std::string Case(const std::string& name) {
  if (name == "rows") return Rows("%d,CH,446.006250,+,5.000000,TSQL,100.0,100.0,NFM,,5.0W\r\n");
  if (name == "bad-rows") return Rows("%d,TOOLONGNAME,530.0,x,y,Cross,1,2,AM,Q,lots\r\n");
  if (name == "commas") return "Location,Frequency\r\n0,446.0" + std::string(kSize, ',') + "\r\n";
  return "Location,Frequency,Name\r\n0,446.0," + std::string(kSize, 'N') + "\r\n";
}

void Run(const std::string& name) {
  Language language;
  auto state = std::make_unique<AppState>();
  state->band.SetDataBand(49);
  state->channels.count = 0;
  std::string text;
  std::string path;
  if (name == "file") {
    path = (std::filesystem::temp_directory_path() / ("csv_import_bench_" + std::to_string(getpid()))).string();
    std::ofstream(path, std::ios::binary) << Case("rows");
  } else {
    text = Case(name);
  }
  const auto start = std::chrono::steady_clock::now();
  std::size_t stored = 0, refused = 0;
  if (!path.empty()) {
    const auto read = ReadFileUpTo(path, kCsvFileLimit);
    refused = read.Ok() ? 0 : 1;
    if (read.Ok()) {
      const auto result = ImportChannelsCsv(
          *state, language, std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
      stored = static_cast<std::size_t>(result.stored);
      refused = result.refused.size();
    }
    std::filesystem::remove(path);
  } else {
    const auto result = ImportChannelsCsv(*state, language, text);
    stored = static_cast<std::size_t>(result.stored);
    refused = result.refused.size();
  }
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%-10s %8.1f ms  peak RSS %6.1f MB  (%zu stored, %zu refused)\n", name.c_str(), ms,
              static_cast<double>(usage.ru_maxrss) / 1024.0, stored, refused);
}

}  // namespace

int main() {
  std::printf("CSV import of %zu MB (target: under 2000 ms and 200 MB each)\n", kSize >> 20);
  for (const char* name : {"rows", "bad-rows", "commas", "long-name", "file"}) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      Run(name);
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  return 0;
}
