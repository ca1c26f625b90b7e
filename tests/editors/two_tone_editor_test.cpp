// The 2-Tone editor's logic: tone fields and their limits, the sequence types,
// the decode table's cell rules, lists shown from stored values, and OK.

#include "editors/two_tone_editor.h"

#include <gtest/gtest.h>

#include "core/value_tables.h"

namespace tolvaro {
namespace {

std::array<std::string, 4> Tones(const char* a, const char* b, const char* c, const char* d) { return {a, b, c, d}; }

TEST(TwoToneEditor, ZeroTonesShowTheDefaultsAndStoreThem) {
  ConfigRecord live;
  TwoToneEditorForm form(live);
  EXPECT_EQ(form.ToneTexts(), Tones("321.7", "928.1", "626.5", "2043.8"));
  EXPECT_EQ(form.Working().TwoTone.ToneA, 3217);
  EXPECT_EQ(form.Working().TwoTone.ToneD, 20438);
  EXPECT_EQ(form.Working().TwoTone.FirstToneCount, 1843);
  EXPECT_EQ(live.TwoTone.ToneA, 0);  // only the working copy until OK
}

TEST(TwoToneEditor, LeavingAToneFieldLimitsItAndRefusesOtherText) {
  ConfigRecord live;
  TwoToneEditorForm form(live);
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"3200", "3116.0"}, Case{"100", "288.0"}, Case{"", "288.0"}, Case{"1000.25", "1000.3"},
                        Case{"1.2.", "1000.3"}, Case{".", "1000.3"}}) {
    EXPECT_EQ(form.LeaveToneField(1, c.typed), c.shown) << c.typed;
  }
}

TEST(TwoToneEditor, SequenceTypeChoosesTheOwnCodeTones) {
  ConfigRecord live;
  ChannelList channels;
  {
    TwoToneEditorForm form(live);
    form.ChooseSequence(13);  // Long B
    EXPECT_EQ(form.ToneEnabled(), (std::array<bool, 4>{false, true, false, false}));
    form.Accept("", Tones("321.7", "928.1", "626.5", "2043.8"), live, channels);
    EXPECT_EQ(live.TwoTone.Sequence, 13);
    EXPECT_EQ(live.TwoTone.FirstTone, 9281);
    EXPECT_EQ(live.TwoTone.SecondTone, 0);
    EXPECT_EQ(live.TwoTone.SecondToneCount, 0);
  }
  TwoToneEditorForm form(live);
  form.ChooseSequence(6);  // C-A
  EXPECT_EQ(form.ToneEnabled(), (std::array<bool, 4>{true, false, true, false}));
  // OK limits the fields to 280 Hz (the fields themselves stop at 288).
  form.Accept("", Tones("321.7", "285", "626.5", "5000"), live, channels);
  EXPECT_EQ(live.TwoTone.FirstTone, 6265);
  EXPECT_EQ(live.TwoTone.FirstToneCount, 7661);
  EXPECT_EQ(live.TwoTone.SecondTone, 3217);
  EXPECT_EQ(live.TwoTone.SecondToneCount, 14920);
  EXPECT_EQ(live.TwoTone.ToneB, 2850);
  EXPECT_EQ(live.TwoTone.ToneD, 31160);
}

TEST(TwoToneEditor, ListsShownFromOutOfRangeValuesKeepThemUnlessPicked) {
  ConfigRecord live;  // timings 1..3 are 0: position -5
  live.TwoTone.Timing4 = 40;
  live.TwoTone.DecodeResponse = 7;
  ChannelList channels;
  {
    TwoToneEditorForm form(live);
    EXPECT_EQ(form.timing1.position, 0);
    EXPECT_EQ(form.decodeResponse.position, 0);
    form.timing2.Pick(3);
    form.Accept("", form.ToneTexts(), live, channels);
  }
  EXPECT_EQ(live.TwoTone.Timing1, 0);
  EXPECT_EQ(live.TwoTone.Timing2, 8);
  EXPECT_EQ(live.TwoTone.Timing4, 40);
  EXPECT_EQ(live.TwoTone.DecodeResponse, 7);
  live.TwoTone.Timing3 = 10;
  TwoToneEditorForm form(live);
  EXPECT_EQ(form.timing3.position, 5);
}

TEST(TwoToneEditor, CommittingTonesAndNamesInTheTable) {
  ConfigRecord live;
  TwoToneEditorForm form(live);
  EXPECT_EQ(form.Cell(1, 1), "321.7");  // entry 0 of new data
  EXPECT_EQ(form.Cell(3, 1), "");
  EXPECT_EQ(form.EnterCell({3, 1}, ""), (GridCell{3, 1}));
  EXPECT_TRUE(form.CommitCell({3, 1}, "1000"));
  EXPECT_EQ(form.Cell(3, 1), "1000.0");
  const TwoToneEntry& e = form.Working().TwoTone.Entry[2];
  EXPECT_EQ(e.Free, CheckFlag(false));
  EXPECT_EQ(e.Tone1, 10000);
  EXPECT_EQ(e.Count1, 600);
  EXPECT_TRUE(form.CommitCell({3, 2}, "4000"));
  EXPECT_EQ(form.Cell(3, 2), "3116.0");
  EXPECT_TRUE(form.CommitCell({3, 3}, "Ab\x01" "cdefghij"));
  EXPECT_EQ(form.Cell(3, 3), "Abcdefg");
  EXPECT_EQ(e.Name.Text(), "Abcdefg");
  // A byte from 0x80 up that a name read from a radio holds is kept.
  EXPECT_TRUE(form.CommitCell({3, 3}, "Caf\xE9"));
  EXPECT_EQ(e.Name.Text(), "Caf\xE9");
  EXPECT_TRUE(form.CommitCell({3, 3}, "Abcdefg"));

  // Text that is no number is refused; the cell and the entry stay.
  EXPECT_FALSE(form.CommitCell({3, 1}, "1..5"));
  EXPECT_EQ(form.Cell(3, 1), "1000.0");
  EXPECT_EQ(e.Free, CheckFlag(false));
  EXPECT_EQ(form.Cell(3, 3), "Abcdefg");

  // An empty tone 2 removes only tone 2; an empty tone 1 frees the entry.
  EXPECT_TRUE(form.CommitCell({3, 2}, ""));
  EXPECT_EQ(e.Tone2, 0);
  EXPECT_EQ(e.Count2, 0);
  EXPECT_EQ(e.Free, CheckFlag(false));
  EXPECT_TRUE(form.CommitCell({3, 1}, ""));
  EXPECT_EQ(e.Free, CheckFlag(true));
  EXPECT_EQ(e.Tone1, 0);
  EXPECT_EQ(e.Name.Text(), "");
  EXPECT_EQ(form.Cell(3, 3), "");
}

