#include "configuration_files.h"

#include <iostream>

#include "core/atomic_write.h"
#include "files/data_file.h"
#include "files/data_file_format.h"
#include "files/default_data.h"

namespace tolvaro::cli {

void FreshConfiguration(AppState& state, const Environment& env) {
  NewConfigurationSettings settings;
  settings.isFirstRun = true;
  settings.dataFolder = env.dataFolder;
  NewConfiguration(state, settings);
}

bool LoadConfiguration(AppState& state, const std::string& path, Prompt& prompt) {
  // A save cut short that cannot be completed is told by the open itself.
  if (RecoverConfigurationFiles(path) == Recovery::Unfinished) {
    return OpenDataFile(state, path, prompt, LanguageIndex::English);
  }
  if (!FileExists(path)) {
    std::cerr << "tolvaro-cli: " << path << ": no such file\n";
    return false;
  }
  if (!FileExists(ChannelFileName(path))) {
    std::cerr << "tolvaro-cli: " << ChannelFileName(path) << ": the channel file is missing\n";
    return false;
  }
  return OpenDataFile(state, path, prompt, LanguageIndex::English);
}

bool OpenConfiguration(AppState& state, const std::string& path, const Environment& env, Prompt& prompt) {
  FreshConfiguration(state, env);
  return LoadConfiguration(state, path, prompt);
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
  return SaveDataFileAs(state, path, prompt, LanguageIndex::English, SystemCalls(), readOnly);
}

}  // namespace tolvaro::cli
