#pragma once
// The start-up sequence of the programming application, before any window is
// shown: language from the locale, the settings files in the per-user folder
// (created or repaired when missing or damaged), the port check, the default
// data, the test-mode switch and the feature flags.

#include <functional>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "shell/shell_state.h"

namespace tolvaro {

struct StartupHooks {
  // Builds the default data set (records and identity) into the state.
  std::function<void(AppState&, const ShellState&)> buildDefaultData;
  // Turns factory test mode on or off.
  std::function<void(AppState&, const ShellState&)> loadTestDataSwitch;
};

// Runs the sequence. `portsPresent` are the serial ports found now;
// `localeName` decides the language ("zh_CN..." gives Chinese).
void RunStartup(AppState& state, ShellState& shell, const std::vector<std::string>& portsPresent,
                const std::string& localeName, const StartupHooks& hooks);

// Saves what the main window keeps at close: the feature flags. Failure is
// not reported (the next start reads zeros), as the flags are only a cache of
// what the radio said.
bool SaveOnClose(const AppState& state, const ShellState& shell);

}  // namespace tolvaro
