/*
 * Connects the text form to the file commands. Reading goes from a size-capped file read through
 * ReadConfigurationText. Opening copies a problem-free result into the saved configuration before
 * restoring from the snapshot. Saving writes the live configuration's text in one atomic write and
 * takes the snapshot only after it succeeds. kTextConfigurationFormat bundles the name test, open
 * and save so the file commands can pick this format by file name.
 */
#include "textconfig/config_text_file.h"

#include <span>

#include "core/file_read.h"
#include "files/data_file.h"
#include "files/snapshot.h"

namespace tolvaro {

ReadTextResult ReadConfigurationTextFile(const std::string& path) {
  const FileRead file = ReadFileUpTo(path, kConfigTextFileLimit);
  if (!file.Ok()) {
    ReadTextResult result;
    // Both read failures become a single problem at 1:1, so the caller reports them in the same
    // FILE:LINE:COLUMN form as parse problems.
    result.problems.push_back({1, 1, file.error == FileReadError::TooLarge
                                         ? "is too large: " + std::to_string(file.size) +
                                               " bytes, where a configuration text holds at most " +
                                               std::to_string(kConfigTextFileLimit) + " bytes"
                                         : "cannot be read"});
    return result;
  }
  const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  return ReadConfigurationText(text);
}

bool OpenConfigurationText(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language) {
  ReadTextResult read = ReadConfigurationTextFile(path);
  if (!read.Ok()) {
    std::string details = ProblemLines(path, read.problems);
    // ProblemLines ends every line with a newline; the last one is dropped so the details end on
    // the final problem.
    if (!details.empty() && details.back() == '\n') details.pop_back();
    ShowFileError(prompt, language, details);
    return false;
  }
  // The saved copy is replaced only after a read with no problems and before RestoreSnapshot, so a
  // failed open leaves everything as it was.
  state.savedConfig = std::move(read.configuration.config);
  state.savedChannels = std::move(read.configuration.channels);
  RestoreSnapshot(state);
  state.file.DataFileName = path;
  state.file.FileIsUntitled = false;
  return true;
}

bool SaveConfigurationTextAs(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language,
                             FileSystemCalls& calls) {
  ConfigRecord config = state.config;
  // The copy takes its band code from state.band, so the written text carries the current band
  // without changing state.config.
  config.DataBandCode = state.band.DataBandCode;
  const std::string text = ConfigurationText(config, state.channels);
  const std::vector<FileContent> files{
      {path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())}};
  WriteFailure failure;
  if (!WriteFilesAtomically(files, calls, &failure)) {
    ShowFileError(prompt, language, WriteFailureDetails(failure, language));
    return false;
  }
  // The snapshot is taken only after a successful write, so a failed save leaves the saved state
  // untouched.
  TakeSnapshot(state);
  state.file.DataFileName = path;
  state.file.FileIsUntitled = false;
  return true;
}

namespace {
bool SaveText(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language) {
  // Adapts the save to the format table's four-argument signature, using the default system calls.
  return SaveConfigurationTextAs(state, path, prompt, language);
}
}  // namespace

const ConfigurationFileFormat kTextConfigurationFormat{&IsConfigurationTextName, &OpenConfigurationText, &SaveText};

}  // namespace tolvaro
