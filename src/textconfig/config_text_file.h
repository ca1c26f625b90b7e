#pragma once
// Opening and saving a configuration as a text file, as the data file pair is
// opened and saved: an open reads into a scratch copy and changes the
// configuration only when the whole text was read; a save replaces the file
// atomically (through links, keeping its permissions, never replacing what
// is not a regular file) and then takes the snapshot.

#include <string>

#include "config/app_state.h"
#include "core/atomic_write.h"
#include "core/prompt.h"
#include "files/configuration_format.h"
#include "text/language.h"
#include "textconfig/config_text.h"

namespace tolvaro {

// A text of this size holds every field many times over.
inline constexpr std::size_t kConfigTextFileLimit = 8 << 20;

// The file's configuration, or its problems (a file that cannot be read is
// one problem at line 1, column 1).
ReadTextResult ReadConfigurationTextFile(const std::string& path);

// Makes the text file the configuration, with its band; `path` becomes the
// file name. A file that cannot be read or holds problems shows "file error."
// with every problem as FILE:LINE:COLUMN: message in its details, and leaves
// the configuration as it was.
bool OpenConfigurationText(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language);

// Writes the live configuration (with the configuration's band) as text to
// `path`, which then becomes the file name; takes the snapshot. A failure
// shows "file error." and changes nothing.
bool SaveConfigurationTextAs(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language,
                             FileSystemCalls& calls = SystemCalls());

// The text configuration for the file commands: names ending in ".yaml".
extern const ConfigurationFileFormat kTextConfigurationFormat;

}  // namespace tolvaro
