#include "shell/channel_grid.h"
#include "core/value_tables.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/alert_settings.h"
#include "core/channels.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "support/channel_records.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

using test::AddChannel;
using test::ChannelInUse;

struct GridFixture : ::testing::Test {
  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  std::vector<std::string> Cells(const ChannelRecord& r) {
    return ChannelCellTexts(r, MakeGridContext(state, en));
  }
};

using ChannelGrid = GridFixture;

TEST_F(ChannelGrid, RowLabelsAndTitles) {
  EXPECT_EQ(GridRowLabel(1), "0");
  EXPECT_EQ(GridRowLabel(200), "199");
  EXPECT_EQ(GridRowLabel(201), "PA");
  EXPECT_EQ(GridRowLabel(202), "PB");
  EXPECT_EQ(GridRowLabel(203), "VFO");
  const auto titles = GridTitles(en);
  ASSERT_EQ(titles.size(), 11u);
  EXPECT_EQ(titles[7], en.Text(TextKey::CtcssDcs) + "\r\n" + en.Text(TextKey::Encode));
  EXPECT_EQ(titles[10], "");
}

TEST_F(ChannelGrid, CellTextsOfATableOfChannels) {
  struct Case {
    const char* what;
    ChannelRecord record;
    int column;  // 1..10
    std::string expected;
  };
  auto with = [](ChannelRecord r, auto change) { change(r); return r; };
  const auto base = ChannelInUse(1, "043850000");
  const Case cases[] = {
      {"rx", base, 1, "438.50000"},
      {"no offset shows rx", with(base, [](auto& r) { r.TxOffset = FixedText<9>::From("000500000"); }), 2, "438.50000"},
      {"minus offset", with(base, [](auto& r) { r.TxOffset = FixedText<9>::From("000500000"); r.OffsetDirection = OffsetSign::Minus; }), 2, "433.50000"},
      {"plus offset", with(ChannelInUse(1, "014500000"), [](auto& r) { r.TxOffset = FixedText<9>::From("000060000"); r.OffsetDirection = OffsetSign::Plus; }), 2, "145.60000"},
      {"name cut at NUL", with(base, [](auto& r) { r.Name = FixedText<7>::WithNul("HOME"); }), 3, "HOME"},
      {"name bytes shown as UTF-8", with(base, [](auto& r) { r.Name = FixedText<7>::WithNul("Caf\xE9"); }), 3, "Caf\xC3\xA9"},
      {"step beyond list", with(base, [](auto& r) { r.StepIndex = 9; }), 4, ""},
      {"bandwidth 12.5K", with(base, [](auto& r) { r.Bandwidth = ChannelBandwidth::Khz12_5; }), 5, "12.5K"},
      {"bandwidth above 2", with(base, [](auto& r) { r.Bandwidth = static_cast<ChannelBandwidth>(7); }), 5, "20K"},
      {"power middle", with(base, [](auto& r) { r.TxPower = TxPowerLevel::Middle; }), 7, en.Text(TextKey::PowerMiddle)},
      {"power above 3", with(base, [](auto& r) { r.TxPower = static_cast<TxPowerLevel>(5); }), 7,
       en.Text(TextKey::PowerHigh)},
      // As the channel editor shows (and stores) it.
      {"power 3", with(base, [](auto& r) { r.TxPower = static_cast<TxPowerLevel>(3); }), 7,
       en.Text(TextKey::PowerLow)},
      {"ctcss", with(base, [](auto& r) { r.TxToneMode = ToneMode::Ctcss; r.TxCtcssIndex = 13; }), 8, "100.0"},
      {"dcs normal", with(base, [](auto& r) { r.TxToneMode = ToneMode::Dcs; r.TxDcsCode = 19; }), 8, "D023N"},
      {"dcs inverted", with(base, [](auto& r) { r.RxToneMode = ToneMode::Dcs; r.RxDcsCode = 19; r.RxDcsInverted = true; }), 9, "D023I"},
      {"dcs out of range", with(base, [](auto& r) { r.RxToneMode = ToneMode::Dcs; r.RxDcsCode = 600; }), 9, "D000N"},
      {"tone mode 3", with(base, [](auto& r) { r.RxToneMode = static_cast<ToneMode>(3); }), 9, en.Text(TextKey::None)},
      {"dtmf M1", with(base, [](auto& r) { r.OptionalSignal = OptionalSignalling::Dtmf; r.DtmfCode = 0; }), 10, "DTMF M1"},
      {"2tone 5", with(base, [](auto& r) { r.OptionalSignal = OptionalSignalling::TwoTone; r.TwoToneCode = 5; }), 10, "2tone 5"},
      {"5tone 12", with(base, [](auto& r) { r.OptionalSignal = OptionalSignalling::FiveTone; r.FiveToneCode = 12; }), 10, "5tone 12"},
      {"no signalling", base, 10, en.Text(TextKey::None)},
  };
  for (const auto& c : cases) EXPECT_EQ(Cells(c.record)[c.column - 1], c.expected) << c.what;
}

