#include "shell/main_window_link_qt.h"

#include "files/snapshot.h"
#include "shell/embedded_info_dialog.h"
#include "shell/embedded_info_form.h"
#include "shell/password_dialog.h"

namespace tolvaro {

std::unique_ptr<RadioLink> ConnectRadioLink(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt) {
  RadioLinkHooks hooks;
  hooks.portSettings = [&shell] {
    const auto& link = shell.settings.link;
    return PortSettings{link.comPort, link.Handshaking, link.StopBit};
  };
  hooks.saveCommSetting = [&shell](const PortSettings& s) {
    auto& link = shell.settings.link;
    link.comPort = s.port;
    link.Handshaking = s.handshaking;
    link.StopBit = s.stopBits;
    SaveLinkSettings(shell.SetupFilePath(), link);
  };
  hooks.offerToSaveChanges = [&window, &state, &shell, &prompt] {
    if (!IsDataModified(state)) return;
    // Yes saves first; No and Cancel both go on with the read.
    const auto answer = prompt.Show({shell.language.Msg(9001), PromptButtons::YesNoCancel, PromptIcon::Warning, {}});
    if (answer == PromptAnswer::Yes) window.Run(Command::FileSave);
  };
  hooks.askPassword = [&window, &shell]() -> std::optional<std::string> {
    PasswordDialog dialog(shell.enteredPassword, shell.language, &window);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Password();
  };
  hooks.featuresChanged = [&window] { window.LoadShowTree(); };
  hooks.readCompleted = [&window] { window.ShowListByData(); };
  hooks.showEmbeddedInfo = [&window, &state, &shell] {
    EmbeddedInfoDialog dialog(BuildEmbeddedInfoForm(state.identity, state.band.ModelDisplayName(), shell.language.Index()),
                              &window);
    dialog.exec();
  };
  auto link = std::make_unique<RadioLink>(state, prompt, shell.language, shell.enteredPassword, std::move(hooks),
                                          &window);
  RadioLink* raw = link.get();
  window.SetCommandHandler(Command::ProRead, [raw] { raw->Read(); });
  window.SetCommandHandler(Command::ProWrite, [raw] { raw->Write(); });
  window.SetCommandHandler(Command::EmbeddedInfo, [raw] { raw->ReadEmbeddedInfo(); });
  return link;
}

}  // namespace tolvaro
