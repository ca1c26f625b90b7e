// The scan editor's form model: priority channel labels, the revert list of
// each priority mode, load-time normalisations and what OK stores.

#include "editors/scan_editor.h"

#include <gtest/gtest.h>

#include "core/scan_settings.h"

namespace tolvaro {
namespace {

class ScanEditorTest : public ::testing::Test {
 protected:
  ScanEditorTest() { state.channels.count = 0; }
  void List(std::initializer_list<int> numbers) {
    for (int n : numbers) {
      ChannelRecord r = BlankChannel(n);
      r.InUse = ChannelUse::Defined;
      state.channels.records[static_cast<std::size_t>(state.channels.count++)] = r;
    }
  }
  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

TEST_F(ScanEditorTest, PriorityListsOfferListedMemoryChannelsInOrder) {
  List({12, 1, 203, 5});
  state.config.Scan->PriorityChannel1 = 0;
  state.config.Scan->PriorityChannel2 = 5;
  ScanEditorForm form(state, en);
  EXPECT_EQ(form.lists[2].items, (ComboList{"0", "4", "11"}));
  EXPECT_EQ(form.lists[4].items, form.lists[2].items);
  EXPECT_EQ(form.lists[2].Text(), "0");  // none shows the first label and is kept
  EXPECT_EQ(form.lists[4].Text(), "4");
  form.Accept(state);
  EXPECT_EQ(state.config.Scan->PriorityChannel1, 0);
  EXPECT_EQ(state.config.Scan->PriorityChannel2, 5);
  ScanEditorForm picked(state, en);
  picked.Choose(2, 2);
  picked.Accept(state);
  EXPECT_EQ(state.config.Scan->PriorityChannel1, 12);
}

TEST_F(ScanEditorTest, NoChannelStoresNoneAndWaitTimeZeroStoresTwo) {
  state.config.Scan->PriorityChannel1 = 7;
  state.config.Scan->ScanWaitTime = 0;
  ScanEditorForm form(state, en);
  EXPECT_TRUE(form.lists[2].Empty());
  EXPECT_EQ(form.lists[12].Text(), "50");
  form.Accept(state);
  // Shown as nothing and as the first item, both kept.
  EXPECT_EQ(state.config.Scan->PriorityChannel1, 7);
  EXPECT_EQ(state.config.Scan->ScanWaitTime, 0);
}

// Loading normalises the entry tone in the live record too. A revert channel
// the priority mode does not offer (or of 8 and above) shows the first offered
// item and is kept, Cancel or OK, enabled list or disabled, until the user
// picks another revert item; picking the item shown is no pick.
TEST_F(ScanEditorTest, AnOutOfListRevertChannelIsKeptUntilTheUserPicksARevert) {
  struct Case {
    int mode, revert, shown;
  };
  for (const bool scanOn : {false, true}) {
    for (const Case c : {Case{0, 2, 0}, Case{0, 5, 5}, Case{1, 6, 6}, Case{2, 6, 0}, Case{3, 7, 7}, Case{3, 9, 0},
                         Case{2, 255, 0}}) {
      SCOPED_TRACE(testing::Message() << "scan " << scanOn << ", mode " << c.mode << ", revert " << c.revert);
      state.config.Scan->ScanMode = scanOn ? ScanModeSetting::On : ScanModeSetting::Off;
      state.config.Scan->PriorityMode = static_cast<PriorityScan>(c.mode);
      state.config.Scan->RevertChannel = static_cast<std::uint8_t>(c.revert);
      state.config.Scan->ScanEntryTone = 4;
      ScanEditorForm cancelled(state, en);
      EXPECT_EQ(state.config.Scan->RevertChannel, c.revert);
      EXPECT_EQ(state.config.Scan->ScanEntryTone, 0);
      EXPECT_EQ(cancelled.lists[6].Text(), cancelled.revertMaster.items[static_cast<std::size_t>(c.shown)]);
      EXPECT_EQ(cancelled.ListEnabled(6), scanOn);

      ScanEditorForm ok(state, en);
      ok.Choose(6, ok.lists[6].position);  // the item shown, picked again
      ok.Accept(state);
      EXPECT_EQ(state.config.Scan->RevertChannel, c.revert);

      ScanEditorForm picked(state, en);
      picked.Choose(6, 1);  // "Selected + Talk Back", offered by every mode
      picked.Accept(state);
      EXPECT_EQ(state.config.Scan->RevertChannel, 1);
    }
  }
}

TEST_F(ScanEditorTest, PriorityModeOffersItsRevertChoicesAndEnablesItsLists) {
  state.config.Scan->ScanMode = ScanModeSetting::On;
  ScanEditorForm form(state, en);
  EXPECT_EQ(form.OfferedReverts(), (std::vector<int>{0, 1, 4, 5}));
  EXPECT_FALSE(form.ListEnabled(2));
  form.Choose(1, 2);
  EXPECT_EQ(form.OfferedReverts(), (std::vector<int>{0, 1, 3, 4, 5, 7}));
  EXPECT_TRUE(form.ListEnabled(4));
  EXPECT_FALSE(form.ListEnabled(2));
  form.Choose(6, 5);  // master position 7
  EXPECT_EQ(form.Working().RevertChannel, 7);
  form.Choose(1, 1);  // 7 is not offered in mode 1: the first item
  EXPECT_EQ(form.Working().RevertChannel, 0);
  form.Choose(6, 5);
  form.Choose(0, 0);  // scan off disables everything but still stores it all
  for (int list = 1; list < kScanListCount; ++list) EXPECT_FALSE(form.ListEnabled(list)) << list;
  EXPECT_FALSE(form.EntryToneEnabled());
  form.Choose(7, 3);
  form.Accept(state);
  EXPECT_EQ(state.config.Scan->ScanMode, ScanModeSetting::Off);
  EXPECT_EQ(state.config.Scan->PriorityMode, PriorityScan::Channel1);
  EXPECT_EQ(state.config.Scan->RevertChannel, 6);
  EXPECT_EQ(state.config.Scan->LookBackTimeA, 3);
  EXPECT_EQ(form.lists[7].items.front(), "0.5");
  EXPECT_EQ(form.lists[7].Size(), 46);
  EXPECT_EQ(form.lists[9].Size(), 50);
}

}  // namespace
}  // namespace tolvaro
