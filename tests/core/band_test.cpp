/*
 * Tests the band code tables: the text for each code, with codes outside the table taking code
 * 48's text, and the model name chosen from a name string and a code. It also covers the 32-entry
 * band list with its position-to-code mapping, the parsing of Rx and Tx limits out of a band text,
 * and BandState adopting the band the radio reports.
 */
#include "core/band.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

TEST(Band, TextsAndModelNames) {
  EXPECT_EQ(BandText(48), "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)");
  EXPECT_EQ(BandText(100), BandText(48));
  EXPECT_EQ(BandText(-1), BandText(48));
  EXPECT_EQ(BandText(36), "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)");
  EXPECT_EQ(ModelName("ZT-914", 48), "KELVO VZ-31 (VHF)");
  EXPECT_EQ(ModelName("ZT-914", 49), "KELVO VZ-47 (UHF)");
  EXPECT_EQ(ModelName("ZT-914", 55), "KELVO VZ-47 (UHF)");
  // A name other than ZT-914 is used as given, trimmed of surrounding spaces, whatever the code.
  EXPECT_EQ(ModelName("  AB-1 ", 49), "AB-1");
  const auto list = BandList();
  ASSERT_EQ(list.size(), 32u);
  EXPECT_EQ(list[24], BandText(48));
  EXPECT_EQ(list[25], BandText(49));
  // Code 0x35 (53) sits at list position 29. Code 8 has no position, so the result is -1.
  EXPECT_EQ(BandListPosition(0x35), 29);
  EXPECT_EQ(BandCodeAtPosition(29), 0x35);
  EXPECT_EQ(BandListPosition(8), -1);
}

TEST(Band, ParseLimits) {
  struct Case {
    int code;
    BandLimits expected;
  };
  for (const auto& c : {Case{5, {136, 173.9975, 144, 147.9975}}, Case{16, {245, 245.9875, 245, 245.9875}},
                        Case{49, {400, 489.995, 400, 489.995}}}) {
    BandLimits l{};
    ASSERT_TRUE(ParseBandLimits(BandText(c.code), l));
    EXPECT_EQ(l, c.expected) << c.code;
  }
  BandLimits unchanged{1, 2, 3, 4};
  EXPECT_FALSE(ParseBandLimits("no band here", unchanged));
  // An Rx part without a Tx part does not parse. Every failed parse leaves the limits as they
  // were.
  EXPECT_FALSE(ParseBandLimits("Rx(1 - 2 MHz)", unchanged));
  EXPECT_EQ(unchanged, (BandLimits{1, 2, 3, 4}));
}

TEST(Band, AdoptRadioBand) {
  BandState band;
  band.RadioBandCode = 3;
  band.RadioBandText = BandText(3);
  band.AdoptRadioBand();
  EXPECT_EQ(band.DataBandCode, 3);
  EXPECT_EQ(band.Limits.RxLow, 136);
  EXPECT_EQ(band.Limits.TxHigh, 173.9975);
  // The displayed model name follows the adopted band.
  EXPECT_EQ(band.ModelDisplayName(), "KELVO VZ-31 (VHF)");
  band.SetDataBand(50);
  EXPECT_EQ(band.ModelDisplayName(), "KELVO VZ-47 (UHF)");
  EXPECT_EQ(RasterStep(3), 250);
  EXPECT_EQ(RasterStep(49), 500);
  EXPECT_EQ(RasterStep(1), 500);
}

}  // namespace
}  // namespace tolvaro
