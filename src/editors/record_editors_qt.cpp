#include "editors/record_editors_qt.h"

#include "editors/channel_editor_dialog.h"

namespace tolvaro {

void ConnectRecordEditors(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt,
                          FileChooser& chooser) {
  (void)chooser;
  // The main window stores the selected cell and redraws the row afterwards.
  window.SetCommandHandler(Command::EditChannel, [&window, &state, &shell, &prompt] {
    ChannelEditorDialog dialog(state, shell.language, shell.selectedRow, prompt, &window);
    dialog.exec();
  });
}

}  // namespace tolvaro
