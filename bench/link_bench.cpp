// Link benchmark.
//  (a) the engine's own cost: full reads and writes against the in-process
//      simulated radio with no wire delay, in blocks per second;
//  (b) tolvaro-cli read and write through radio-sim on a pseudo-terminal paced
//      at 9600 baud: wall time against the wire-time floor (bytes on the wire
//      / 960 B/s plus the radio's turnaround before each reply).
// Blocks and wire bytes are counted from what the radio saw, and every
// transferred image is checked, so a link that skipped blocks fails here
// instead of looking faster.
// Usage: link_bench [--engine-only] [--turnaround MS]
// Part (b) runs the programs found beside this one (build/bin).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/link_engine.h"
#include "link/simulated_radio.h"
#include "testing/manual_clock.h"
#include "testing/scripted_prompt.h"
#include "testing/virtual_serial_port.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tolvaro;

struct Rig : LinkHost {
  ManualClock clock;
  SimulatedRadio radio;
  VirtualSerialPort port{clock, radio};
  ManualTimer timer{clock};
  AppState app;
  ScriptedPrompt prompt;
  Language language;
  std::string password;
  std::array<std::uint8_t, 16> testData{};
  LinkEngine engine{LinkContext{app, port, timer, prompt, language, *this, password, testData},
                    PortSettings{"bench", 0, 1}};
  bool ok = false;
  void ExchangeFinished(CommMode, LinkOutcome result) override { ok = result == LinkOutcome::Success; }
};

// Fills [from, kImageSize) with a pattern that changes with `seed`; the
// programming password bytes stay unset.
void FillPattern(RadioImage& image, std::size_t from, unsigned seed) {
  for (std::size_t i = from; i < kImageSize; ++i)
    image[i] = (i >= 0x4C && i < 0x50) ? 0xFF : static_cast<std::uint8_t>(i * 13 + i / 16 + seed);
}

// Blocks per second of full exchanges; nothing when an exchange failed or
// did not carry every byte. Each round sends fresh contents over different
// ones, the blocks are those the radio served (after the password block) or
// stored, and only the exchanges are timed.
std::optional<double> EngineBlocksPerSecond(bool write, int rounds) {
  Rig rig;
  const std::size_t from = write ? 0x100 : 0x10;
  RadioImage& source = write ? rig.app.image : rig.radio.Image();
  RadioImage& target = write ? rig.radio.Image() : rig.app.image;
  FillPattern(rig.radio.Image(), 0x10, 0);
  double seconds = 0;
  std::size_t blocks = 0;
  for (int r = 0; r < rounds; ++r) {
    FillPattern(source, from, static_cast<unsigned>(2 * r + 1));
    FillPattern(target, from, static_cast<unsigned>(2 * r + 2));
    rig.prompt.Clear();
    rig.radio.ClearHistory();
    rig.ok = false;
    const auto start = Clock::now();
    if (!(write ? rig.engine.StartWrite() : rig.engine.StartRead())) return std::nullopt;
    rig.clock.RunUntilIdle();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (!rig.ok) return std::nullopt;
    const auto& log = rig.radio.History();
    blocks += write ? log.writes.size() : log.reads.size() - 1;
    for (std::size_t i = from; i < kImageSize; ++i)
      if (source[i] != target[i]) return std::nullopt;
  }
  return static_cast<double>(blocks) / seconds;
}

void PrintEngineFigure(const char* name, std::optional<double> figure, const char* target) {
  if (figure)
    std::printf("    %s: %10.0f blocks/s%s\n", name, *figure, target);
  else
    std::printf("    %s: failed (exchange failed or the image differs)\n", name);
}

std::string ProgramFolder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

// A radio-sim run: its pid, its terminal and the pipe of its stdout, on
// whose last line it reports the traffic it saw when it exits.
struct Sim {
  pid_t pid = -1;
  std::string port;
  int out = -1;
};

