// Editing a grid cell in place: which cells take an edit, what a commit
// stores and what it refuses, and that committing what a cell shows changes
// no byte.

#include "editors/grid_cell_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "config/regions.h"
#include "core/channels.h"
#include "core/options.h"
#include "core/value_tables.h"
#include "editors/channel_editor.h"
#include "shell/channel_grid.h"
#include "support/channel_records.h"
#include "support/random_image.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

// Channel "9" sits on grid row 10.
constexpr int kRow9 = 10;  // grid row of channel "9"
// Grid rows start at 1, so the VFO slot's row is its index plus one.
constexpr int kVfoRow = kSlotVFO + 1;

class GridCellEditTest : public ::testing::Test {
 public:
  GridCellEditTest() {
    // Band 3 is 136 - 174 MHz, and every frequency commit below is checked against it.
    state.band.SetDataBand(3);  // 136 - 174 MHz
    state.channels.count = 0;
    // Nine-digit frequency text: "014550000" is shown as 145.50000, and the plus offset
    // "000060000" adds 0.6 MHz, giving 146.10000.
    ChannelRecord r = test::ChannelInUse(kRow9, "014550000");
    r.TxOffset = FixedText<9>::From("000060000");
    r.OffsetDirection = OffsetSign::Plus;
    // The name is stored padded to seven with spaces, while the editor starts with "ABC".
    r.Name = FixedText<7>::From("ABC    ");
    test::AddChannel(state, r);
    test::AddChannel(state, test::ChannelInUse(kVfoRow, "014600000"));
    // The references to channels name channels in use, as after any load.
    RevalidateChannelRefs(state.config.Options, state.config.Scan, state.config.Alert, state.channels);
  }
  // Returns null when no record holds the channel number.
  const ChannelRecord* Find(int number) const {
    const int i = FindChannelIndex(state.channels, number);
    return i < 0 ? nullptr : &state.channels.records[static_cast<std::size_t>(i)];
  }
  // The position of `item` in the cell's list.
  int ItemOf(int column, std::string_view item) const {
    const auto editor = GridCellEditorOf(state, en, kRow9, column);
    for (std::size_t i = 0; i < editor.items.size(); ++i)
      if (editor.items[i] == item) return static_cast<int>(i);
    ADD_FAILURE() << "no item " << item;
    return -1;
  }

  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

TEST_F(GridCellEditTest, EditableCellsAndWhatTheirEditorsStartWith) {
  const auto text = GridCellEditorOf(state, en, kRow9, 1);
  EXPECT_EQ(text.kind, GridCellKind::Text);
  EXPECT_EQ(text.text, "145.50000");
  EXPECT_EQ(text.maxLength, 9);
  EXPECT_EQ(GridCellEditorOf(state, en, kRow9, 2).text, "146.10000");
  EXPECT_EQ(GridCellEditorOf(state, en, kRow9, 3).text, "ABC");  // as the grid shows it
  const auto bandwidth = GridCellEditorOf(state, en, kRow9, 5);
  EXPECT_EQ(bandwidth.kind, GridCellKind::List);
  // The list items read "25KHz" where the grid cell reads "25K".
  EXPECT_EQ(bandwidth.items, (ComboList{"25KHz", "20KHz", "12.5KHz"}));
  const auto tone = GridCellEditorOf(state, en, kRow9, 8);
  // Tone list: one None item, 51 CTCSS items, then 512 normal and 512 inverted DCS codes.
  ASSERT_EQ(tone.items.size(), 1u + 51u + 2u * 512u);
  EXPECT_EQ(tone.items[tone.position], en.Text(TextKey::None));
  EXPECT_EQ(tone.items[2], "67.0");
  // 023 is an octal literal (19), so D023N sits at item 52 + 19 and D023I 512 items later.
  EXPECT_EQ(tone.items[52 + 023], "D023N");
  EXPECT_EQ(tone.items[52 + 512 + 023], "D023I");
  // The aux mode, the signalling and the filler are not edited in place, and
  // a row without a channel takes only a receive frequency.
  for (const int column : {0, 6, 10, 11, 12})
    EXPECT_EQ(GridCellEditorOf(state, en, kRow9, column).kind, GridCellKind::ReadOnly) << column;
  // Row 3 holds no channel, so only its receive frequency can be edited.
  EXPECT_EQ(GridCellEditorOf(state, en, 3, 1).kind, GridCellKind::Text);
  for (const int column : {2, 3, 4, 5, 7, 8, 9})
    EXPECT_EQ(GridCellEditorOf(state, en, 3, column).kind, GridCellKind::ReadOnly) << column;
}

TEST_F(GridCellEditTest, CommitsChangeTheCellsFieldAndNothingElse) {
  struct Case {
    const char* what;
    int column;
    std::function<GridCellOutcome(GridCellEditTest&)> commit;
    std::function<void(ChannelRecord&)> expected;  // applied to the record before
  };
  // Typed commits go to the cell text path and picked ones to the list item path, both on channel
  // 9's row.
  const auto typed = [](int column, const char* text) {
    return [column, text](GridCellEditTest& t) { return CommitGridCellText(t.state, t.en, kRow9, column, text); };
  };
  const auto picked = [](int column, std::string item) {
    return [column, item](GridCellEditTest& t) {
      return CommitGridCellItem(t.state, t.en, kRow9, column, t.ItemOf(column, item));
    };
  };
  const Case cases[] = {
      {"receive keeps the offset", 1, typed(1, "147.0"),
       [](ChannelRecord& r) { r.RxFreq = FixedText<9>::From("014700000"); }},
      {"transmit below receive", 2, typed(2, "145.0"),
       [](ChannelRecord& r) {
         r.OffsetDirection = OffsetSign::Minus;
         r.TxOffset = FixedText<9>::From("000050000");
       }},
      {"empty transmit is simplex", 2, typed(2, ""),
       [](ChannelRecord& r) {
         r.OffsetDirection = OffsetSign::Off;
         r.TxOffset = FixedText<9>::From(kNoOffset);
       }},
      {"name padded with spaces", 3, typed(3, "RPT"), [](ChannelRecord& r) { r.Name = FixedText<7>::From("RPT    "); }},
      {"step", 4, picked(4, "25K"), [](ChannelRecord& r) { r.StepIndex = 7; }},
      {"bandwidth", 5, picked(5, "12.5KHz"), [](ChannelRecord& r) { r.Bandwidth = ChannelBandwidth{2}; }},
      {"power", 7, picked(7, en.Text(TextKey::PowerLow)), [](ChannelRecord& r) { r.TxPower = TxPowerLevel{2}; }},
      {"transmit CTCSS", 8, picked(8, "88.5"),
       [](ChannelRecord& r) {
         r.TxToneMode = ToneMode::Ctcss;
         r.TxCtcssIndex = 9;
       }},
      {"receive DCS inverted", 9, picked(9, "D023I"),
       [](ChannelRecord& r) {
         r.RxToneMode = ToneMode::Dcs;
         r.RxDcsCode = 023;
         r.RxDcsInverted = true;
       }},
      // The first inverted item sits right after the last normal one.
      {"transmit DCS D000I", 8, picked(8, "D000I"),
       [](ChannelRecord& r) {
         r.TxToneMode = ToneMode::Dcs;
         r.TxDcsCode = 0;
         r.TxDcsInverted = true;
       }},
      {"transmit DCS D777N", 8, picked(8, "D777N"),
       [](ChannelRecord& r) {
         r.TxToneMode = ToneMode::Dcs;
         r.TxDcsCode = 0777;
       }},
  };
  // Each case starts from the same state, and the expected record is channel 9 with only that
  // case's field changed.
  const AppState start = state;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state = start;
    ChannelRecord expected = *Find(kRow9);
    c.expected(expected);
    const auto outcome = c.commit(*this);
    EXPECT_EQ(outcome.result, GridCellOutcome::Result::Stored) << outcome.reason;
    EXPECT_EQ(*Find(kRow9), expected);
    // Beyond the channel record, neither the configuration nor the channel count may change.
    EXPECT_EQ(state.config, start.config);
    EXPECT_EQ(state.channels.count, start.channels.count);
  }
}

