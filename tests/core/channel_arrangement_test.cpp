// Arranging the memory channels: which channel ends on which row, the
// settings that name a channel following it, the refusals, the rows that
// never move, and arrangements undone by their inverse giving every byte back.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "config/regions.h"
#include "core/alert_settings.h"
#include "core/channel_arrangement.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "support/random_image.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

ChannelRecord Channel(int number, std::string_view rx, std::string_view name = "") {
  ChannelRecord r = BlankChannel(number);
  r.InUse = ChannelUse::Defined;
  r.RxFreq = FixedText<9>::From(rx);
  r.Name = FixedText<7>::WithNul(name);
  return r;
}

struct Config {
  ChannelList list;
  OptionSettings options;
  ScanSettings scan;
  AlertSettings alert;
  ChannelReferences Refs() { return {options, scan, alert}; }

  void Add(const ChannelRecord& r) { list.records[static_cast<std::size_t>(list.count++)] = r; }
  // Row -> receive frequency of every listed channel.
  std::map<int, std::string> Rows() const {
    std::map<int, std::string> rows;
    for (int i = 0; i < list.count; ++i) {
      const auto& r = list.records[static_cast<std::size_t>(i)];
      rows[r.Number] = std::string(r.RxFreq.View());
    }
    return rows;
  }
};

// Channels on rows 1, 2, 3, 5 and 200 (the grid's "0", "1", "2", "4",
// "199") in a mixed list order, PA, PB and VFO; every reference names one.
Config Sample(bool lastRowUsed = false) {
  Config c;
  c.Add(Channel(3, "000000003", "charlie"));
  c.Add(Channel(1, "000000001", "Bravo"));
  c.Add(Channel(kSlotVFO + 1, "000000203"));
  c.Add(Channel(5, "000000005", "alpha"));
  c.Add(Channel(kSlotPA + 1, "000000201"));
  c.Add(Channel(2, "000000002"));
  c.Add(Channel(kSlotPB + 1, "000000202"));
  if (lastRowUsed) c.Add(Channel(200, "000000200", "last"));
  c.scan.PriorityChannel1 = 2;
  c.scan.PriorityChannel2 = 5;
  c.alert.AlarmChannel = 3;
  c.options.OptionChannel = 0;  // slot 0: Number 1
  return c;
}

struct References {
  int priority1, priority2, alarm, optionSlot;
  friend bool operator==(const References&, const References&) = default;
};
References RefsOf(const Config& c) {
  return {c.scan.PriorityChannel1, c.scan.PriorityChannel2, c.alert.AlarmChannel, c.options.OptionChannel};
}

enum class Op { Insert, Delete, Up, Down, SortFrequency, SortName };

ArrangeResult RunOp(Config& c, Op op, int first, int last) {
  switch (op) {
    case Op::Insert: return InsertEmptyRows(c.list, c.Refs(), first, last - first + 1);
    case Op::Delete: return DeleteRows(c.list, c.Refs(), first, last);
    case Op::Up: return MoveRowsUp(c.list, c.Refs(), first, last);
    case Op::Down: return MoveRowsDown(c.list, c.Refs(), first, last);
    case Op::SortFrequency: return SortRows(c.list, c.Refs(), first, last, ChannelSortKey::ReceiveFrequency);
    case Op::SortName: return SortRows(c.list, c.Refs(), first, last, ChannelSortKey::Name);
  }
  return {};
}

