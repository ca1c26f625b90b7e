#include "configuration_files.h"

#include <iostream>

#include "core/atomic_write.h"
#include "files/data_file.h"
#include "files/data_file_format.h"
#include "files/default_data.h"
#include "textconfig/config_text_file.h"

namespace tolvaro::cli {

void FreshConfiguration(AppState& state, const Environment& env) {
  NewConfigurationSettings settings;
  settings.isFirstRun = true;
  settings.dataFolder = env.dataFolder;
  NewConfiguration(state, settings);
}

bool LoadConfiguration(AppState& state, const std::string& path, Prompt& prompt) {
  const bool text = IsConfigurationTextName(path);
  if (!text) RecoverConfigurationFiles(path);
  if (!FileExists(path)) {
    std::cerr << "tolvaro-cli: " << path << ": no such file\n";
    return false;
  }
  if (text) return OpenConfigurationText(state, path, prompt, LanguageIndex::English);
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

bool SaveConfiguration(AppState& state, const std::string& path, Prompt& prompt) {
  state.file.DataFileName = path;
  if (IsConfigurationTextName(path)) return SaveConfigurationTextAs(state, path, prompt, LanguageIndex::English);
  return SaveDataFileAs(state, path, prompt, LanguageIndex::English);
}

}  // namespace tolvaro::cli