// A stored receive frequency or offset that is not digits shows a
// substitute; the row carries one "Not IsNumeric" per such value it shows,
// receive frequency first, and an offset no direction uses carries none.
TEST_F(ChannelGrid, ValuesThatAreNotDigitsShowSubstitutesAndCarryTheirProblems) {
  state.band.SetDataBand(49);
  const auto with = [](std::string_view rx, std::string_view offset, OffsetSign direction) {
    ChannelRecord r = ChannelInUse(1, rx);
    r.TxOffset = FixedText<9>::From(offset);
    r.OffsetDirection = direction;
    return r;
  };
  struct Case {
    const char* what;
    ChannelRecord record;
    std::string rx, tx;
    std::size_t problems;
  };
  const Case cases[] = {
      {"digits", with("043850000", "000500000", OffsetSign::Plus), "438.50000", "443.50000", 0},
      {"rx letters", with("04A850000", "000500000", OffsetSign::Off), "400", "400", 1},
      {"offset letters, minus", with("043850000", "00-500000", OffsetSign::Minus), "438.50000", "438.50000", 1},
      {"offset letters, no direction", with("043850000", "00-500000", OffsetSign::Off), "438.50000", "438.50000", 0},
      {"both letters, plus", with("0438x0000", "xyz", OffsetSign::Plus), "400", "400.00000", 2},
      {"empty slot", with("FFFFFFFFF", "xyz", OffsetSign::Plus), "", "", 0},
  };
  for (const Case& c : cases) {
    state.channels.count = 0;
    AddChannel(state, c.record);
    const auto context = MakeGridContext(state, en);
    const auto cells = GridRowTexts(state, 1, context);
    EXPECT_EQ(cells[0], c.rx) << c.what;
    EXPECT_EQ(cells[1], c.tx) << c.what;
    EXPECT_EQ(GridRowProblems(state, 1, context), std::vector<std::string>(c.problems, "Not IsNumeric")) << c.what;
    EXPECT_TRUE(GridRowProblems(state, 2, context).empty()) << c.what;  // no channel there
  }
}

TEST_F(ChannelGrid, StepListDependsOnTheBand) {
  auto r = ChannelInUse(1, "014500000");
  r.StepIndex = 0;
  state.band.SetDataBand(3);
  EXPECT_EQ(Cells(r)[3], "2.5K");
  state.band.SetDataBand(49);
  EXPECT_EQ(Cells(r)[3], "5K");
  EXPECT_EQ(StepList(7).size(), 10u);
  EXPECT_EQ(StepList(8).size(), 9u);
}

TEST_F(ChannelGrid, EmptyListShowsEmptyRows) {
  const auto context = MakeGridContext(state, en);
  for (int row : {1, 100, 203}) EXPECT_EQ(GridRowTexts(state, row, context), std::vector<std::string>(10)) << row;
}

TEST_F(ChannelGrid, ClipboardKeys) {
  AddChannel(state, ChannelInUse(5, "043850000"));
  AddChannel(state, ChannelInUse(7, "043900000"));
  bool filled = false;
  // Paste before any copy does nothing.
  EXPECT_FALSE(GridClipboardKey(state, filled, 'V', 9));
  EXPECT_EQ(state.channels.count, 2);
  // Cut row 5, paste into PA (row 201).
  EXPECT_TRUE(GridClipboardKey(state, filled, 'X', 5));
  EXPECT_FALSE(ChannelExists(state.channels, 5));
  EXPECT_TRUE(GridClipboardKey(state, filled, 'V', 201));
  ASSERT_TRUE(ChannelIsUsed(state.channels, 201));
  EXPECT_EQ(state.channels.records[FindChannelIndex(state.channels, 201)].RxFreq.Text(), "043850000");
  // Copy an empty row, paste onto a used row: the row is emptied.
  EXPECT_FALSE(GridClipboardKey(state, filled, 'C', 50));
  EXPECT_TRUE(GridClipboardKey(state, filled, 'V', 7));
  EXPECT_FALSE(ChannelExists(state.channels, 7));
  EXPECT_EQ(state.channels.count, 1);
}

