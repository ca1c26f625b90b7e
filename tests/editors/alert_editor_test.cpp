// The emergency alert editor's form model: the identification-code list of
// each type, the enable rules, and what OK stores.

#include "editors/alert_editor.h"

#include <gtest/gtest.h>

#include "core/alert_settings.h"

namespace tolvaro {
namespace {

class AlertEditorTest : public ::testing::Test {
 protected:
  // Each test starts with no channels and every 5-tone entry free, so it sets only the data it
  // checks.
  AlertEditorTest() {
    state.channels.count = 0;
    for (auto& e : state.config.FiveTone.Entry) e.Free = true;
  }
  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

TEST_F(AlertEditorTest, DtmfIdentificationCodesAreTheFilledMemories) {
  // A nonzero length marks a memory as filled; memories 1 and 4 are listed one-based as M2 and M5.
  state.config.Dtmf.Memory[1].Len = 3;
  state.config.Dtmf.Memory[4].Len = 1;
  state.config.Alert->AlarmIdType = AlarmIdKind::Dtmf;
  state.config.Alert->AlarmIdCode = 0;
  AlertEditorForm form(state, en);
  EXPECT_EQ(form.lists[2].items, (ComboList{"M2", "M5"}));
  EXPECT_EQ(form.lists[2].Text(), "M2");
  form.lists[0].Choose(1);
  form.Accept(state);
  EXPECT_EQ(state.config.Alert->AlarmIdCode, 0);  // the code list was not touched: M1 is kept

  AlertEditorForm again(state, en);
  // Item 1 of the list is M5, and the stored code is that memory's index 4, not the list position.
  again.lists[2].Choose(1);
  again.Accept(state);
  EXPECT_EQ(state.config.Alert->AlarmIdCode, 4);
}

TEST_F(AlertEditorTest, FiveToneWithoutEntriesOffersZeroAndTypeNoneStoresZero) {
  state.config.Alert->AlarmIdType = AlarmIdKind::FiveTone;
  state.config.Alert->AlarmIdCode = 9;
  AlertEditorForm form(state, en);
  // With no 5-tone entry in use, the list offers only "0".
  EXPECT_EQ(form.lists[2].items, ComboList{"0"});
  form.Accept(state);
  EXPECT_EQ(state.config.Alert->AlarmIdCode, 9);  // shown as "0", kept until the user picks

  // Marking entries 9 and 42 in use puts them in the list, so the stored 42 is found and shown.
  state.config.FiveTone.Entry[9].Free = false;
  state.config.FiveTone.Entry[42].Free = false;
  state.config.Alert->AlarmIdCode = 42;
  AlertEditorForm listed(state, en);
  EXPECT_EQ(listed.lists[2].Text(), "42");
  listed.Choose(1, 0);  // none: the list empties and 0 is stored
  EXPECT_TRUE(listed.lists[2].Empty());
  listed.Accept(state);
  EXPECT_EQ(state.config.Alert->AlarmIdCode, 0);
}

TEST_F(AlertEditorTest, TimesChannelAndLoneWorkerDefaults) {
  for (int n : {3, 9}) {
    // Channels 3 and 9 are added as defined records, which fills the channel list.
    ChannelRecord r = BlankChannel(n);
    r.InUse = ChannelUse::Defined;
    state.channels.records[static_cast<std::size_t>(state.channels.count++)] = r;
  }
  state.config.Alert->AlarmTime = 0;
  state.config.Alert->AlarmChannel = 0;
  state.config.Alert->LoneWorker = true;
  state.config.Alert->LoneWorkerTime = 0;
  AlertEditorForm form(state, en);
  // Stored zeros have no list item, so each list shows its first item instead.
  EXPECT_EQ(form.lists[3].Text(), "1");
  EXPECT_EQ(form.lists[8].Text(), "2");
  EXPECT_EQ(form.loneWorkerLists[1].Text(), "5");
  EXPECT_TRUE(form.ListEnabled(3));  // alarm off
  EXPECT_FALSE(form.ListEnabled(1));
  // Choosing item 1 of list 6 turns list 8 off.
  form.Choose(6, 1);
  EXPECT_FALSE(form.ListEnabled(8));
  // Clearing the lone-worker flag disables both of its lists.
  form.SetLoneWorker(false);
  EXPECT_FALSE(form.LoneWorkerListsEnabled());
  form.Accept(state);
  // Values the lists have no item for are shown as the first item and kept.
  EXPECT_EQ(state.config.Alert->AlarmTime, 0);
  EXPECT_EQ(state.config.Alert->AlarmChannel, 0);
  EXPECT_EQ(state.config.Alert->LoneWorker, ByteCheckFlag(false));
  EXPECT_EQ(state.config.Alert->LoneWorkerTime, 0);
  AlertEditorForm picked(state, en);
  // Item 1 of the channel list is channel 9, so the channel number is stored, not the position.
  picked.Choose(3, 1);
  picked.Choose(8, 1);
  picked.loneWorkerLists[1].Choose(0);
  picked.Accept(state);
  EXPECT_EQ(state.config.Alert->AlarmTime, 2);
  EXPECT_EQ(state.config.Alert->AlarmChannel, 9);
  EXPECT_EQ(state.config.Alert->LoneWorkerTime, 5);
  EXPECT_EQ(state.config.Alert->LoneWorkerPreAlert, 1);
  EXPECT_EQ(state.config.Alert->AlarmChannelMode, AlarmChannelChoice::Current);
}

}  // namespace
}  // namespace tolvaro
