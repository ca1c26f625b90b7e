#pragma once
// Hooks File > Print of the main window to the print list dialog.

#include "config/app_state.h"
#include "core/prompt.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace tolvaro {

void ConnectPrinting(MainWindow& window, const AppState& state, const ShellState& shell, Prompt& prompt);

}  // namespace tolvaro
