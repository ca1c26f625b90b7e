#include "shell/main_window_model.h"

namespace tolvaro {

std::vector<TreeNode> FeatureTree(const FeatureFlags& flags, bool testModeEnabled, const Language& language) {
  std::vector<TreeNode> nodes{{"N0", "VZ-TM"}, {"N1", "CH"}, {"N4", language.Text(5021)}};
  if (flags.DtmfEnabled) nodes.push_back({"N5", language.Text(5023)});
  if (flags.TwoToneEnabled) nodes.push_back({"N6", language.Text(5024)});
  if (flags.FiveToneEnabled) nodes.push_back({"N7", language.Text(5025)});
  nodes.push_back({"N10", language.Text(2400)});
  nodes.push_back({"N11", language.Text(2600)});
  nodes.push_back({"N8", language.Text(5804)});
  nodes.push_back({"N9", language.Text(5028)});
  if (testModeEnabled) nodes.push_back({"N14", language.Text(8000)});
  return nodes;
}

const std::vector<MenuSpec>& MainMenus() {
  static const std::vector<MenuSpec> menus = {
      {"mnuFile", 1000, {
           {"mnuFileNew", 1001, "Ctrl+N", Command::FileNew},
           {"mnuFileOpen", 1002, "Ctrl+O", Command::FileOpen},
           {"mnuFileSave", 1003, "Ctrl+S", Command::FileSave},
           {"mnuFileSaveAs", 1004, "", Command::FileSaveAs},
           {"mnuFileBar0", 0, "", Command::None},
           {"mnuFilePrint", 1005, "", Command::FilePrint},
           {"mnuFileBar1", 0, "", Command::None},
           {"mnuFileExit", 1006, "", Command::FileExit},
       }},
      {"MnuModel", 1060, {{"MnuModelInfo", 1061, "", Command::ModelInfo}}},
      {"mnuEdit", 1010, {
           {"mnuEditCH", 1011, "", Command::EditChannel},
           {"MnuViewSetMode", 1021, "", Command::ViewSetMode},
           {"MnuViewRadio", 1022, "", Command::ViewRadio},
           {"MnuViewDTMF", 1023, "", Command::ViewDtmf},
           {"MnuView2Tone", 1024, "", Command::View2Tone},
           {"MnuView5Tone", 1025, "", Command::View5Tone},
           {"MnuViewScan", 2401, "", Command::ViewScan},
           {"MnuViewAlert", 2601, "", Command::ViewAlert},
           {"MnuCommBook", 1804, "", Command::CommBook},
           {"MnuEMg", 1028, "", Command::EmbeddedInfo},
           {"mnuTestData", 8001, "", Command::TestData},
       }},
      {"MnuSet", 1030, {
           {"MnuSetCom", 1031, "", Command::SetCom},
           {"MnuSetLanguage", 1032, "", Command::SetLanguage},
           {"MnuSetInit", 1033, "", Command::SetInit},
       }},
      {"mnuPro", 1040, {
           {"mnuProRead", 1041, "", Command::ProRead},
           {"MnuProWrite", 1042, "", Command::ProWrite},
           {"MnuProPassWord", 1043, "", Command::ProPassword},
       }},
      {"MnuView", 1020, {
           {"MnuViewToolBar", 1026, "", Command::ViewToolBar},
           {"MnuViewStatusBar", 1027, "", Command::ViewStatusBar},
       }},
      {"MnuHelp", 1050, {
           {"MnuHelpContent", 1051, "F1", Command::HelpContent},
           {"MnuHelpAbout", 1052, "", Command::HelpAbout},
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
      {"TNewFile", 1001, Command::FileNew, "document-new"},
      {"TOpenFile", 1002, Command::FileOpen, "document-open"},
      {"TSaveFile", 1003, Command::FileSave, "document-save"},
      {"", 0, Command::None, ""},
      {"TCommRead", 1041, Command::ProRead, "go-down"},
      {"TCommPort", 0, Command::SetCom, "preferences-system"},
      {"TCommWrite", 1042, Command::ProWrite, "go-up"},
      {"", 0, Command::None, ""},
      {"TAbout", 1052, Command::HelpAbout, "help-about"},
  };
  return buttons;
}

std::string WindowTitle(const AppState& state, const Language& language) {
  return std::string(kProgramTitle) + "[" + state.band.ModelDisplayName() + ":" +
         state.band.DataBandText + "][" + language.Text(2012) + ":" + state.file.DataFileName + "]";
}

}  // namespace tolvaro
