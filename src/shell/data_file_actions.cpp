/*
 * Sends the main window's file commands to the data-file calls over AppState: a path the text
 * format claims goes to that format's open or save, any other path goes to the data-file
 * functions, and each call gets the shell's message language index.
 */
#include "shell/data_file_actions.h"

#include "files/data_file.h"
#include "files/default_data.h"
#include "files/snapshot.h"

namespace tolvaro {

bool DataFileActions::IsModified(const AppState& state) const { return IsDataModified(state); }

void DataFileActions::NewData(AppState& state, const ShellState& shell, bool initialSetup) {
  // The channel clipboard is emptied first, so a paste after New cannot bring back channels of the
  // old data.
  state.channelClipboard.clear();
  // Initial setup keeps the factory file's channels, like the "FactoryFres" setting.
  NewConfiguration(state, {.isFirstRun = shell.settings.IsFirstRun,
                           .factoryFrequencies = shell.settings.FactoryFres != 0 || initialSetup,
                           .dataFolder = shell.dataFolder});
}

bool DataFileActions::Save(AppState& state, const std::string& path, Prompt& prompt) {
  if (IsText(path)) return textFormat_->save(state, path, prompt, shell_.language.Index());
  return SaveDataFileAs(state, path, prompt, shell_.language.Index());
}

bool DataFileActions::Open(AppState& state, const std::string& path, Prompt& prompt) {
  if (IsText(path)) return textFormat_->open(state, path, prompt, shell_.language.Index());
  return OpenDataFile(state, path, prompt, shell_.language.Index());
}

}  // namespace tolvaro
