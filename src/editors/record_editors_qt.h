#pragma once
// Hooks the record editors (channel, options, scan, emergency alert,
// communication book) to the main window's commands, menu items and tree
// nodes, and redraws what they changed.

#include "config/app_state.h"
#include "core/prompt.h"
#include "shell/file_commands.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace tolvaro {

void ConnectRecordEditors(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt,
                          FileChooser& chooser);

}  // namespace tolvaro
