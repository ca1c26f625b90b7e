/*
 * Holds the tables the main window is built from, free of widgets: the menu bar, the toolbar
 * buttons, the feature tree's nodes and the title text. Every editor's Edit item, tree node and
 * visibility rule comes from the editor registry, so a row there appears in the Edit menu and,
 * when it has a tree key, in the tree. The menu and toolbar tables are function-local statics,
 * built on first call and returned by reference.
 */
#include "shell/main_window_model.h"

#include "shell/editor_registry.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

// The Edit menu: an item per editor, in the registry's order.
std::vector<MenuEntry> EditMenuEntries() {
  // Every registry entry is listed, visible or not, with no shortcut and no separators; whether an
  // item shows is answered separately by CommandVisible.
  std::vector<MenuEntry> entries;
  for (const EditorEntry& editor : EditorRegistry())
    entries.push_back({editor.menuItem, editor.caption, "", editor.command});
  return entries;
}

}  // namespace

// The two fixed nodes have untranslated texts. An editor without a tree key, or hidden by the
// flags or test mode, gets no node, so the node count varies with the flags.
std::vector<TreeNode> FeatureTree(const FeatureFlags& flags, bool testModeEnabled, const Language& language) {
  // The root and the channel grid's node, then a node per shown editor.
  std::vector<TreeNode> nodes{{"N0", "VZ-TM"}, {"N1", "CH"}};
  for (const EditorEntry& editor : EditorRegistry())
    if (!editor.treeKey.empty() && EditorVisible(editor, flags, testModeEnabled))
      nodes.push_back({std::string(editor.treeKey), language.Text(editor.treeCaption)});
  return nodes;
}

const std::vector<MenuSpec>& MainMenus() {
  // Built once: the Edit entries are taken from the registry on the first call and kept. A Blank
  // key with Command::None marks a separator.
  static const std::vector<MenuSpec> menus = {
      {"mnuFile", TextKey::MenuFile, {
           {"mnuFileNew", TextKey::MenuNew, "Ctrl+N", Command::FileNew},
           {"mnuFileOpen", TextKey::MenuOpen, "Ctrl+O", Command::FileOpen},
           {"mnuFileSave", TextKey::MenuSave, "Ctrl+S", Command::FileSave},
           {"mnuFileSaveAs", TextKey::MenuSaveAs, "", Command::FileSaveAs},
           {"mnuFileBar0", TextKey::Blank, "", Command::None},
           {"mnuFilePrint", TextKey::MenuPrint, "", Command::FilePrint},
           {"mnuFileBar1", TextKey::Blank, "", Command::None},
           {"mnuFileExit", TextKey::MenuExit, "", Command::FileExit},
       }},
      {"MnuModel", TextKey::MenuModel, {{"MnuModelInfo", TextKey::MenuModelAndBand, "", Command::ModelInfo}}},
      {"mnuEdit", TextKey::MenuEdit, EditMenuEntries()},
      {"MnuSet", TextKey::MenuSettings, {
           {"MnuSetCom", TextKey::MenuSerialPort, "", Command::SetCom},
           {"MnuSetLanguage", TextKey::MenuLanguage, "", Command::SetLanguage},
           {"MnuSetInit", TextKey::MenuInitialSetup, "", Command::SetInit},
       }},
      {"mnuPro", TextKey::MenuProgram, {
           {"mnuProRead", TextKey::MenuRead, "", Command::ProRead},
           {"MnuProWrite", TextKey::MenuWrite, "", Command::ProWrite},
           {"MnuProPassWord", TextKey::MenuPassword, "", Command::ProPassword},
       }},
      {"MnuView", TextKey::MenuView, {
           {"MnuViewToolBar", TextKey::MenuToolbar, "", Command::ViewToolBar},
           {"MnuViewStatusBar", TextKey::MenuStatusBar, "", Command::ViewStatusBar},
       }},
      {"MnuHelp", TextKey::MenuHelp, {
           {"MnuHelpContent", TextKey::MenuContents, "F1", Command::HelpContent},
           {"MnuHelpAbout", TextKey::MenuAbout, "", Command::HelpAbout},
       }},
  };
  return menus;
}

bool CommandVisible(Command command, const FeatureFlags& flags, bool testModeEnabled) {
  // A command that has no registry entry, such as the File, Settings or Help items, is always
  // visible; only editors are filtered.
  const EditorEntry* editor = FindEditor(command);
  return editor == nullptr || EditorVisible(*editor, flags, testModeEnabled);
}

Command TreeNodeCommand(std::string_view key) {
  // A key that no editor claims gives Command::None, which opens nothing.
  const EditorEntry* editor = FindEditorByTreeKey(key);
  return editor == nullptr ? Command::None : editor->command;
}

const std::vector<ToolButton>& MainToolButtons() {
  // An empty name with Command::None is a separator; TCommPort has a Blank key and so no tooltip.
  static const std::vector<ToolButton> buttons = {
      {"TNewFile", TextKey::MenuNew, Command::FileNew, "document-new"},
      {"TOpenFile", TextKey::MenuOpen, Command::FileOpen, "document-open"},
      {"TSaveFile", TextKey::MenuSave, Command::FileSave, "document-save"},
      {"", TextKey::Blank, Command::None, ""},
      {"TCommRead", TextKey::MenuRead, Command::ProRead, "go-down"},
      {"TCommPort", TextKey::Blank, Command::SetCom, "preferences-system"},
      {"TCommWrite", TextKey::MenuWrite, Command::ProWrite, "go-up"},
      {"", TextKey::Blank, Command::None, ""},
      {"TAbout", TextKey::MenuAbout, Command::HelpAbout, "help-about"},
  };
  return buttons;
}

// With model "M1", band text "B", label "File", file "a.dat" and modified true, this gives
// "Tolvaro[M1:B][File:*a.dat]"; unmodified drops only the "*".
std::string WindowTitle(const AppState& state, const Language& language, bool modified) {
  return std::string(kProgramTitle) + "[" + state.band.ModelDisplayName() + ":" + state.band.DataBandText + "][" +
         language.Text(TextKey::FileLabel) + ":" + (modified ? "*" : "") + state.file.DataFileName + "]";
}

}  // namespace tolvaro
