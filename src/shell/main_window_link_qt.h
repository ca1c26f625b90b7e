#pragma once
// Connects the radio link to the main window: the Read, Write and
// embedded-information commands, the settings of the port, the unsaved-changes
// question before a read, the menus and the redraw after a read.

#include <memory>

#include "config/app_state.h"
#include "core/prompt.h"
#include "link/radio_link_qt.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace tolvaro {

// The link lives as long as the returned object; keep it beside the window.
std::unique_ptr<RadioLink> ConnectRadioLink(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt);

}  // namespace tolvaro