Sim StartSim(const std::string& bin, int turnaroundMs, const std::string& image, const std::string& save) {
  Sim sim;
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return sim;
  sim.pid = fork();
  if (sim.pid == 0) {
    dup2(pipeFd[1], STDOUT_FILENO);
    close(pipeFd[0]);
    const std::string program = bin + "/radio-sim";
    const std::string turnaround = std::to_string(turnaroundMs);
    execl(program.c_str(), program.c_str(), "--baud", "9600", "--turnaround", turnaround.c_str(), "--idle-timeout",
          "120", "--image", image.c_str(), "--save", save.c_str(), "--report", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFd[1]);
  sim.out = pipeFd[0];
  char c;
  while (read(sim.out, &c, 1) == 1 && c != '\n') sim.port.push_back(c);
  return sim;
}

// What radio-sim saw on the line.
struct Traffic {
  std::size_t bytesReceived = 0, replies = 0, replyBytes = 0, blocksRead = 0, blocksWritten = 0;
};

// Stops radio-sim (it saves its memory) and reads its traffic report.
std::optional<Traffic> StopSim(Sim& sim) {
  kill(sim.pid, SIGTERM);
  int status = 0;
  waitpid(sim.pid, &status, 0);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(sim.out, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(sim.out);
  Traffic t;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "traffic: %zu bytes received, %zu replies of %zu bytes, %zu blocks read, %zu blocks written",
                  &t.bytesReceived, &t.replies, &t.replyBytes, &t.blocksRead, &t.blocksWritten) != 5)
    return std::nullopt;
  return t;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteImage(const std::string& path, const RadioImage& image) {
  std::ofstream out(path, std::ios::binary);
  const auto all = image.All();
  out.write(reinterpret_cast<const char*>(all.data()), static_cast<std::streamsize>(all.size()));
  return static_cast<bool>(out);
}

double RunCli(const std::string& command) {
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return status == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  bool engineOnly = false;
  int turnaroundMs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--engine-only") engineOnly = true;
    else if (a == "--turnaround" && i + 1 < argc) turnaroundMs = std::atoi(argv[++i]);
  }

  std::printf("(a) engine against the in-process radio, no wire delay\n");
  const auto readFigure = EngineBlocksPerSecond(false, 50);
  const auto writeFigure = EngineBlocksPerSecond(true, 50);
  PrintEngineFigure("read ", readFigure, "");
  PrintEngineFigure("write", writeFigure, "   (target: at least 20000)");
  if (!readFigure || !writeFigure) return 1;
  if (engineOnly) return 0;

  const std::string bin = ProgramFolder();
  const auto folder = std::filesystem::temp_directory_path() / ("link_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto file = [&](const char* name) { return (folder / name).string(); };
  const std::string cli = bin + "/tolvaro-cli";
  // The read fetches one image; the write sends the data read over another,
  // so that a block it skipped keeps bytes that differ.
  RadioImage first, second;
  FillPattern(first, 0, 1);
  FillPattern(second, 0, 2);
  if (!WriteImage(file("first.bin"), first) || !WriteImage(file("second.bin"), second)) {
    std::fprintf(stderr, "link_bench: cannot write in %s\n", folder.c_str());
    return 1;
  }
  const std::string sink = " >/dev/null 2>&1";
  const auto sameFiles = [&](const char* a, const char* b) { return FileBytes(file(a)) == FileBytes(file(b)); };
  struct Exchange {
    const char* name;
    std::string image;
    std::string command;
    std::function<bool(const Traffic&)> check;  // the image arrived whole
  };
  const Exchange exchanges[] = {
      {"read ", file("first.bin"), cli + " read --port PORT " + file("bench.dat"),
       [&](const Traffic& t) {
         // The radio served the password block and every block from 0x0010
         // on (the data file does not hold every byte of the image), and as
         // it answers with band 49, decoding its image directly gives the
         // same files.
         return t.blocksRead == 1 + 1023 &&
                std::system((cli + " decode --band 49 " + file("first.bin") + " " + file("expect.dat") + sink)
                                .c_str()) == 0 &&
                sameFiles("bench.dat", "expect.dat") && sameFiles("bench.fre", "expect.fre");
       }},
      {"write", file("second.bin"), cli + " write --port PORT " + file("bench.dat"),
       [&](const Traffic&) {
         if (std::system((cli + " encode " + file("bench.dat") + " " + file("sent.bin") + sink).c_str()) != 0)
           return false;
         const auto sent = FileBytes(file("sent.bin")), saved = FileBytes(file("saved.bin")),
                    before = FileBytes(file("second.bin"));
         return sent.size() == kImageSize && saved.size() == kImageSize &&
                std::equal(saved.begin(), saved.begin() + 0x100, before.begin()) &&
                std::equal(saved.begin() + 0x100, saved.end(), sent.begin() + 0x100);
       }},
  };
  std::printf("(b) tolvaro-cli through radio-sim --baud 9600 --turnaround %d\n", turnaroundMs);
  int status = 0;
  for (const auto& e : exchanges) {
    Sim sim = StartSim(bin, turnaroundMs, e.image, file("saved.bin"));
    if (sim.pid <= 0 || sim.port.empty()) {
      std::fprintf(stderr, "link_bench: cannot start %s/radio-sim\n", bin.c_str());
      return 1;
    }
    std::string command = e.command;
    command.replace(command.find("PORT"), 4, sim.port);
    const double wall = RunCli(command + " 2>/dev/null");
    const auto traffic = StopSim(sim);
    if (wall < 0 || !traffic || !e.check(*traffic)) {
      std::printf("    %s: failed (%s)\n", e.name,
                  wall < 0 ? "exchange failed" : !traffic ? "no traffic report" : "the image differs");
      status = 1;
      continue;
    }
    // Bytes on the wire in each direction (the echo travels while the PC
    // sends) and the turnaround before each reply.
    const double floor = static_cast<double>(traffic->bytesReceived + traffic->replyBytes) / 960.0 +
                         static_cast<double>(traffic->replies) * turnaroundMs / 1000.0;
    const std::size_t blocks = traffic->blocksWritten + (traffic->blocksRead > 0 ? traffic->blocksRead - 1 : 0);
    std::printf("    %s: %zu blocks, %7.2f s wall, %7.2f s wire floor, ratio %.3f   (target: at most 1.03)\n",
                e.name, blocks, wall, floor, wall / floor);
  }
  std::filesystem::remove_all(folder);
  return status;
}
