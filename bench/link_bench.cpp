// Link benchmark.
//  (a) the engine's own cost: full reads and writes against the in-process
//      simulated radio with no wire delay, in blocks per second;
//  (b) tolvaro-cli read and write through radio-sim on a pseudo-terminal paced
//      at 9600 baud: wall time against the wire-time floor (bytes on the wire
//      / 960 B/s plus the radio's turnaround before each reply).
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
#include <string>
#include <string_view>

#include "core/scripted_prompt.h"
#include "link/link_engine.h"
#include "link/manual_clock.h"
#include "link/simulated_radio.h"
#include "link/virtual_serial_port.h"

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

double EngineBlocksPerSecond(bool write, int rounds) {
  Rig rig;
  for (std::size_t i = 0x100; i < kImageSize; ++i) rig.radio.Image()[i] = static_cast<std::uint8_t>(i * 13);
  const auto start = Clock::now();
  for (int r = 0; r < rounds; ++r) {
    rig.prompt.Clear();
    if (!(write ? rig.engine.StartWrite() : rig.engine.StartRead())) return 0;
    rig.clock.RunUntilIdle();
    if (!rig.ok) return 0;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double blocks = static_cast<double>(rounds) * (write ? 1008 : 1023);
  return blocks / seconds;
}

std::string ProgramFolder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

// Starts radio-sim; its pid, and the terminal path in `port`.
pid_t StartSim(const std::string& bin, int turnaroundMs, std::string& port) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], STDOUT_FILENO);
    close(pipeFd[0]);
    const std::string sim = bin + "/radio-sim";
    const std::string turnaround = std::to_string(turnaroundMs);
    execl(sim.c_str(), sim.c_str(), "--baud", "9600", "--turnaround", turnaround.c_str(), "--idle-timeout", "120",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFd[1]);
  char c;
  while (read(pipeFd[0], &c, 1) == 1 && c != '\n') port.push_back(c);
  close(pipeFd[0]);
  return pid;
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
  std::printf("    read : %10.0f blocks/s\n", EngineBlocksPerSecond(false, 50));
  std::printf("    write: %10.0f blocks/s   (target: at least 20000)\n", EngineBlocksPerSecond(true, 50));
  if (engineOnly) return 0;

  const std::string bin = ProgramFolder();
  const auto folder = std::filesystem::temp_directory_path() / ("link_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string dat = (folder / "bench.dat").string();
  std::string port;
  const pid_t sim = StartSim(bin, turnaroundMs, port);
  if (sim <= 0 || port.empty()) {
    std::fprintf(stderr, "link_bench: cannot start %s/radio-sim\n", bin.c_str());
    return 1;
  }
  // Bytes on the wire in each direction (the echo travels while the PC sends)
  // and the number of radio replies, from the exchange's commands.
  struct Exchange {
    const char* name;
    std::string command;
    double pcBytes;
    double radioBytes;
    double replies;
  };
  const std::string cli = bin + "/tolvaro-cli";
  const Exchange exchanges[] = {
      {"read ", cli + " read --port " + port + " " + dat + " 2>/dev/null", 7 + 1 + 4 + 1023 * 4 + 3,
       3 + 16 + 22 + 1023 * 22 + 1, 3 + 1023 + 1},
      {"write", cli + " write --port " + port + " " + dat + " 2>/dev/null", 7 + 1 + 4 + 1008 * 22 + 3,
       3 + 16 + 22 + 1008 * 1 + 1, 3 + 1008 + 1},
  };
  std::printf("(b) tolvaro-cli through radio-sim --baud 9600 --turnaround %d\n", turnaroundMs);
  int status = 0;
  for (const auto& e : exchanges) {
    const double floor = (e.pcBytes + e.radioBytes) / 960.0 + e.replies * turnaroundMs / 1000.0;
    const double wall = RunCli(e.command);
    if (wall < 0) {
      std::printf("    %s: failed\n", e.name);
      status = 1;
      continue;
    }
    std::printf("    %s: %7.2f s wall, %7.2f s wire floor, ratio %.3f   (target: at most 1.03)\n", e.name, wall,
                floor, wall / floor);
  }
  kill(sim, SIGTERM);
  waitpid(sim, nullptr, 0);
  std::filesystem::remove_all(folder);
  return status;
}
