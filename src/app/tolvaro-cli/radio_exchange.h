#pragma once
// Exchanges with radios on serial devices (chosen by the link options): the
// link engines run on the event loop, the progress on stderr
// and the outcome in the application's words. One radio is reported as a
// single exchange; several radios (a fleet) are talked to at once, with a
// line per radio and a summary at the end.

#include <functional>
#include <string>
#include <vector>

#include "cli_command.h"
#include "config/app_state.h"
#include "link/comm_mode.h"
#include "link_options.h"

namespace tolvaro::cli {

// Retry/Cancel questions are answered Retry this often per radio, then Cancel.
inline constexpr int kBatchRetries = 2;

// The configuration an exchange starts from: fresh as on a first run, and
// carrying the factory adjustment block when the options ask for test mode.
void FreshConfiguration(AppState& state, const Environment& env, const LinkOptions& options);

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