// A tone is rounded once to the record's 0.1 Hz: the cell or field shows the
// tone the record holds.
TEST(TwoToneEditor, CellsAndFieldsShowTheToneTheRecordStores) {
  struct Case {
    const char* typed;
    const char* shown;
    std::uint16_t tenths;
  };
  for (const Case& c : {Case{"1000.25", "1000.3", 10003}, Case{"333.35", "333.4", 3334},
                        Case{"1000.24", "1000.2", 10002}, Case{"2043.75", "2043.8", 20438}}) {
    SCOPED_TRACE(c.typed);
    ConfigRecord live;
    ChannelList channels;
    TwoToneEditorForm form(live);
    ASSERT_TRUE(form.CommitCell({3, 1}, c.typed));
    ASSERT_TRUE(form.CommitCell({3, 2}, c.typed));
    EXPECT_EQ(form.Cell(3, 1), c.shown);
    EXPECT_EQ(form.Cell(3, 2), c.shown);
    EXPECT_EQ(form.Working().TwoTone.Entry[2].Tone1, c.tenths);
    EXPECT_EQ(form.Working().TwoTone.Entry[2].Tone2, c.tenths);

    EXPECT_EQ(form.LeaveToneField(0, c.typed), c.shown);
    form.Accept("", {form.ToneTexts()[0], "928.1", "626.5", "2043.8"}, live, channels);
    EXPECT_EQ(live.TwoTone.ToneA, c.tenths);
    EXPECT_EQ(form.ToneTexts()[0], c.shown);
  }
}

// Entering and leaving cells without typing keeps every entry's bytes: a
// count the radio holds, a name with a byte from 0x80 up, a free entry.
TEST(TwoToneEditor, VisitedCellsKeepTheirEntries) {
  ConfigRecord live;
  live.TwoTone.Entry[1].Free = false;
  live.TwoTone.Entry[1].Tone1 = 10003;
  live.TwoTone.Entry[1].Count1 = 123;
  live.TwoTone.Entry[1].Name = FixedText<kTwoToneNameWidth>::WithNul("a\xE9~");
  live.TwoTone.Entry[2].Tone2 = 777;  // a free entry holding bytes
  ChannelList channels;
  const ConfigRecord before = live;
  TwoToneEditorForm form(live);
  for (int row = 1; row <= 4; ++row)
    for (int column : {1, 2, 3}) form.EnterCell({row, column}, form.Cell(form.OpenCell().row, form.OpenCell().column));
  form.Accept(form.Cell(form.OpenCell().row, form.OpenCell().column), form.ToneTexts(), live, channels);
  EXPECT_EQ(live.TwoTone.Entry, before.TwoTone.Entry);
}

TEST(TwoToneEditor, CellEntryAndEnterRules) {
  ConfigRecord live;
  TwoToneEditorForm form(live);
  // The name cell of a row without tone 1 sends the user to tone 1.
  EXPECT_EQ(form.EnterCell({5, 3}, ""), (GridCell{5, 1}));
  // ... unless its tone 1 editor is open with a number: that is committed.
  EXPECT_EQ(form.EnterCell({5, 2}, "1500"), (GridCell{5, 2}));
  EXPECT_EQ(form.Cell(5, 1), "1500.0");
  // Enter moves on along the row, then to the next row's tone 1.
  EXPECT_EQ(form.EnterKey("2000"), (GridCell{5, 3}));
  EXPECT_EQ(form.Cell(5, 2), "2000.0");
  EXPECT_EQ(form.EnterKey("NAME"), (GridCell{6, 1}));
  EXPECT_EQ(form.Cell(5, 3), "NAME");
  // An empty tone 1 goes to the next row; from the last row to the first.
  form.EnterCell({32, 1}, "");
  EXPECT_EQ(form.EnterKey(""), (GridCell{1, 1}));
}

TEST(TwoToneEditor, OkCopiesBackAndRepairsChannelReferences) {
  ConfigRecord live;
  live.TwoTone.Entry[4].Free = false;
  live.TwoTone.Entry[4].Count1 = 600;
  live.TwoTone.Entry[4].Tone1 = 10000;
  ChannelList channels;
  channels.count = 1;
  channels.records[0].OptionalSignal = OptionalSignalling::TwoTone;
  channels.records[0].TwoToneCode = 4;
  TwoToneEditorForm form(live);
  form.EnterCell({5, 1}, "");
  form.Accept("", form.ToneTexts(), live, channels);  // the open editor was emptied: entry 4 is free
  EXPECT_EQ(live.TwoTone.Entry[4].Free, CheckFlag(true));
  EXPECT_EQ(channels.records[0].TwoToneCode, 0);  // the lowest entry in use
}

}  // namespace
}  // namespace tolvaro
