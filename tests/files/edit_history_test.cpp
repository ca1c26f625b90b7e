// Undo and redo over mixed actions: every step gives back the records byte
// for byte, and the unsaved-changes state follows.

#include "files/edit_history.h"

#include <gtest/gtest.h>

#include "editors/channel_editor.h"
#include "files/data_file_format.h"
#include "files/default_data.h"
#include "files/file_fixtures.h"
#include "files/snapshot.h"
#include "shell/channel_grid.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

// What the data file pair would hold, and the band.
struct FileImage {
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> channels;
  std::int16_t band;
  friend bool operator==(const FileImage&, const FileImage&) = default;
};

FileImage Files(const AppState& state) {
  ConfigRecord config = state.config;
  config.DataBandCode = state.band.DataBandCode;
  return {DataFileBytes(config, state.channels.count), ChannelFileBytes(state.channels), state.band.DataBandCode};
}

class EditHistoryTest : public ::testing::Test {
 protected:
  EditHistoryTest() {
    testing::FillRandomConfiguration(state, 3, 12, 7);
    for (int i = 0; i < state.channels.count; ++i) state.channels.records[static_cast<std::size_t>(i)].InUse = ChannelUse::Defined;
    TakeSnapshot(state);
  }

  // Runs an action as the main window does: one named step.
  template <typename Action>
  void Step(const std::string& name, Action action) {
    auto before = CaptureConfiguration(state);
    action();
    history.Record(name, std::move(before), state);
  }

  AppState state;
  EditHistory history;
  ScriptedPrompt prompt;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

TEST_F(EditHistoryTest, MixedActionsUndoAndRedoByteForByte) {
  bool clipboardFilled = false;
  std::vector<FileImage> states{Files(state)};
  std::vector<std::string> names;
  const auto step = [&](const std::string& name, auto action) {
    Step(name, action);
    states.push_back(Files(state));
    names.push_back(name);
  };
  step("Cut", [&] { GridClipboardKey(state, clipboardFilled, 'X', 3); });
  step("Paste", [&] { GridClipboardKey(state, clipboardFilled, 'V', 40); });
  step("Channel 9", [&] {
    ChannelEditorForm form(state, en, 10, prompt);
    form.SetRxText("145.500");
    form.txText = "145.000";
    form.name = {"R", "E", "P", "", "", "", ""};
    ASSERT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Stored);
  });
  step("Model and band", [&] {
    state.band.SetDataBand(49);
    NewConfiguration(state, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = {}});
  });
  step("5-Tone", [&] { state.config.DecodeTime = static_cast<std::uint8_t>(state.config.DecodeTime + 1); });
  for (std::size_t i = 1; i < states.size(); ++i) ASSERT_NE(states[i], states[i - 1]) << names[i - 1];
  ASSERT_EQ(history.UndoSteps(), names.size());

  // Back to the start, checking every state on the way.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    EXPECT_EQ(history.UndoName(), names[i - 1]);
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(Files(state), states[i - 1]) << "after undoing " << names[i - 1];
  }
  EXPECT_FALSE(history.Undo(state));
  // The model change took a new saved copy; undone, the opened file's saved
  // copy came back with it, so undone to the start nothing is unsaved.
  EXPECT_FALSE(IsDataModified(state));
  for (std::size_t i = 1; i < states.size(); ++i) {
    EXPECT_EQ(history.RedoName(), names[i - 1]);
    ASSERT_TRUE(history.Redo(state));
    EXPECT_EQ(Files(state), states[i]) << "after redoing " << names[i - 1];
  }
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(EditHistoryTest, ModifiedStateFollowsUndoToTheSavedState) {
  bool clipboardFilled = false;
  ASSERT_FALSE(IsDataModified(state));
  Step("Cut", [&] { GridClipboardKey(state, clipboardFilled, 'X', 5); });
  Step("Paste", [&] { GridClipboardKey(state, clipboardFilled, 'V', 60); });
  EXPECT_TRUE(IsDataModified(state));
  history.Undo(state);
  EXPECT_TRUE(IsDataModified(state));
  history.Undo(state);
  EXPECT_FALSE(IsDataModified(state)) << "undone back to the saved state";
  history.Redo(state);
  EXPECT_TRUE(IsDataModified(state));
}