TEST_F(GridCellEditTest, StepListMatchesTheBandAndAFrequencyOffTheRasterIsMovedWithANotice) {
  ASSERT_EQ(GridCellEditorOf(state, en, kRow9, 4).items[7], "25K");
  const auto outcome = CommitGridCellText(state, en, kRow9, 1, "145.50001");
  // 145.50001 fits back onto the raster at 145.50000, which is already stored, so nothing is
  // written.
  EXPECT_EQ(outcome.result, GridCellOutcome::Result::Unchanged);  // 145.50001 fits back to 145.50000
  const auto moved = CommitGridCellText(state, en, kRow9, 1, "145.5031");
  ASSERT_EQ(moved.result, GridCellOutcome::Result::Stored) << moved.reason;
  ASSERT_EQ(moved.notices.size(), 1u);
  // An off-raster frequency is stored moved, with one notice naming the typed value.
  EXPECT_NE(moved.notices.front().find("145.5031"), std::string::npos) << moved.notices.front();
}

TEST_F(GridCellEditTest, RefusalsGiveTheReasonAndChangeNothing) {
  struct Case {
    int row;
    int column;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {kRow9, 1, "500", "receive 500 MHz is outside the band 136-173.9975 MHz"},
      {kRow9, 1, "14x", "receive \"14x\" is not a frequency"},
      {kRow9, 2, "300", "transmit 300 MHz is outside the band 136-173.9975 MHz"},
      {kRow9, 1, "173.9", "transmit 174.5 MHz is outside the band 136-173.9975 MHz"},  // the offset stays
      {kRow9, 3, "ABCDEFGH", "name \"ABCDEFGH\" is longer than 7 characters"},
      {kRow9, 3, "A\xE4\xB8\xAD", "name \"A\xE4\xB8\xAD\" holds a character the radio cannot show"},
      {kRow9, 3, "A\tB", "name \"A\\x09B\" holds a character the radio cannot show"},
      {kVfoRow, 1, "", "VFO can't be null!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const AppState before = state;
    const auto outcome = CommitGridCellText(state, en, c.row, c.column, c.text);
    EXPECT_EQ(outcome.result, GridCellOutcome::Result::Refused);
    EXPECT_EQ(outcome.reason, c.reason);
    EXPECT_EQ(state.channels, before.channels);
    EXPECT_EQ(state.config, before.config);
  }
}

TEST_F(GridCellEditTest, ReceiveFrequencyCreatesAndEmptyReceiveDeletesAChannel) {
  // A receive frequency typed into the empty row 3 creates a channel there, raising the count from
  // 2 to 3.
  auto outcome = CommitGridCellText(state, en, 3, 1, "144.8");
  ASSERT_EQ(outcome.result, GridCellOutcome::Result::Stored) << outcome.reason;
  ASSERT_NE(Find(3), nullptr);
  EXPECT_EQ(Find(3)->RxFreq.View(), "014480000");
  EXPECT_EQ(state.channels.count, 3);
  // A cell that takes no edit commits nothing.
  EXPECT_EQ(CommitGridCellText(state, en, 4, 3, "X").result, GridCellOutcome::Result::Unchanged);
  EXPECT_EQ(CommitGridCellItem(state, en, kRow9, 10, 1).result, GridCellOutcome::Result::Unchanged);
  // An empty receive frequency deletes the channel on that row.
  outcome = CommitGridCellText(state, en, 3, 1, "");
  EXPECT_EQ(outcome.result, GridCellOutcome::Result::Deleted);
  EXPECT_EQ(Find(3), nullptr);
  EXPECT_EQ(state.channels.count, 2);
}

TEST_F(GridCellEditTest, ATonePickedAwayFromTheSquelchsToneFallsBackToCarrier) {
  ChannelRecord& r = state.channels.records[0];
  r.RxToneMode = ToneMode::Ctcss;
  r.RxCtcssIndex = 9;
  r.SquelchMode = SquelchType{1};  // tone squelch
  // Item 0 is None, so the receive tone is removed and the tone squelch falls back to carrier.
  const auto outcome = CommitGridCellItem(state, en, kRow9, 9, 0);
  ASSERT_EQ(outcome.result, GridCellOutcome::Result::Stored);
  EXPECT_EQ(Find(kRow9)->RxToneMode, ToneMode::None);
  EXPECT_EQ(Find(kRow9)->SquelchMode, SquelchType::Carrier);
}

// A stored value outside a list: the list opens on the item the cell shows,
// or on none when the cell names no item, so re-picking what the cell showed
// keeps the stored value and any other pick stores that item.
TEST_F(GridCellEditTest, AListOpensOnWhatTheCellShowsAndAnyOtherPickStores) {
  struct Case {
    const char* what;
    int column;
    std::function<void(ChannelRecord&)> stored;
    std::string cell;       // what the grid shows
    std::string opensOn;    // the list's current item; empty for none
    std::string picked;     // another item
    std::function<int(const ChannelRecord&)> value;
    int pickedValue;
  };
  const auto bandwidth = [](const ChannelRecord& r) { return StoredValue(r.Bandwidth); };
  const auto power = [](const ChannelRecord& r) { return StoredValue(r.TxPower); };
  const std::string high = en.Text(TextKey::PowerHigh), low = en.Text(TextKey::PowerLow);
  const Case cases[] = {
      {"bandwidth 3", 5, [](ChannelRecord& r) { r.Bandwidth = FromStoredValue<ChannelBandwidth>(3); }, "20K", "20KHz",
       "25KHz", bandwidth, 0},
      {"step 99", 4, [](ChannelRecord& r) { r.StepIndex = 99; }, "", "", "5K",
       [](const ChannelRecord& r) { return static_cast<int>(r.StepIndex); }, 1},
      {"power 3 shows Low, as the editor", 7, [](ChannelRecord& r) { r.TxPower = FromStoredValue<TxPowerLevel>(3); },
       low, low, high, power, 0},
      {"power 5", 7, [](ChannelRecord& r) { r.TxPower = FromStoredValue<TxPowerLevel>(5); }, high, high, low, power,
       2},
      {"CTCSS index 60", 9,
       [](ChannelRecord& r) {
         r.RxToneMode = ToneMode::Ctcss;
         r.RxCtcssIndex = 60;
       },
       "62.5", "62.5", "67.0", [](const ChannelRecord& r) { return static_cast<int>(r.RxCtcssIndex); }, 1},
  };
  const AppState start = state;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state = start;
    c.stored(state.channels.records[0]);
    const ChannelRecord before = *Find(kRow9);
    // Row texts start at column 1, hence column - 1.
    EXPECT_EQ(GridRowTexts(state, kRow9, MakeGridContext(state, en))[static_cast<std::size_t>(c.column - 1)], c.cell);
    const auto editor = GridCellEditorOf(state, en, kRow9, c.column);
    if (c.opensOn.empty()) {
      // No item names the cell, so the list opens with position -1.
      EXPECT_EQ(editor.position, -1);
    } else {
      ASSERT_GE(editor.position, 0);
      EXPECT_EQ(editor.items[static_cast<std::size_t>(editor.position)], c.opensOn);
    }
    // The item it opens on (or none) keeps the stored value.
    EXPECT_EQ(CommitGridCellItem(state, en, kRow9, c.column, editor.position).result,
              GridCellOutcome::Result::Unchanged);
    EXPECT_EQ(*Find(kRow9), before);
    const auto outcome = CommitGridCellItem(state, en, kRow9, c.column, ItemOf(c.column, c.picked));
    EXPECT_EQ(outcome.result, GridCellOutcome::Result::Stored) << outcome.reason;
    EXPECT_EQ(c.value(*Find(kRow9)), c.pickedValue);
  }
}