// Every channel keeps its record (its frequency names it) on its new row, and
// the references name the rows their channels are on now.
TEST(ChannelArrangement, ChannelsAndReferencesFollowTheirRows) {
  const std::map<int, std::string> fixed = {
      {201, "000000201"}, {202, "000000202"}, {203, "000000203"}};
  struct Case {
    const char* what;
    Op op;
    int first, last;
    std::map<int, int> rowOf;  // frequency's channel (its old row) -> new row
    References refs;           // priority 1, priority 2, alarm, option slot
    int selectedFirst, selectedLast;
  };
  const std::vector<Case> cases = {
      {"insert at 2", Op::Insert, 2, 2, {{1, 1}, {2, 3}, {3, 4}, {5, 6}}, {3, 6, 4, 0}, 2, 2},
      {"insert 3 rows at 1", Op::Insert, 1, 3, {{1, 4}, {2, 5}, {3, 6}, {5, 8}}, {5, 8, 6, 3}, 1, 3},
      {"insert on an empty row", Op::Insert, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {5, 6}}, {2, 6, 3, 0}, 4, 4},
      {"delete 1", Op::Delete, 1, 1, {{2, 1}, {3, 2}, {5, 4}}, {1, 4, 2, 0}, 1, 1},
      // The priority and alarm channels on deleted rows go to the last memory
      // channel in list order: the former row 5, now row 2.
      {"delete 2..4", Op::Delete, 2, 4, {{1, 1}, {5, 2}}, {2, 2, 2, 0}, 2, 2},
      {"delete an empty row", Op::Delete, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {5, 4}}, {2, 4, 3, 0}, 4, 4},
      {"up 2..3", Op::Up, 2, 3, {{1, 3}, {2, 1}, {3, 2}, {5, 5}}, {1, 5, 2, 2}, 1, 2},
      {"up into an empty row", Op::Up, 5, 5, {{1, 1}, {2, 2}, {3, 3}, {5, 4}}, {2, 4, 3, 0}, 4, 4},
      {"down 1", Op::Down, 1, 1, {{1, 2}, {2, 1}, {3, 3}, {5, 5}}, {1, 5, 3, 1}, 2, 2},
      {"down 1..3", Op::Down, 1, 3, {{1, 2}, {2, 3}, {3, 4}, {5, 5}}, {3, 5, 4, 1}, 2, 4},
      // Names: alpha (5), Bravo (1), charlie (3), then the unnamed one (2);
      // they take the rows 1, 2, 3, 5 that held channels.
      {"sort by name", Op::SortName, 1, 200, {{5, 1}, {1, 2}, {3, 3}, {2, 5}}, {5, 1, 3, 1}, 1, 200},
      {"sort by name, rows 1..3", Op::SortName, 1, 3, {{1, 1}, {3, 2}, {2, 3}, {5, 5}}, {3, 5, 2, 0}, 1, 3},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    Config c = Sample();
    const auto result = RunOp(c, test.op, test.first, test.last);
    EXPECT_FALSE(result.Refused());
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.first, test.selectedFirst);
    EXPECT_EQ(result.last, test.selectedLast);
    std::map<int, std::string> expected = fixed;
    for (const auto& [old, now] : test.rowOf) expected[now] = "00000000" + std::to_string(old);
    EXPECT_EQ(c.Rows(), expected);
    EXPECT_EQ(RefsOf(c), test.refs);
  }
}

// Sorting by frequency orders by the receive frequency, ties keep their row
// order, and rows without a channel stay empty.
TEST(ChannelArrangement, SortByFrequencyKeepsTheEmptyRows) {
  Config c;
  c.Add(Channel(1, "043000000", "b"));
  c.Add(Channel(4, "014500000", "a"));
  c.Add(Channel(2, "043000000", "c"));
  c.Add(Channel(9, "014400000", "d"));
  const auto result = SortRows(c.list, c.Refs(), 1, 200, ChannelSortKey::ReceiveFrequency);
  EXPECT_TRUE(result.changed);
  std::map<int, std::string> names;
  for (int i = 0; i < c.list.count; ++i)
    names[c.list.records[static_cast<std::size_t>(i)].Number] =
        c.list.records[static_cast<std::size_t>(i)].Name.Text();
  EXPECT_EQ(names, (std::map<int, std::string>{{1, "d"}, {2, "a"}, {4, "b"}, {9, "c"}}));
  // Sorted again, nothing changes.
  EXPECT_FALSE(SortRows(c.list, c.Refs(), 1, 200, ChannelSortKey::ReceiveFrequency).changed);
}

// A reference to a deleted channel is repaired as the channel editor repairs
// it: the priority and alarm channels go to the last listed memory channel,
// the options' channel to the lowest channel in use. "None" stays none.
TEST(ChannelArrangement, ReferencesToDeletedChannelsAreRepaired) {
  Config c = Sample();
  c.scan.PriorityChannel1 = 0;
  c.scan.PriorityChannel2 = 1;
  c.alert.AlarmChannel = 1;
  c.options.OptionChannel = 0;
  DeleteRows(c.list, c.Refs(), 1, 1);
  // Left: rows 1 (was 2), 2 (was 3), 4 (was 5); in list order the last
  // memory channel is the former row 2, now row 1.
  EXPECT_EQ(RefsOf(c), (References{0, 1, 1, 0}));

  Config all = Sample();
  all.options.OptionChannel = 4;  // Number 5
  DeleteRows(all.list, all.Refs(), 1, 200);
  EXPECT_EQ(RefsOf(all), (References{0, 0, 0, kSlotPA}));  // PA is the lowest channel in use left
}

