// The file commands with text configurations: Open and Save As offer both
// kinds of file, a configuration opened from text saves back to text (the
// same text when nothing changed), and a text with problems is refused with
// each problem's place and leaves the configuration as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/option_settings.h"
#include "files/data_file_format.h"
#include "files/snapshot.h"
#include "shell/data_file_actions.h"
#include "shell/file_commands.h"
#include "support/temp_dir.h"
#include "testing/scripted_prompt.h"
#include "textconfig/config_text_file.h"

namespace tolvaro {
namespace {

struct Chooser : FileChooser {
  std::optional<std::string> answer;
  std::vector<std::string> filters;
  std::optional<std::string> OpenFile(const std::string& filter, const std::string&) override {
    filters.push_back(filter);
    return answer;
  }
  std::optional<std::string> SaveFile(const std::string& filter, const std::string&) override {
    filters.push_back(filter);
    return answer;
  }
};

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TextFiles : ::testing::Test {
  testing::TempDir folder;
  AppState state;
  ShellState shell;
  DataFileActions data{shell, &kTextConfigurationFormat};
  Chooser chooser;
  ScriptedPrompt prompt{PromptAnswer::Ok};
  FileCommands files{state, shell, data, prompt, chooser};
  void SetUp() override {
    shell.dataFolder = TOLVARO_TEST_DATA_DIR;
    shell.language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
    shell.settings.IsFirstRun = false;
    data.NewData(state, shell, false);
  }
};

TEST_F(TextFiles, OpenAndSaveAsOfferDataFilesAndTextConfigurations) {
  files.Open();
  files.SaveAs();
  const std::string both = "Data File (*.dat);;Text configurations (*.yaml)";
  EXPECT_EQ(chooser.filters, (std::vector<std::string>{both, both}));

  // Without the text format the commands offer data files only.
  DataFileActions dataOnly{shell};
  FileCommands plain{state, shell, dataOnly, prompt, chooser};
  EXPECT_EQ(plain.ConfigurationFilters(), "Data File (*.dat)");
}

TEST_F(TextFiles, AConfigurationOpenedFromTextSavesBackToText) {
  state.config.Options->PowerOnMessage = FixedText<7>::From("Hello");
  state.band.SetDataBand(0x22);
  const std::string path = folder.Path() + "/radio.yaml";
  chooser.answer = path;
  ASSERT_TRUE(files.SaveAs());
  const std::string saved = FileText(path);
  EXPECT_EQ(saved.rfind("format: 1\nband: 34\n", 0), 0u) << saved;
  EXPECT_FALSE(std::ifstream(ChannelFileName(path)).good()) << "a text configuration has no channel file";
  EXPECT_FALSE(IsDataModified(state));

  AppState opened;
  ASSERT_TRUE(data.Open(opened, path, prompt));
  EXPECT_EQ(opened.config.Options->PowerOnMessage.View(), "Hello  ");
  EXPECT_EQ(opened.band.DataBandCode, 0x22);
  EXPECT_EQ(opened.file.DataFileName, path);
  EXPECT_FALSE(IsDataModified(opened));

  // Save writes the text again under its name: unchanged data, the same bytes.
  FileCommands openedFiles{opened, shell, data, prompt, chooser};
  ASSERT_TRUE(openedFiles.Save());
  EXPECT_EQ(FileText(path), saved);
}

TEST_F(TextFiles, ATextWithProblemsIsRefusedAndTheConfigurationStays) {
  const std::string path = folder.Path() + "/bad.yaml";
  std::ofstream(path) << "format: 1\nscan:\n  ScanWaitTime: 300\n";
  const AppState before = state;
  EXPECT_FALSE(data.Open(state, path, prompt));
  ASSERT_EQ(prompt.Messages().size(), 1u);
  EXPECT_EQ(prompt.Messages()[0].text, "file error.");
  EXPECT_EQ(prompt.Messages()[0].details, path + ":3:17: ScanWaitTime: 300 is out of range 0..255");
  EXPECT_EQ(state.config, before.config);
  EXPECT_EQ(state.file, before.file);
}

}  // namespace
}  // namespace tolvaro
