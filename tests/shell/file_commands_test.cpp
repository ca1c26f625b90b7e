/*
 * Tests FileCommands against fakes. FakeData records each New, Save and Open it is asked for and
 * can be made to fail a save. FakeChooser gives one preset path, or nothing, to every dialog.
 * ScriptedPrompt hands out queued answers in order and records each message it shows. Each test
 * queues answers in the order the command will ask its questions, runs the command, then checks
 * the questions, the data calls and the flags left in AppState and ShellState.
 */
#include "shell/file_commands.h"

#include <gtest/gtest.h>

#include "testing/scripted_prompt.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

// Records what the commands asked of the files.
struct FakeData : DataActions {
  // IsModified reports this value. NewData and a successful Save reset it, and Open leaves it as
  // it was.
  bool modified = false;
  // When false, Save still records its call but returns false before changing the file name, the
  // untitled flag or modified.
  bool saveSucceeds = true;
  std::vector<std::string> calls;
  bool IsModified(const AppState&) const override { return modified; }
  void NewData(AppState& state, const ShellState&, bool initialSetup) override {
    // The "(initial)" tag lets a test tell a call from InitialSetup apart from one from New.
    calls.push_back(initialSetup ? "new(initial)" : "new");
    state.file = FileState{};
    modified = false;
  }
  bool Save(AppState& state, const std::string& path, Prompt&) override {
    calls.push_back("save " + path);
    if (!saveSucceeds) return false;
    state.file.DataFileName = path;
    state.file.FileIsUntitled = false;
    modified = false;
    return true;
  }
  bool Open(AppState& state, const std::string& path, Prompt&) override {
    calls.push_back("open " + path);
    state.file.DataFileName = path;
    state.file.FileIsUntitled = false;
    return true;
  }
};

// Each dialog call is recorded as its kind, its filter and, for saving, the preset name. It
// returns answer, and an empty answer acts as the user cancelling the dialog.
struct FakeChooser : FileChooser {
  std::optional<std::string> answer;
  std::vector<std::string> asked;
  std::optional<std::string> OpenFile(const std::string& filter, const std::string&) override {
    asked.push_back("open " + filter);
    return answer;
  }
  std::optional<std::string> SaveFile(const std::string& filter, const std::string& preset) override {
    asked.push_back("save " + filter + " " + preset);
    return answer;
  }
};

struct Fixture : ::testing::Test {
  AppState state;
  ShellState shell;
  FakeData data;
  FakeChooser chooser;
  // Any question asked after the queued answers run out gets Cancel, so a test can expect a
  // command to stop without queueing anything.
  ScriptedPrompt prompt{PromptAnswer::Cancel};
  // Declared after every member it is given, so all of them are constructed before it.
  FileCommands files{state, shell, data, prompt, chooser};
  void SetUp() override { shell.language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English); }
  std::string SaveQuestion() const { return shell.language.Msg(MsgKey::SaveChangesFirst); }
};

using FileCommandsTest = Fixture;

// On unchanged data New asks only the clear question. Cancel calls no data action and keeps the
// clipboard flag, while Ok runs a non-initial NewData.
TEST_F(FileCommandsTest, NewAsksOnlyToClearUnchangedDataAndCancelKeepsIt) {
  shell.clipboardFilled = true;
  EXPECT_FALSE(files.New());
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"All data will be cleared."});
  EXPECT_TRUE(data.calls.empty());
  EXPECT_TRUE(shell.clipboardFilled);
  prompt.Clear();
  prompt.Answer(PromptAnswer::Ok);
  EXPECT_TRUE(files.New());
  EXPECT_EQ(data.calls, std::vector<std::string>{"new"});
  EXPECT_FALSE(shell.clipboardFilled);  // a new configuration empties the grid's clipboard
}

TEST_F(FileCommandsTest, NewOnChangedDataOffersSaveFirst) {
  data.modified = true;
  state.file = {"/tmp/a.dat", "", false};
  // Answers are used in asking order: the save-first question, the overwrite of the existing file,
  // then the clear confirmation, which makes three messages.
  prompt.Answer(PromptAnswer::Yes);  // save first
  prompt.Answer(PromptAnswer::Ok);   // overwrite "a.dat"
  prompt.Answer(PromptAnswer::Ok);   // clear all
  EXPECT_TRUE(files.New());
  ASSERT_EQ(prompt.Messages().size(), 3u);
  EXPECT_EQ(prompt.Messages()[0].text, SaveQuestion());
  EXPECT_EQ(prompt.Messages()[0].buttons, PromptButtons::YesNoCancel);
  // The overwrite question names only "a.dat", not the full path.
  EXPECT_EQ(prompt.Messages()[1].text, "\"a.dat\"file will be Overwrite,Continue?");
  EXPECT_EQ(data.calls, (std::vector<std::string>{"save /tmp/a.dat", "new"}));
}

// A cancelled InitialSetup calls nothing. With Save failing, New and Open stop right after the
// save attempt, so NewData never runs and Open never reaches the chooser.
TEST_F(FileCommandsTest, CancelOrFailedSaveKeepsChangedData) {
  data.modified = true;
  state.file = {"/tmp/a.dat", "", false};
  prompt.Answer(PromptAnswer::Cancel);
  EXPECT_FALSE(files.InitialSetup());
  data.saveSucceeds = false;
  prompt.Answer(PromptAnswer::Yes);
  prompt.Answer(PromptAnswer::Ok);  // overwrite, then the save fails
  EXPECT_FALSE(files.New());
  prompt.Answer(PromptAnswer::Yes);
  prompt.Answer(PromptAnswer::Ok);
  EXPECT_FALSE(files.Open());
  EXPECT_EQ(data.calls, (std::vector<std::string>{"save /tmp/a.dat", "save /tmp/a.dat"}));
  EXPECT_EQ(chooser.asked.size(), 0u);
}

