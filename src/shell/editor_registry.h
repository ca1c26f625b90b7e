#pragma once
// The editors of the programming application, one row each: the Edit menu
// lists them in row order, the feature tree shows their nodes in the same
// order, the main window names their undo steps after their menu caption, and
// the print list offers the report section that shows their data. Adding an
// editor is a row here plus the editor's own files: its view registers what
// opening it does under the row's command (MainWindow::SetCommandHandler).

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "config/app_state.h"
#include "shell/main_window_model.h"
#include "text/language_keys.h"

namespace tolvaro {

// The sections of the printed report, in the order the report prints them and
// the print list shows their boxes.
enum class PrintSection { Channels, Options, Dtmf, TwoTone, FiveTone, CommBook, Embedded, Alert };
inline constexpr std::size_t kPrintSectionCount = 8;

// When an editor's menu item and tree node are shown.
enum class EditorShown { Always, DtmfEnabled, TwoToneEnabled, FiveToneEnabled, TestMode, Never };

// What the editor's OK makes of the undo history.
enum class EditorStep {
  None,        // it changes nothing the history keeps (or nothing at all)
  MenuCaption, // one step named by its menu caption ("Undo Scan")
  PerChannel,  // one step named by the channel's label, per grid row ("Undo Channel 9")
};

struct EditorEntry {
  Command command;
  std::string_view menuItem;   // the Edit menu item's object name, "MnuViewScan"
  TextKey caption;             // the menu item's caption, also the undo step's name
  std::string_view treeKey;    // the feature tree's node, "N10"; empty: no node
  TextKey treeCaption;         // the node's caption (Blank without a node)
  EditorShown shown;
  EditorStep step;
  std::optional<PrintSection> report;  // the report section of its data
  std::string_view reportName;         // that section's name on the command line, "dtmf"
};

// Every editor in the order of the Edit menu and the feature tree.
std::span<const EditorEntry> EditorRegistry();

// The row of a command, a tree node or a report section; nullptr when none.
const EditorEntry* FindEditor(Command command);
const EditorEntry* FindEditorByTreeKey(std::string_view treeKey);
const EditorEntry* FindEditorByReport(PrintSection section);

// Whether the editor's menu item and tree node are shown for these flags.
bool EditorVisible(const EditorEntry& editor, const FeatureFlags& flags, bool testModeEnabled);

}  // namespace tolvaro
