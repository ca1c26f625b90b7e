#pragma once
// What the main window shows, independent of the widgets: the feature tree,
// the menus with their keys, shortcuts and visibility rules, the toolbar
// buttons and the window title.

#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "text/language.h"

namespace tolvaro {

inline constexpr std::string_view kProgramTitle = "Tolvaro";

struct TreeNode {
  std::string key;   // "N0", "N1", ...
  std::string text;
};

// The root "N0" and the channel grid's "N1", followed by the editors' nodes
// in the registry's order, present as the feature flags and the test mode say.
std::vector<TreeNode> FeatureTree(const FeatureFlags& flags, bool testModeEnabled, const Language& language);

// Every command of the menus and the toolbar. An editor's command has its row
// in the editor registry (shell/editor_registry.h), which places it in the
// Edit menu and the tree.
enum class Command {
  None,
  FileNew, FileOpen, FileSave, FileSaveAs, FilePrint, FileExit,
  ModelInfo,
  EditChannel, ViewSetMode, ViewRadio, ViewDtmf, View2Tone, View5Tone, ViewScan, ViewAlert, CommBook,
  EmbeddedInfo, TestData,
  SetCom, SetLanguage, SetInit,
  ProRead, ProWrite, ProPassword,
  ViewToolBar, ViewStatusBar,
  HelpContent, HelpAbout,
};

struct MenuEntry {
  std::string_view name;      // "mnuFileNew"
  TextKey key;                // the caption; Blank for a separator
  std::string_view shortcut;  // "Ctrl+N" or empty
  Command command;
};

struct MenuSpec {
  std::string_view name;  // "mnuFile"
  TextKey key;
  std::vector<MenuEntry> entries;
};

// The menu bar, left to right, each menu with its items in order.
const std::vector<MenuSpec>& MainMenus();

// Whether a command's menu item is shown for these flags.
bool CommandVisible(Command command, const FeatureFlags& flags, bool testModeEnabled);

// The command a tree node opens (Command::None for the root and "N1").
Command TreeNodeCommand(std::string_view key);

struct ToolButton {
  std::string_view name;  // "TNewFile"; empty for a separator
  TextKey tooltipKey;     // Blank: no tooltip
  Command command;
  std::string_view icon;  // freedesktop icon name
};
const std::vector<ToolButton>& MainToolButtons();

// "Tolvaro[<model>:<band>][<TextKey::FileLabel>:<data file>]"; `modified`
// (the configuration differs from its file) puts the usual mark "*" before
// the file name.
std::string WindowTitle(const AppState& state, const Language& language, bool modified);

}  // namespace tolvaro