// Several selected rows: copy takes them all, paste puts all of them from the
// first selected row on; a one-row clipboard fills every selected row; cut
// removes every selected row; an empty row pasted over a selection deletes
// its channels.
TEST_F(ChannelGrid, ClipboardKeysActOnEverySelectedRow) {
  const auto rx = [&](int row) {
    const int i = FindChannelIndex(state.channels, row);
    return i < 0 ? std::string("-") : std::string(state.channels.records[static_cast<std::size_t>(i)].RxFreq.Text());
  };
  AddChannel(state, ChannelInUse(3, "043800000"));
  AddChannel(state, ChannelInUse(5, "043850000"));
  bool filled = false;
  // Rows 3..5 (4 holds no channel) pasted from row 20 on.
  EXPECT_FALSE(GridClipboardKey(state, filled, 'C', 3, 5));
  EXPECT_TRUE(GridClipboardKey(state, filled, 'V', 20, 20));
  EXPECT_EQ(rx(20), "043800000");
  EXPECT_EQ(rx(21), "-");
  EXPECT_EQ(rx(22), "043850000");
  // Rows past the last grid row are left out.
  EXPECT_TRUE(GridClipboardKey(state, filled, 'V', 202, 202));
  EXPECT_EQ(rx(202), "043800000");
  EXPECT_EQ(rx(203), "-");  // row 4 of the clipboard held no channel: the VFO row is emptied
  // One row into a selection of three.
  EXPECT_FALSE(GridClipboardKey(state, filled, 'C', 5, 5));
  EXPECT_TRUE(GridClipboardKey(state, filled, 'V', 40, 42));
  for (int row : {40, 41, 42}) EXPECT_EQ(rx(row), "043850000") << row;
  // Cut of three rows removes all three and keeps them on the clipboard.
  const int count = state.channels.count;
  EXPECT_TRUE(GridClipboardKey(state, filled, 'X', 40, 42));
  EXPECT_EQ(state.channels.count, count - 3);
  EXPECT_EQ(state.channelClipboard.size(), 3u);
  EXPECT_TRUE(GridClipboardKey(state, filled, 'V', 100, 100));
  for (int row : {100, 101, 102}) EXPECT_EQ(rx(row), "043850000") << row;
  // An empty row pasted over rows 100..102 deletes their channels.
  EXPECT_FALSE(GridClipboardKey(state, filled, 'C', 60, 60));
  EXPECT_TRUE(GridClipboardKey(state, filled, 'V', 100, 102));
  for (int row : {100, 101, 102}) EXPECT_EQ(rx(row), "-") << row;
  EXPECT_EQ(state.channels.count, count - 3);
}

// Every key that deletes a channel re-points the scan priority channels, the
// alarm channel and the power-on channel that named it, as Delete rows does;
// references to channels still there stay.
TEST_F(ChannelGrid, KeysThatDeleteAChannelRepointItsReferences) {
  struct Case {
    const char* what;
    std::function<void(AppState&, bool&)> keys;
  };
  const Case cases[] = {
      {"cut", [](AppState& s, bool& filled) { EXPECT_TRUE(GridClipboardKey(s, filled, 'X', 6)); }},
      {"cut of a selection", [](AppState& s, bool& filled) { EXPECT_TRUE(GridClipboardKey(s, filled, 'X', 5, 8)); }},
      {"empty row pasted",
       [](AppState& s, bool& filled) {
         EXPECT_FALSE(GridClipboardKey(s, filled, 'C', 50));
         EXPECT_TRUE(GridClipboardKey(s, filled, 'V', 6));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppState s;
    for (const int row : {3, 6, 10}) AddChannel(s, ChannelInUse(row, "043850000"));
    s.config.Scan->PriorityChannel1 = 6;
    s.config.Scan->PriorityChannel2 = 10;
    s.config.Alert->AlarmChannel = 6;
    s.config.Options->OptionChannel = 5;  // the slot of row 6
    bool filled = false;
    c.keys(s, filled);
    ASSERT_FALSE(ChannelExists(s.channels, 6));
    EXPECT_EQ(s.config.Scan->PriorityChannel1, 10);  // the last listed memory channel
    EXPECT_EQ(s.config.Scan->PriorityChannel2, 10);
    EXPECT_EQ(s.config.Alert->AlarmChannel, 10);
    EXPECT_EQ(s.config.Options->OptionChannel, 2);  // the lowest slot in use
  }
  // A key that deletes nothing they name leaves them, even one that names no
  // channel.
  AppState s;
  for (const int row : {3, 6}) AddChannel(s, ChannelInUse(row, "043850000"));
  s.config.Scan->PriorityChannel1 = 6;
  s.config.Scan->PriorityChannel2 = 40;
  s.config.Options->OptionChannel = 5;
  const ConfigRecord before = s.config;
  bool filled = false;
  EXPECT_TRUE(GridClipboardKey(s, filled, 'X', 3));
  EXPECT_EQ(s.config, before);
}

}  // namespace
}  // namespace tolvaro
