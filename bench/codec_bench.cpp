// Times the work behind Read, Write, Save and Open for a full configuration
// (203 channels, every signalling table and the whole book filled):
//   encode  ClearRadioImage + EncodeAllRegions
//   decode  DecodeAllRegions
//   save    SaveDataFile (data file + channel file, flushed to disk)
//   open    OpenDataFile
// Prints the fastest, median and slowest run of each in microseconds; on a busy
// machine the fastest run is the best estimate of the work itself.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/app_state.h"
#include "config/regions.h"
#include "core/atomic_write.h"
#include "core/channels.h"
#include "core/frequency.h"
#include "files/data_file.h"
#include "files/data_file_format.h"
#include "files/default_data.h"
#include "support/full_configuration.h"
#include "testing/scripted_prompt.h"

namespace {

using namespace tolvaro;
using Clock = std::chrono::steady_clock;
using testing::FullConfiguration;


struct Figures {
  double fastest;
  double median;
  double slowest;
};

template <typename Work>
Figures Time(int runs, Work&& work) {
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  return {micros.front(), micros[micros.size() / 2], micros.back()};
}

void Print(const char* what, Figures f, double targetMicros) {
  std::printf("%-34s fastest %9.1f  median %9.1f  slowest %9.1f us   target %5.0f us  %s\n", what, f.fastest,
              f.median, f.slowest, targetMicros, f.median <= targetMicros ? "ok" : "MISSED");
}

}  // namespace

int main() {
  AppState state = FullConfiguration();
  ScriptedPrompt prompt;
  ClearRadioImage(state.image);
  if (!EncodeAllRegions(state, prompt)) {
    std::fprintf(stderr, "the full configuration does not encode:\n");
    for (const auto& text : prompt.Texts()) std::fprintf(stderr, "  %s\n", text.c_str());
    return 1;
  }

  const Figures encode = Time(2000, [&] {
    ClearRadioImage(state.image);
    EncodeAllRegions(state, prompt);
  });
  AppState decoded = state;
  const Figures decode = Time(2000, [&] { DecodeAllRegions(decoded); });

  const auto folder = std::filesystem::temp_directory_path() / ("tolvaro-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "bench.dat").string();
  state.file.DataFileName = path;
  bool filesOk = true;
  const Figures save = Time(200, [&] { filesOk = SaveDataFile(state, prompt, LanguageIndex::English) && filesOk; });
  AppState opened;
  const Figures open = Time(200, [&] { filesOk = OpenDataFile(opened, path, prompt, LanguageIndex::English) && filesOk; });
  const Figures both = Time(100, [&] {
    filesOk = SaveDataFile(state, prompt, LanguageIndex::English) && filesOk;
    filesOk = OpenDataFile(opened, path, prompt, LanguageIndex::English) && filesOk;
  });
  // The disk's own floor: one flushed write of a data file's size.
  const std::vector<std::uint8_t> block(kDataFileSize, 0x5A);
  const Figures flush = Time(100, [&] { filesOk = WriteFileAtomically((folder / "flush.bin").string(), block) && filesOk; });
  std::filesystem::remove_all(folder);
  if (!filesOk || opened.channels.count != kSlotCount) {
    std::fprintf(stderr, "saving or opening the data file failed\n");
    return 1;
  }

  std::printf("full configuration: %d channels, 32 2-Tone and 100 5-Tone entries, 128 book entries\n",
              static_cast<int>(state.channels.count));
  Print("ClearRadioImage + EncodeAllRegions", encode, 50);
  Print("DecodeAllRegions", decode, 50);
  Print("SaveDataFile (flushed)", save, 5000);
  Print("OpenDataFile", open, 5000);
  Print("SaveDataFile + OpenDataFile", both, 5000);
  std::printf("%-34s fastest %9.1f  median %9.1f  slowest %9.1f us   (the disk's own flush)\n",
              "one flushed 8586-byte write", flush.fastest, flush.median, flush.slowest);
  return 0;
}
