#pragma once
// File > Compare with file... and Program > Compare with radio...: the shown
// configuration compared with a data file the user picks, or with what the
// radio on the configured port holds (read through the window's radio link,
// which leaves the shown configuration and its undo history as they were),
// listed in a compare window beside the main window.

#include "core/prompt.h"
#include "link/radio_link_qt.h"
#include "shell/file_commands.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace tolvaro {

void ConnectComparing(MainWindow& window, const AppState& state, const ShellState& shell, Prompt& prompt,
                      FileChooser& chooser, RadioLink& link);

}  // namespace tolvaro
