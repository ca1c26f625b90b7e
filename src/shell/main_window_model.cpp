#include "shell/main_window_model.h"

namespace tolvaro {

std::vector<TreeNode> FeatureTree(const FeatureFlags& flags, bool testModeEnabled, const Language& language) {
  std::vector<TreeNode> nodes{{"N0", "VZ-TM"}, {"N1", "CH"}, {"N4", language.Text(TextKey::NodeOptions)}};
  if (flags.DtmfEnabled) nodes.push_back({"N5", language.Text(TextKey::NodeDtmf)});
  if (flags.TwoToneEnabled) nodes.push_back({"N6", language.Text(TextKey::NodeTwoTone)});
  if (flags.FiveToneEnabled) nodes.push_back({"N7", language.Text(TextKey::NodeFiveTone)});
  nodes.push_back({"N10", language.Text(TextKey::ScanTitle)});
  nodes.push_back({"N11", language.Text(TextKey::AlertTitle)});
  nodes.push_back({"N8", language.Text(TextKey::NodeCommBook)});
  nodes.push_back({"N9", language.Text(TextKey::NodeEmbeddedInfo)});
  if (testModeEnabled) nodes.push_back({"N14", language.Text(TextKey::NodeTestData)});
  return nodes;
}

const std::vector<MenuSpec>& MainMenus() {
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
      {"mnuEdit", TextKey::MenuEdit, {
           {"mnuEditCH", TextKey::MenuChannel, "", Command::EditChannel},
           {"MnuViewSetMode", TextKey::MenuOptions, "", Command::ViewSetMode},
           {"MnuViewRadio", TextKey::MenuRadio, "", Command::ViewRadio},
           {"MnuViewDTMF", TextKey::MenuDtmf, "", Command::ViewDtmf},
           {"MnuView2Tone", TextKey::MenuTwoTone, "", Command::View2Tone},
           {"MnuView5Tone", TextKey::MenuFiveTone, "", Command::View5Tone},
           {"MnuViewScan", TextKey::MenuScan, "", Command::ViewScan},
           {"MnuViewAlert", TextKey::MenuAlert, "", Command::ViewAlert},
           {"MnuCommBook", TextKey::MenuCommBook, "", Command::CommBook},
           {"MnuEMg", TextKey::MenuEmbeddedInfo, "", Command::EmbeddedInfo},
           {"mnuTestData", TextKey::MenuTestData, "", Command::TestData},
       }},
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
  switch (command) {
    case Command::ViewDtmf: return flags.DtmfEnabled.On();
    case Command::View2Tone: return flags.TwoToneEnabled.On();
    case Command::View5Tone: return flags.FiveToneEnabled.On();
    case Command::TestData: return testModeEnabled;
    // The radio view has nothing to show in this program.
    case Command::ViewRadio: return false;
    default: return true;
  }
}

Command TreeNodeCommand(std::string_view key) {
  struct Pair { std::string_view key; Command command; };
  static constexpr Pair kPairs[] = {
      {"N4", Command::ViewSetMode}, {"N5", Command::ViewDtmf},   {"N6", Command::View2Tone},
      {"N7", Command::View5Tone},   {"N10", Command::ViewScan},  {"N11", Command::ViewAlert},
      {"N8", Command::CommBook},    {"N9", Command::EmbeddedInfo}, {"N14", Command::TestData},
  };
  for (const auto& p : kPairs)
    if (p.key == key) return p.command;
  return Command::None;
}

const std::vector<ToolButton>& MainToolButtons() {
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

std::string WindowTitle(const AppState& state, const Language& language) {
  return std::string(kProgramTitle) + "[" + state.band.ModelDisplayName() + ":" +
         state.band.DataBandText + "][" + language.Text(TextKey::FileLabel) + ":" + state.file.DataFileName + "]";
}

}  // namespace tolvaro
