/*
 * Tests for the fixed CTCSS tone and DCS code tables and the grid-text helpers, including how
 * out-of-range indices, codes and bandwidth values map back to a first or fixed entry.
 */
#include "core/value_tables.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

TEST(ValueTables, CtcssTones) {
  EXPECT_EQ(CtcssToneText(0), "62.5");
  EXPECT_EQ(CtcssToneText(kDefaultCtcssIndex), "127.3");
  EXPECT_EQ(CtcssToneText(50), "254.1");
  // Outside the table, as the drop-down lists show it: the first tone.
  for (int index : {51, 52, 255, -1}) EXPECT_EQ(CtcssToneText(index), "62.5") << index;
  const auto list = CtcssToneList();
  // The table holds 51 tones, indices 0 to 50, so 51 is the first index outside it.
  ASSERT_EQ(list.size(), 51U);
  EXPECT_EQ(list[13], "100.0");
}

TEST(ValueTables, DcsCodes) {
  struct Case {
    int value;
    std::string_view code;
  };
  // The text is the value written in octal with three digits: 19 is 023, 492 is 754 and 511 is
  // 777; values outside 0 to 511 show as "000".
  for (const auto& c : {Case{0, "000"}, Case{19, "023"}, Case{492, "754"}, Case{511, "777"},
                        Case{512, "000"}, Case{-1, "000"}})
    EXPECT_EQ(DcsCodeText(c.value), c.code) << c.value;

  const auto list = DcsCodeList();
  const auto listN = DcsCodeListN();
  // Both lists have one entry per value from 0 to 511, in value order, so list[8] is octal 010.
  ASSERT_EQ(list.size(), 512U);
  ASSERT_EQ(listN.size(), 512U);
  EXPECT_EQ(list[8], "010");
  EXPECT_EQ(listN[19], "023N");
  // Looking up the text in the plain list turns it back into the stored value.
  EXPECT_EQ(ComboIndexOf(list, "754", 0), 492);

  EXPECT_EQ(DcsDisplayText(19, false), "D023N");
  EXPECT_EQ(DcsDisplayText(492, true), "D754I");
  EXPECT_EQ(DcsDisplayText(600, false), "D000N");
}

TEST(ValueTables, GridTexts) {
  // Codes 0 and 2 keep their own index, 3 and 7 map to 1, and a negative code maps to 0.
  EXPECT_EQ(GridBandwidthIndex(static_cast<ChannelBandwidth>(0)), 0);
  EXPECT_EQ(GridBandwidthIndex(static_cast<ChannelBandwidth>(2)), 2);
  EXPECT_EQ(GridBandwidthIndex(static_cast<ChannelBandwidth>(3)), 1);  // the unused code shows as 20K
  EXPECT_EQ(GridBandwidthIndex(static_cast<ChannelBandwidth>(7)), 1);
  EXPECT_EQ(GridBandwidthIndex(static_cast<ChannelBandwidth>(-1)), 0);
  EXPECT_EQ(kBandwidthTexts[static_cast<std::size_t>(GridBandwidthIndex(static_cast<ChannelBandwidth>(3)))], "20K");

  // Type 1 shows the DTMF memory one-based (2 gives M3, 15 gives M16), types 2 and 3 print their
  // number unchanged, and type 0 or an unknown type gives the none text passed in.
  EXPECT_EQ(OptionalSignalGridText(0, 0, 0, 0, "None"), "None");
  EXPECT_EQ(OptionalSignalGridText(1, 2, 0, 0, "None"), "DTMF M3");
  EXPECT_EQ(OptionalSignalGridText(1, 15, 0, 0, "None"), "DTMF M16");
  EXPECT_EQ(OptionalSignalGridText(2, 0, 7, 0, "None"), "2tone 7");
  EXPECT_EQ(OptionalSignalGridText(3, 0, 0, 42, "None"), "5tone 42");
  EXPECT_EQ(OptionalSignalGridText(9, 0, 0, 0, "None"), "None");
}

}  // namespace
}  // namespace tolvaro
