#include "signalling/signal_references.h"

#include <gtest/gtest.h>

#include "core/alert_settings.h"

namespace tolvaro {
namespace {

ChannelRecord Channel(int number, int signal, int twoTone, int fiveTone) {
  ChannelRecord ch;
  ch.Number = static_cast<std::int16_t>(number);
  ch.InUse = ChannelUse::Defined;
  ch.OptionalSignal = static_cast<OptionalSignalling>(signal);
  ch.TwoToneCode = static_cast<std::int16_t>(twoTone);
  ch.FiveToneCode = static_cast<std::int16_t>(fiveTone);
  return ch;
}

TEST(SignalReferences, ChannelsPointAtEntriesInUse) {
  TwoToneSettings twoTone;  // entry 0 in use
  twoTone.Entry[0].Free = true;
  twoTone.Entry[4].Free = false;
  twoTone.Entry[9].Free = false;
  FiveToneSettings fiveTone;
  fiveTone.Entry[30].Free = false;

  ChannelList list;
  list.records[0] = Channel(1, 2, 9, 77);   // 2-Tone entry in use: kept
  list.records[1] = Channel(2, 2, 5, 77);   // free 2-Tone entry: lowest in use
  list.records[2] = Channel(3, 3, 20, 5);   // free 5-Tone entry: lowest in use
  list.records[3] = Channel(4, 1, 20, 50);  // DTMF: neither code touched
  list.records[4] = Channel(5, 2, 20, 50);  // beyond count: not a listed channel
  list.count = 4;
  RepairSignalReferences(list, twoTone, fiveTone);

  EXPECT_EQ(list.records[0].TwoToneCode, 9);
  EXPECT_EQ(list.records[0].FiveToneCode, 77);
  EXPECT_EQ(list.records[1].TwoToneCode, 4);
  EXPECT_EQ(list.records[2].FiveToneCode, 30);
  EXPECT_EQ(list.records[2].TwoToneCode, 20);
  EXPECT_EQ(list.records[3].TwoToneCode, 20);
  EXPECT_EQ(list.records[3].FiveToneCode, 50);
  EXPECT_EQ(list.records[4].TwoToneCode, 20);

  // With no entry in use the reference falls to 0.
  RepairSignalReferences(list, TwoToneSettings{}, FiveToneSettings{});
  EXPECT_EQ(list.records[2].FiveToneCode, 0);
}

TEST(SignalReferences, AlertCodeFollowsTheFiveToneEntries) {
  FiveToneSettings fiveTone;
  fiveTone.Entry[12].Free = false;
  struct Case {
    std::uint8_t type, code, expected;
  };
  const Case cases[] = {
      {2, 12, 12},  // entry in use
      {2, 40, 12},  // free entry: lowest in use
      {1, 40, 40},  // DTMF memory: not a 5-Tone reference
      {0, 99, 99},
  };
  for (const auto& c : cases) {
    AlertSettings alert;
    alert.AlarmIdType = static_cast<AlarmIdKind>(c.type);
    alert.AlarmIdCode = c.code;
    RevalidateAlertCode(alert, fiveTone);
    EXPECT_EQ(alert.AlarmIdCode, c.expected) << int(c.type) << "/" << int(c.code);
  }
}

}  // namespace
}  // namespace tolvaro
