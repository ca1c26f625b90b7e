/*
 * Answers the link engine's session calls. It passes progress and feature changes to the view,
 * offers to save before a read through the file commands, and turns a finished read into decoded
 * application data. Port settings go both ways through shell_.settings.link: CurrentPortSettings
 * reads them, and SaveCommSetting stores them and writes them to the setup file.
 */
#include "shell/radio_session.h"

#include "core/regions.h"
#include "files/snapshot.h"
#include "shell/messages.h"

namespace tolvaro {

RadioSession::RadioSession(AppState& state, ShellState& shell, FileCommands& files, Prompt& prompt,
                           RadioSessionView& view, std::function<std::vector<std::string>()> listPorts)
    : state_(state), shell_(shell), files_(files), prompt_(prompt), view_(view), listPorts_(std::move(listPorts)) {}

void RadioSession::ShowProgress(std::string_view caption) {
  // The label under the caption is the Completion message in the current language.
  view_.ShowProgress(std::string(caption), MessageText(Msg::Completion, shell_.language.Index()));
}
void RadioSession::SetProgressCaption(std::string_view caption) { view_.SetProgressCaption(std::string(caption)); }
void RadioSession::SetProgressValue(int percent) { view_.SetProgressValue(percent); }
void RadioSession::CloseProgress() { view_.CloseProgress(); }
void RadioSession::OfferToSaveChanges() { files_.OfferSaveBeforeRead(); }
void RadioSession::FeaturesChanged() { view_.FeaturesChanged(); }

std::vector<std::string> RadioSession::CandidatePorts() {
  // The search tries the real ports; the virtual radio answers at once when
  // it is chosen, so it never needs searching for.
  return listPorts_ ? listPorts_() : std::vector<std::string>{};
}

void RadioSession::SaveCommSetting(const PortSettings& settings) {
  // Stored in memory first, then written to the setup file at once.
  shell_.settings.link = {settings.port, settings.handshaking, settings.stopBits};
  SaveLinkSettings(shell_);
}

bool RadioSession::EncodeForWrite() {
  // encodeOk is set to true before every encode; the result returned is EncodeAllRegions' own.
  state_.encodeOk = true;
  return EncodeAllRegions(state_, prompt_);
}

// The radio's band is adopted before decoding. The data is then named "new.dat" and marked
// untitled, the snapshot is taken of the decoded data, and only then is the view told the data
// changed.
void RadioSession::ReadCompleted() {
  state_.band.AdoptRadioBand();
  DecodeAllRegions(state_);
  state_.file.DataFileName = "new.dat";
  state_.file.FileIsUntitled = true;
  TakeSnapshot(state_);
  view_.DataReplaced();
}

void RadioSession::EmbeddedInfoCompleted() { view_.ShowEmbeddedInfo(); }

PortSettings RadioSession::CurrentPortSettings() const {
  return {shell_.settings.link.comPort, shell_.settings.link.Handshaking, shell_.settings.link.StopBit};
}

void SaveLinkSettings(const ShellState& shell) {
  // When the setup file is missing or cannot be loaded, an empty INI is used; otherwise its other
  // keys are kept and only these three are replaced.
  IniFile ini = IniFile::Load(shell.SetupFilePath()).value_or(IniFile{});
  ini.Set(kSetupSection, "comPort", shell.settings.link.comPort);
  ini.Set(kSetupSection, "Handshaking", std::to_string(shell.settings.link.Handshaking));
  ini.Set(kSetupSection, "StopBit", std::to_string(shell.settings.link.StopBit));
  ini.Save(shell.SetupFilePath());
}

}  // namespace tolvaro
