#pragma once
// Saving and opening a configuration as a data file and its channel file
// (and, in factory test mode, the ".ted" test-data file beside them), and
// loading the factory default files.
//
// Every load reads into a scratch copy and changes the configuration only
// when all files were read completely, so a bad file never leaves a half-
// loaded configuration behind. Saves replace the files together or not at all.

#include <optional>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "core/prompt.h"
#include "core/atomic_write.h"
#include "core/save_journal.h"
#include "files/open_failure.h"
#include "text/language.h"

namespace tolvaro {

// "file error.": what every failed read or write of a configuration file
// (data, channel or test-data file) shows; `details` (the file and why) are
// shown on request.
void ShowFileError(Prompt& prompt, LanguageIndex language, std::string details = {});

// The details of a failed write for a message: the file and the system's
// reason, or that it is no regular file and so never replaced.
std::string WriteFailureDetails(const WriteFailure& failure, LanguageIndex language);

// What a save does when a file it would replace was made read-only by its
// user (no write permission): the GUI asks, the command line refuses unless
// told to go ahead (--force), as editors do.
enum class ReadOnlyFiles { Ask, Refuse, Replace };

// The files of a save of `path` (data, channel and, in test mode, ".ted"
// file) that exist and are read-only.
std::vector<std::string> ReadOnlyConfigurationFiles(const AppState& state, const std::string& path);

// Writes the live configuration to state.file.DataFileName and its channel
// file (and the ".ted" file in test mode), then takes the snapshot and marks
// the file titled. On failure shows "file error." and changes nothing: the
// previous files stay intact and the unsaved changes are still unsaved.
// `calls` are the file system's calls (a test makes them fail).
bool SaveDataFile(AppState& state, Prompt& prompt, LanguageIndex language, FileSystemCalls& calls = SystemCalls(),
                  ReadOnlyFiles readOnly = ReadOnlyFiles::Ask);

// Save As: as SaveDataFile to `path`, which becomes the data file name only
// when the save succeeded.
bool SaveDataFileAs(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language,
                    FileSystemCalls& calls = SystemCalls(), ReadOnlyFiles readOnly = ReadOnlyFiles::Ask);

// Completes or undoes a save of `path`, its channel file and its ".ted" file
// that was cut short (the program was killed half-way), so that they are all
// of one save, and removes the temporary files such a save left behind.
// Busy (and nothing done) while another program saves them; Unfinished when
// a cut short save cannot be completed (its journal is kept).
Recovery RecoverConfigurationFiles(const std::string& path, FileSystemCalls& calls = SystemCalls());

// Reads `path` and its channel file (and the ".ted" file in test mode) and
// makes them the configuration, with the file's band (after
// RecoverConfigurationFiles, holding the save lock while it reads, so that
// a save by another program is never read half done; when that program keeps
// the lock the files are read as they stand, without recovering); `path`
// becomes the data file name. A missing or unreadable file, a data file of the
// wrong size, a channel count outside 0..203 or a channel file holding fewer
// records shows "file error." (the file and the reason as its details) and
// leaves the configuration as it was; a save that was cut short and cannot be
// completed is told and nothing is read.
bool OpenDataFile(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language,
                  FileSystemCalls& calls = SystemCalls());

// The same without a message: which file failed and why, or nothing when
// the pair is now the configuration.
std::optional<OpenFailure> LoadDataFile(AppState& state, const std::string& path, LanguageIndex language,
                                        FileSystemCalls& calls = SystemCalls());

// Loads a model-and-band factory default file: its data replaces the
// configuration but the band stays. Its channels are kept when
// `keepFactoryChannels` (the "FactoryFres" setting or the initial-setup
// dialog's flag); otherwise only its "VFO" channel, if it has one. Errors are
// silent: the live configuration then becomes the saved state.
bool LoadFactoryFile(AppState& state, const std::string& path, bool keepFactoryChannels);

// Loads the fallback factory file: its data replaces the configuration, the
// band stays, and the channel list becomes the single default "VFO" channel.
// Errors are silent as for LoadFactoryFile.
bool LoadFallbackFile(AppState& state, const std::string& path);

}  // namespace tolvaro
