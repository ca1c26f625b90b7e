#pragma once
// The configuration a command works on: built fresh as on a first run, loaded
// from a data file pair, saved to one.

#include <string>

#include "cli_command.h"
#include "command_line.h"
#include "config/app_state.h"
#include "core/prompt.h"
#include "files/data_file.h"

namespace tolvaro::cli {

// Record defaults and the default channel list, no factory files.
void FreshConfiguration(AppState& state, const Environment& env);

// Loads a data file and its channel file, or a text configuration (a name
// ending in ".yaml"); false when a file is missing or cannot be read, with
// "tolvaro-cli: FILE: REASON" on stderr, or when the text has problems (each as
// FILE:LINE:COLUMN).
bool LoadConfiguration(AppState& state, const std::string& path);

// A fresh configuration with the data file pair at `path` loaded over it, as
// every command that starts from a data file needs.
bool OpenConfiguration(AppState& state, const std::string& path, const Environment& env);

// "--force": a save may replace files the user made read-only.
void AddForceOption(CommandLine& line);
ReadOnlyFiles ReadOnlyRule(const CommandLine& line);

// Saves the data file pair, or the text configuration when `path` ends in
// ".yaml" (atomically); false when it cannot be written, or when a file of it
// is read-only and `readOnly` is Refuse (reported with the hint to give --force).
bool SaveConfiguration(AppState& state, const std::string& path, Prompt& prompt,
                       ReadOnlyFiles readOnly = ReadOnlyFiles::Refuse);

}  // namespace tolvaro::cli
