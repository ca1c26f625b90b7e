#include "configuration_files.h"

#include <iostream>

#include "core/atomic_write.h"
#include "files/data_file.h"
#include "files/data_file_format.h"
#include "files/default_data.h"
#include "link/batch_prompt.h"
#include "text/shown_value.h"
#include "textconfig/config_text_file.h"

namespace tolvaro::cli {

void FreshConfiguration(AppState& state, const Environment& env) {
  NewConfigurationSettings settings;
  settings.isFirstRun = true;
  settings.dataFolder = env.dataFolder;
  NewConfiguration(state, settings);
}

bool LoadConfiguration(AppState& state, const std::string& path) {
  if (IsConfigurationTextName(path)) {
    if (!FileExists(path)) {
      std::cerr << "tolvaro-cli: " << TerminalSafe(path) << ": no such file\n";
      return false;
    }
    // The text's problems are printed one per line, each as FILE:LINE:COLUMN.
    BatchPrompt prompt(std::cerr, 0);
    return OpenConfigurationText(state, path, prompt, LanguageIndex::English);
  }
  // The file and the reason, so a script over many files can tell which one
  // failed and why; the data file's own faults come first. A save cut short
  // that cannot be completed is told in its own words.
  if (const auto failure = LoadDataFile(state, path, LanguageIndex::English)) {
    std::cerr << "tolvaro-cli: "
              << TerminalSafe(failure->unfinishedSave ? failure->reason : OpenFailureLine(*failure)) << "\n";
    return false;
  }
  // A pair travels together: the channel file is wanted even when the data
  // file counts no channels.
  if (!FileExists(ChannelFileName(path))) {
    std::cerr << "tolvaro-cli: " << TerminalSafe(ChannelFileName(path)) << ": the channel file is missing\n";
    return false;
  }
  return true;
}

bool OpenConfiguration(AppState& state, const std::string& path, const Environment& env) {
  FreshConfiguration(state, env);
  return LoadConfiguration(state, path);
}

void AddForceOption(CommandLine& line) {
  line.AddOption("force", "Replaces the data file and its channel file even when they are read-only.");
}

ReadOnlyFiles ReadOnlyRule(const CommandLine& line) {
  return line.IsSet("force") ? ReadOnlyFiles::Replace : ReadOnlyFiles::Refuse;
}

bool SaveConfiguration(AppState& state, const std::string& path, Prompt& prompt, ReadOnlyFiles readOnly) {
  if (readOnly != ReadOnlyFiles::Replace) {
    if (const auto kept = ReadOnlyConfigurationFiles(state, path); !kept.empty()) {
      std::cerr << "tolvaro-cli: " << kept.front() << " is read-only, so it was not replaced (--force replaces it)\n";
      return false;
    }
  }
  state.file.DataFileName = path;
  if (IsConfigurationTextName(path)) return SaveConfigurationTextAs(state, path, prompt, LanguageIndex::English);
  return SaveDataFileAs(state, path, prompt, LanguageIndex::English, SystemCalls(), readOnly);
}

}  // namespace tolvaro::cli