TEST_F(EditHistoryTest, NoStepForNoChangeNewStepDropsRedoAndDepthIsKept) {
  Step("Scan", [] {});
  EXPECT_FALSE(history.CanUndo()) << "an action that changed nothing is no step";

  EditHistory shallow(100);
  std::vector<std::string> rxTexts;
  for (int i = 0; i < 105; ++i) {
    auto before = CaptureConfiguration(state);
    state.config.DecodeTime = static_cast<std::uint8_t>(i % 2 == 0 ? 3 : 4);
    state.channels.records[0].ScanSkip = CheckFlag::FromStored(static_cast<std::int16_t>(i));
    shallow.Record("Step " + std::to_string(i), std::move(before), state);
  }
  EXPECT_EQ(shallow.UndoSteps(), 100u);
  int undone = 0;
  while (shallow.Undo(state)) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(state.channels.records[0].ScanSkip.Stored(), 4) << "the oldest five steps were dropped";

  shallow.Redo(state);
  ASSERT_TRUE(shallow.CanRedo());
  auto before = CaptureConfiguration(state);
  state.config.DecodeTime = 9;
  shallow.Record("Other", std::move(before), state);
  EXPECT_FALSE(shallow.CanRedo()) << "a new step drops the redo steps";
  shallow.Clear();
  EXPECT_FALSE(shallow.CanUndo());
}

// A model change starts new data in an untitled "new.dat"; undone, the data
// belongs to its file again (name, titled, saved copy: nothing unsaved),
// redone it is the untitled new data again. A step that changed only the file
// (a read that brought identical records) is a step too.
TEST_F(EditHistoryTest, UndoOfANewDataStepGivesBackItsFile) {
  state.file = {"/data/b.dat", "/data/b.cb", false};
  TakeSnapshot(state);
  Step("Cut", [&] { state.channels.records[0].ScanSkip = CheckFlag::FromStored(5); });
  const FileImage edited = Files(state);
  Step("Model and band", [&] {
    state.band.SetDataBand(49);
    NewConfiguration(state, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = {}});
    state.file = FileState{};
  });
  ASSERT_TRUE(state.file.FileIsUntitled);
  ASSERT_FALSE(IsDataModified(state));
  const FileImage fresh = Files(state);

  ASSERT_TRUE(history.Undo(state));
  EXPECT_EQ(Files(state), edited);
  EXPECT_EQ(state.file.DataFileName, "/data/b.dat");
  EXPECT_FALSE(state.file.FileIsUntitled);
  EXPECT_TRUE(IsDataModified(state)) << "the cut before the model change is still unsaved";
  ASSERT_TRUE(history.Undo(state));
  EXPECT_EQ(state.file.DataFileName, "/data/b.dat") << "the cut did not change the file";
  EXPECT_FALSE(IsDataModified(state));

  ASSERT_TRUE(history.Redo(state));
  ASSERT_TRUE(history.Redo(state));
  EXPECT_EQ(Files(state), fresh);
  EXPECT_EQ(state.file.DataFileName, "new.dat");
  EXPECT_TRUE(state.file.FileIsUntitled);
  EXPECT_FALSE(IsDataModified(state));

  // Records as they were, file untitled: still a step, and undone the name is back.
  history.Clear();
  state.file = {"/data/c.dat", "/data/c.cb", false};
  Step("Read", [&] { state.file = FileState{}; });
  ASSERT_TRUE(history.CanUndo());
  history.Undo(state);
  EXPECT_EQ(state.file.DataFileName, "/data/c.dat");
  EXPECT_FALSE(state.file.FileIsUntitled);
}

// Step names that come from the language are kept as their key, so the Edit
// menu can name them in whatever language is chosen later.
TEST_F(EditHistoryTest, StepNamesKeepTheirCaptionKey) {
  auto before = CaptureConfiguration(state);
  state.config.DecodeTime = static_cast<std::uint8_t>(state.config.DecodeTime + 1);
  history.Record(StepName(Msg::StepChannel, "PA"), std::move(before), state);
  EXPECT_EQ(history.UndoName(), StepName(Msg::StepChannel, "PA"));
  history.Undo(state);
  EXPECT_EQ(history.RedoName(), StepName(Msg::StepChannel, "PA"));
  EXPECT_TRUE(history.UndoName().Empty());
}

}  // namespace
}  // namespace tolvaro
