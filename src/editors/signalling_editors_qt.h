#pragma once
// Hooks the DTMF, 2-Tone and 5-Tone editors to the main window's menu items
// and tree nodes. Each editor works on the configuration of `state`; after OK
// the window is redrawn where the channels may have changed.

#include "config/app_state.h"
#include "core/prompt.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace tolvaro {

void ConnectSignallingEditors(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt);

}  // namespace tolvaro
