#include "editors/signalling_editors_qt.h"

#include "editors/dtmf_editor_dialog.h"

namespace tolvaro {

void ConnectSignallingEditors(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt) {
  window.SetCommandHandler(Command::ViewDtmf, [&window, &state, &shell, &prompt] {
    DtmfEditorDialog dialog(state.config.Dtmf, shell.language, prompt, &window);
    dialog.exec();
  });
}

}  // namespace tolvaro
