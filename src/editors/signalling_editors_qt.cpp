/*
 * Registers the DTMF, 2-Tone and 5-Tone commands, each of which opens a modal dialog built on the
 * stack.
 */
#include "editors/signalling_editors_qt.h"

#include "editors/dtmf_editor_dialog.h"
#include "editors/five_tone_editor_dialog.h"
#include "editors/two_tone_editor_dialog.h"

namespace tolvaro {

void ConnectSignallingEditors(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt) {
  window.SetCommandHandler(Command::ViewDtmf, [&window, &state, &shell, &prompt] {
    // This dialog gets only the DTMF record; its result is not checked, so nothing in the window
    // is redrawn afterwards.
    DtmfEditorDialog dialog(state.config.Dtmf, shell.language, prompt, &window);
    dialog.exec();
  });
  window.SetCommandHandler(Command::View2Tone, [&window, &state, &shell] {
    TwoToneEditorDialog dialog(state, shell.language, &window);
    // After OK the channel list is redrawn, because the 2-Tone and 5-Tone settings may change what
    // the channels show.
    if (dialog.exec() == QDialog::Accepted) window.ShowListByData();
  });
  window.SetCommandHandler(Command::View5Tone, [&window, &state, &shell, &prompt] {
    FiveToneEditorDialog dialog(state, shell.language, prompt, &window);
    if (dialog.exec() == QDialog::Accepted) window.ShowListByData();
  });
}

}  // namespace tolvaro
