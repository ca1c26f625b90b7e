/*
 * Registers a File > Print handler that opens a new modal print list dialog each time. The handler
 * keeps references to the window, state, shell and prompt, so they must outlive it.
 */
#include "print/print_command_qt.h"

#include "print/print_list_dialog.h"

namespace tolvaro {

void ConnectPrinting(MainWindow& window, const AppState& state, const ShellState& shell, Prompt& prompt) {
  window.SetCommandHandler(Command::FilePrint, [&window, &state, &shell, &prompt] {
    PrintListDialog dialog(state, shell.language, prompt, &window);
    dialog.exec();
  });
}

}  // namespace tolvaro