TEST(ChannelArrangement, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    Op op;
    int first, last;
    bool lastRowUsed;
    ArrangeRefusal refusal;
  };
  const std::vector<Case> cases = {
      {"insert with the last row used", Op::Insert, 1, 1, true, ArrangeRefusal::LastRowUsed},
      {"insert 2 with the last row used", Op::Insert, 150, 151, true, ArrangeRefusal::LastRowUsed},
      {"insert on PA", Op::Insert, 201, 201, false, ArrangeRefusal::FixedRows},
      {"delete PB", Op::Delete, 202, 202, false, ArrangeRefusal::FixedRows},
      {"delete 199..PA", Op::Delete, 200, 201, false, ArrangeRefusal::FixedRows},
      {"move VFO up", Op::Up, 203, 203, false, ArrangeRefusal::FixedRows},
      {"move the first row up", Op::Up, 1, 3, false, ArrangeRefusal::AtTop},
      {"move the last row down", Op::Down, 200, 200, true, ArrangeRefusal::AtBottom},
      {"move PA down", Op::Down, 201, 201, false, ArrangeRefusal::FixedRows},
      {"sort with PB", Op::SortName, 1, 202, false, ArrangeRefusal::FixedRows},
      {"no rows", Op::Delete, 0, 0, false, ArrangeRefusal::FixedRows},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    Config c = Sample(test.lastRowUsed);
    const Config before = c;
    const auto result = RunOp(c, test.op, test.first, test.last);
    EXPECT_EQ(result.refusal, test.refusal);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(c.list, before.list);
    EXPECT_EQ(RefsOf(c), RefsOf(before));
  }
  // The last row used but empty rows to spare is no reason to refuse a delete.
  Config c = Sample(true);
  EXPECT_FALSE(DeleteRows(c.list, c.Refs(), 4, 4).Refused());
}

// The image a write sends.
RadioImage Written(AppState state) {
  ScriptedPrompt prompt;
  ClearRadioImage(state.image);
  EncodeAllRegions(state, prompt);
  return state.image;
}

// On configurations read from random images (channels anywhere, in any list
// order, references anywhere), an arrangement and its inverse give the
// records back entry for entry and the image byte for byte; the rows PA, PB
// and VFO never change.
TEST(ChannelArrangement, InversesGiveEveryByteBack) {
  std::mt19937 rng(20261213);
  std::uniform_int_distribution<int> row(1, 200), size(1, 4);
  for (int round = 0; round < 60; ++round) {
    AppState state;
    state.image = testing::RandomImage(rng);
    DecodeAllRegions(state);
    // References to channels that exist (or none), as the editors keep them.
    const auto listedOrNone = [&](int pick) {
      return ChannelExists(state.channels, pick) && pick <= 200 ? pick : 0;
    };
    state.config.Scan->PriorityChannel1 = static_cast<std::uint8_t>(listedOrNone(row(rng)));
    state.config.Scan->PriorityChannel2 = static_cast<std::uint8_t>(listedOrNone(row(rng)));
    state.config.Alert->AlarmChannel = static_cast<std::uint8_t>(listedOrNone(row(rng)));
    const int optionChannel = listedOrNone(row(rng));
    state.config.Options->OptionChannel = static_cast<std::int16_t>(optionChannel > 0 ? optionChannel - 1 : 0);
    const AppState original = state;
    const RadioImage image = Written(state);
    ChannelReferences refs{state.config.Options, state.config.Scan, state.config.Alert};

    const int first = row(rng);
    const int last = std::min(200, first + size(rng) - 1);
    const auto check = [&](const char* what) {
      SCOPED_TRACE(std::string(what) + " rows " + std::to_string(first) + ".." + std::to_string(last));
      EXPECT_EQ(state.channels, original.channels);
      EXPECT_EQ(state.config, original.config);
      EXPECT_TRUE(Written(state) == image);
    };
    // Up then down (and down then up) of the same rows.
    if (!MoveRowsUp(state.channels, refs, first, last).Refused()) {
      for (int special : {kSlotPA + 1, kSlotPB + 1, kSlotVFO + 1}) {
        const int before = FindChannelIndex(original.channels, special);
        const int after = FindChannelIndex(state.channels, special);
        ASSERT_EQ(before < 0, after < 0);
        if (before >= 0) {
          EXPECT_EQ(state.channels.records[static_cast<std::size_t>(after)],
                    original.channels.records[static_cast<std::size_t>(before)]);
        }
      }
      MoveRowsDown(state.channels, refs, first - 1, last - 1);
    }
    check("up, down");
    if (!MoveRowsDown(state.channels, refs, first, last).Refused())
      MoveRowsUp(state.channels, refs, first + 1, last + 1);
    check("down, up");
    // Insert empty rows, then delete them.
    const int count = last - first + 1;
    if (!InsertEmptyRows(state.channels, refs, first, count).Refused())
      DeleteRows(state.channels, refs, first, last);
    check("insert, delete");
  }
}

}  // namespace
}  // namespace tolvaro
