#pragma once
// The channel grid edited in place: F2, or typing on a cell that takes an
// edit, opens a field over the cell (a line edit with the channel editor's
// key filter, or a list of the channel editor's items). Enter stores the
// value and moves to the row below, Escape leaves the channel as it was;
// leaving the cell otherwise stores it too. Each stored value is one undo
// step. A refused value keeps the field open and the status bar says why.
// Double-click and Enter on a cell that is not being edited still open the
// channel editor.

#include "config/app_state.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace tolvaro {

void ConnectGridCellEditing(MainWindow& window, AppState& state, ShellState& shell);

}  // namespace tolvaro