// Whatever a radio held: committing each cell's own text, or picking the item
// its list shows, is no edit and leaves every byte as it was; a list shows
// the item that names the cell's text, or none when no item does.
TEST(GridCellEditProperty, CommittingWhatACellShowsChangesNoByte) {
  const Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  // A fixed seed makes every round rebuild the same random images.
  std::mt19937 rng(27);
  for (int round = 0; round < 6; ++round) {
    AppState state;
    // The rounds alternate between bands 3 and 8 over random radio images.
    state.band.SetDataBand(static_cast<std::int16_t>(round % 2 == 0 ? 3 : 8));
    state.features.TwoToneEnabled = true;
    state.image = testing::RandomImage(rng);
    DecodeAllRegions(state);
    const AppState before = state;
    for (int row = 1; row <= kGridRows; ++row) {
      for (int column = 1; column <= 11; ++column) {
        const auto editor = GridCellEditorOf(state, en, row, column);
        if (editor.kind == GridCellKind::List) {
          const std::string cell =
              GridRowTexts(state, row, MakeGridContext(state, en))[static_cast<std::size_t>(column - 1)];
          // The bandwidth list says "25KHz" where the grid says "25K".
          const auto named = [&](std::size_t i) {
            return column == 5 ? std::string(kBandwidthTexts[i]) : editor.items[i];
          };
          // A list that opens on an item must name the cell's text; otherwise no item may name it.
          if (editor.position >= 0) {
            EXPECT_EQ(named(static_cast<std::size_t>(editor.position)), cell) << "row " << row << " column " << column;
          } else {
            for (std::size_t i = 0; i < editor.items.size(); ++i)
              EXPECT_NE(named(i), cell) << "row " << row << " column " << column;
          }
        }
        GridCellOutcome outcome;
        if (editor.kind == GridCellKind::Text) outcome = CommitGridCellText(state, en, row, column, editor.text);
        else if (editor.kind == GridCellKind::List) outcome = CommitGridCellItem(state, en, row, column, editor.position);
        else continue;
        // ASSERT stops the test at the first cell whose own text or shown item counts as an edit.
        ASSERT_EQ(outcome.result, GridCellOutcome::Result::Unchanged) << "row " << row << " column " << column;
      }
    }
    // After every cell of every row has been committed, the whole state must equal the copy taken
    // before.
    EXPECT_EQ(state.channels, before.channels);
    EXPECT_EQ(state.config, before.config);
  }
}

}  // namespace
}  // namespace tolvaro
