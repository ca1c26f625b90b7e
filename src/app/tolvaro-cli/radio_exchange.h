#pragma once
// One exchange with a radio on a serial device: the options that choose the
// device, the link engine run on the event loop, the progress on stderr and
// the outcome in the application's words.

#include <optional>
#include <string>

#include "cli_command.h"
#include "command_line.h"
#include "config/app_state.h"
#include "link/batch_prompt.h"
#include "link/comm_mode.h"

namespace tolvaro::cli {

// Retry/Cancel questions are answered Retry this often in a run, then Cancel.
inline constexpr int kBatchRetries = 2;

// What the commands that talk to a radio take from the command line.
struct LinkOptions {
  std::string port;
  std::string password;   // as given; trailing spaces do not count
  std::string traceFile;  // empty: no trace
  bool testMode = false;
  bool backup = true;   // read and write: automatic backups (--no-backup turns them off)
  bool verify = false;  // write: read the written range back and compare (--verify)
};

// --port, --password, --trace and (for read and write) --test-mode.
void AddLinkOptions(CommandLine& line, bool withTestMode);
// Takes the link options from a parsed line; a usage error when --port is
// missing or empty.
std::optional<int> ReadLinkOptions(const CommandLine& line, LinkOptions& options);

// --no-backup (read and write) and --verify (write only).
void AddTransferOptions(CommandLine& line, bool write);
void ReadTransferOptions(const CommandLine& line, LinkOptions& options, bool write);

// Runs one exchange with the radio; true when it completed. A failure or a
// cancel has been reported on stderr. `radioVersion`, when given, receives
// the firmware version the radio reported.
bool RunExchange(AppState& state, CommMode mode, const LinkOptions& options, const Environment& env,
                 BatchPrompt& prompt, std::string* radioVersion = nullptr);

}  // namespace tolvaro::cli
