#pragma once
// Exchanges with radios on serial devices: the options that choose the
// devices, the link engines run on the event loop, the progress on stderr
// and the outcome in the application's words. One radio is reported as a
// single exchange; several radios (a fleet) are talked to at once, with a
// line per radio and a summary at the end.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli_command.h"
#include "command_line.h"
#include "config/app_state.h"
#include "link/comm_mode.h"

namespace tolvaro::cli {

// Retry/Cancel questions are answered Retry this often per radio, then Cancel.
inline constexpr int kBatchRetries = 2;

// Whether a command takes one radio or any number of them.
enum class Radios { One, Several };

// What the commands that talk to radios take from the command line.
struct LinkOptions {
  std::vector<std::string> ports;  // each device once, in the order given
  std::string password;            // as given; trailing spaces do not count
  std::string traceFile;           // empty: no trace
  bool testMode = false;
  // Reported as a fleet: more than one --port, or --ports-from.
  bool fleet = false;
  bool backup = true;   // read and write: automatic backups (--no-backup turns them off)
  bool verify = false;  // write: read the written range back and compare (--verify)
};

// --no-backup (read and write) and --verify (write only).
void AddTransferOptions(CommandLine& line, bool write);
void ReadTransferOptions(const CommandLine& line, LinkOptions& options, bool write);

// --port, --password, --trace, --test-mode (for read and write) and, for
// several radios, --ports-from.
void AddLinkOptions(CommandLine& line, bool withTestMode, Radios radios);
// Takes the link options from a parsed line: a usage error when no device is
// given, a device is given twice, or several are given where one is taken; a
// failure when the --ports-from file cannot be read.
std::optional<int> ReadLinkOptions(const CommandLine& line, Radios radios, LinkOptions& options);

// Runs one exchange with the radio of options.ports[0] on `state`; true when
// it completed. A failure or a cancel has been reported on stderr.
// `radioVersion`, when given, receives the firmware version the radio reported.
bool RunExchange(AppState& state, CommMode mode, const LinkOptions& options, const Environment& env,
                 std::string* radioVersion = nullptr);

// What a command makes of a radio whose exchange completed (a read saves its
// file): whether that worked, and a note for the summary.
struct Completion {
  bool ok = true;
  std::string note;
};
using RadioCompletion = std::function<Completion(const std::string& port, AppState& state)>;

// Runs the exchange on every radio of options.ports at once, each from its
// own copy of `configuration`; `completed` runs as each radio finishes well.
// Prints a line per radio while they run and a summary; true when every
// radio succeeded.
bool RunFleet(const AppState& configuration, CommMode mode, const LinkOptions& options, const Environment& env,
              const RadioCompletion& completed = {});

// The device as a file-name part: "/dev/pts/3" gives "pts-3", "ttyUSB0" stays.
std::string PortTag(const std::string& port);

}  // namespace tolvaro::cli
