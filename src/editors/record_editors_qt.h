#pragma once
// Hooks the record editors (channel, options, scan, emergency alert,
// communication book) to the main window's commands, menu items and tree
// nodes, and redraws what they changed; spreadsheet cells pasted into the
// grid, grid cells edited in place and CSV files imported from the File menu
// store channels by the channel editor's rules.

#include "config/app_state.h"
#include "core/prompt.h"
#include "shell/file_commands.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace tolvaro {

void ConnectRecordEditors(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt,
                          FileChooser& chooser);

// The part of ConnectRecordEditors for the grid's spreadsheet paste and the
// CSV import and export of the File menu.
void ConnectChannelTransfer(MainWindow& window, AppState& state, ShellState& shell);

}  // namespace tolvaro