TEST_F(FileCommandsTest, InitialSetupOnUnchangedDataAsksNothing) {
  EXPECT_TRUE(files.InitialSetup());
  EXPECT_TRUE(prompt.Messages().empty());
  EXPECT_EQ(data.calls, std::vector<std::string>{"new(initial)"});
  EXPECT_FALSE(shell.initialSetupRunning);
}

// Default FileState is untitled, so Save skips the overwrite question and goes to the save dialog
// with the "new.dat" preset.
TEST_F(FileCommandsTest, SaveOfUntitledDataOpensTheSaveDialog) {
  chooser.answer = "/tmp/x.dat";
  EXPECT_TRUE(files.Save());
  EXPECT_EQ(chooser.asked, std::vector<std::string>{"save Data File (*.dat) new.dat"});
  EXPECT_TRUE(prompt.Messages().empty());
  EXPECT_EQ(state.file.DataFileName, "/tmp/x.dat");
  // Cancelling the dialog writes nothing.
  state.file.FileIsUntitled = true;
  chooser.answer.reset();
  data.calls.clear();
  EXPECT_FALSE(files.SaveAs());
  EXPECT_TRUE(data.calls.empty());
}

TEST_F(FileCommandsTest, SaveOfTitledDataAsksOverwriteWithBareName) {
  state.file = {"/home/u/radio/club.dat", "", false};
  // No answer is queued, so the overwrite question gets Cancel and nothing is saved.
  EXPECT_FALSE(files.Save());  // Cancel
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"\"club.dat\"file will be Overwrite,Continue?"});
  EXPECT_TRUE(data.calls.empty());
  prompt.Answer(PromptAnswer::Ok);
  EXPECT_TRUE(files.Save());
  EXPECT_EQ(data.calls, std::vector<std::string>{"save /home/u/radio/club.dat"});
}

TEST_F(FileCommandsTest, OpenOnChangedData) {
  struct Case {
    PromptAnswer answer;
    std::vector<std::string> calls;
  };
  // Cancel at the save question does nothing, No opens without saving, and Yes saves first and
  // needs an extra Ok for the overwrite question.
  const Case cases[] = {
      {PromptAnswer::Cancel, {}},
      {PromptAnswer::No, {"open /tmp/b.dat"}},
      {PromptAnswer::Yes, {"save /tmp/a.dat", "open /tmp/b.dat"}},
  };
  for (const auto& c : cases) {
    data.modified = true;
    data.calls.clear();
    state.file = {"/tmp/a.dat", "", false};
    chooser.answer = "/tmp/b.dat";
    prompt.Clear();
    prompt.Answer(c.answer);
    if (c.answer == PromptAnswer::Yes) prompt.Answer(PromptAnswer::Ok);  // the overwrite question
    files.Open();
    EXPECT_EQ(prompt.Messages().front().text, "File has been modify,save it now?");
    EXPECT_EQ(data.calls, c.calls);
  }
  // Cancelling the open dialog changes nothing.
  data.modified = false;
  data.calls.clear();
  chooser.answer.reset();
  EXPECT_FALSE(files.Open());
  EXPECT_TRUE(data.calls.empty());
}

TEST_F(FileCommandsTest, ClosingWithChangesAsksAndCancelOrFailedSaveKeepsWindow) {
  // Sequence: unchanged returns true; Cancel keeps the window; No closes without saving; Yes with
  // a failing save keeps it; Yes with a working save closes.
  EXPECT_TRUE(files.ConfirmClose());  // unchanged: no question
  EXPECT_TRUE(prompt.Messages().empty());
  data.modified = true;
  state.file = {"/tmp/a.dat", "", false};
  prompt.Answer(PromptAnswer::Cancel);
  EXPECT_FALSE(files.ConfirmClose());
  prompt.Answer(PromptAnswer::No);
  EXPECT_TRUE(files.ConfirmClose());
  EXPECT_TRUE(data.calls.empty());
  data.saveSucceeds = false;
  prompt.Answer(PromptAnswer::Yes);
  prompt.Answer(PromptAnswer::Ok);
  EXPECT_FALSE(files.ConfirmClose());
  data.saveSucceeds = true;
  prompt.Answer(PromptAnswer::Yes);
  prompt.Answer(PromptAnswer::Ok);
  EXPECT_TRUE(files.ConfirmClose());
  // The prompt is never cleared here, so index 0 is the question from the Cancel step.
  EXPECT_EQ(prompt.Messages()[0].text, SaveQuestion());
}

// Cancel saves nothing, while Yes followed by Ok for the overwrite saves to the current file name.
TEST_F(FileCommandsTest, BeforeReadOnlyYesSaves) {
  data.modified = true;
  state.file = {"/tmp/a.dat", "", false};
  prompt.Answer(PromptAnswer::Cancel);
  files.OfferSaveBeforeRead();
  EXPECT_TRUE(data.calls.empty());
  prompt.Answer(PromptAnswer::Yes);
  prompt.Answer(PromptAnswer::Ok);
  files.OfferSaveBeforeRead();
  EXPECT_EQ(data.calls, std::vector<std::string>{"save /tmp/a.dat"});
}

}  // namespace
}  // namespace tolvaro
