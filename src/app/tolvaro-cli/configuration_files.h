#pragma once
// The configuration a command works on: built fresh as on a first run, loaded
// from a data file pair, saved to one.

#include <string>

#include "cli_command.h"
#include "config/app_state.h"
#include "core/prompt.h"

namespace tolvaro::cli {

// Record defaults and the default channel list, no factory files.
void FreshConfiguration(AppState& state, const Environment& env);

// Loads a data file and its channel file, or a text configuration (a name
// ending in ".yaml"); false (reported on stderr) when a file is missing or
// cannot be read, or the text has problems (each as FILE:LINE:COLUMN).
bool LoadConfiguration(AppState& state, const std::string& path, Prompt& prompt);

// A fresh configuration with the data file pair at `path` loaded over it, as
// every command that starts from a data file needs.
bool OpenConfiguration(AppState& state, const std::string& path, const Environment& env, Prompt& prompt);

// Saves the data file pair, or the text configuration when `path` ends in
// ".yaml" (atomically); false when it cannot be written.
bool SaveConfiguration(AppState& state, const std::string& path, Prompt& prompt);

}  // namespace tolvaro::cli
