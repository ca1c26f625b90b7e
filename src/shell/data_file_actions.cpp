#include "shell/data_file_actions.h"

#include "shell/messages.h"

namespace tolvaro {

bool DataFileActions::IsModified(const AppState& state) const {
  return !(state.config == state.savedConfig) || !(state.channels == state.savedChannels);
}

void DataFileActions::NewData(AppState& state, const ShellState&, bool) {
  state.config = ConfigRecord{};
  state.config.DataBandCode = state.band.DataBandCode;
  state.channels = ChannelList{};
  MakeDefaultChannelList(state.channels, state.band.Limits);
  state.channels.count = 1;
  state.channelClipboard = ChannelRecord{};
  state.file = FileState{};
  state.savedConfig = state.config;
  state.savedChannels = state.channels;
}

// Data files are not written by this build yet: the failure is reported, never
// shown as success.
bool DataFileActions::Save(AppState&, const std::string&, Prompt& prompt) {
  prompt.Tell(MessageText(Msg::FileError, LanguageIndex::English), PromptIcon::Critical);
  return false;
}

bool DataFileActions::Open(AppState&, const std::string&, Prompt& prompt) {
  prompt.Tell(MessageText(Msg::FileError, LanguageIndex::English), PromptIcon::Critical);
  return false;
}

}  // namespace tolvaro
