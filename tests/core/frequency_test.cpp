#include "core/frequency.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>


namespace tolvaro {
namespace {

constexpr std::string_view kWarning = "out of band";

TEST(Frequency, FreqTextToStored) {
  struct Case {
    std::string_view text, stored;
  };
  for (const auto& c : {
           Case{"", ""},
           Case{"145.025", "014502500"},
           Case{"433.0125", "043301250"},
           Case{"145.00625", "014500625"},
           Case{"145.02500", "014502500"},
           Case{"145", "014500000"},
           Case{"5", "000500000"},
           // Integer text of four or more characters is whole MHz as well,
           // so the result stays nine digits long.
           Case{"0145", "014500000"},
           Case{"4450", "445000000"},
           Case{"9999.99999", "999999999"},
           // Values nine digits cannot hold, and text that is not a number,
           // are refused like empty input.
           Case{"10000", ""},
           Case{"-1.5", ""},
           Case{"abc", ""},
           Case{"14a.025", ""},
       })
    EXPECT_EQ(FreqTextToStored(c.text), c.stored) << c.text;
}

TEST(Frequency, StoredToDisplayTexts) {
  struct Case {
    std::string stored;
    std::string text;
  };
  for (const Case& c : {Case{"014502500", "145.02500"}, Case{"123456789", "1234.56789"},
                        Case{"000000000", "000.00000"}, Case{"FFFFFFFFF", ""}, Case{"", ""},
                        Case{std::string("0145025\0 ", 9), "145.02500"}}) {
    const auto shown = StoredToFreqText(c.stored, 400);
    EXPECT_EQ(shown.text, c.text) << c.stored;
    EXPECT_EQ(shown.problem, "") << c.stored;
  }
  for (const Case& c : {Case{"000060000", "0.60000"}, Case{"001000000", "10.00000"}, Case{"FFFFFFFFF", "0.00000"},
                        Case{"", "0.00000"}}) {
    const auto shown = StoredToOffsetText(c.stored);
    EXPECT_EQ(shown.text, c.text) << c.stored;
    EXPECT_EQ(shown.problem, "") << c.stored;
  }

  // Text that is not digits: a substitute, and the fixed English problem for
  // the caller to show.
  EXPECT_EQ(StoredToFreqText("01450250A", 433.5).text, "433.5");
  EXPECT_EQ(StoredToFreqText("145.025", 400).text, "400");
  EXPECT_EQ(StoredToOffsetText("0000600x0").text, "0.00000");
  for (const auto& shown : {StoredToFreqText("01450250A", 433.5), StoredToFreqText("145.025", 400),
                            StoredToOffsetText("0000600x0")})
    EXPECT_EQ(shown.problem, "Not IsNumeric");
}

TEST(Frequency, ImageToDigits) {
  struct Case {
    std::array<std::uint8_t, 4> bytes;
    std::string_view rx, tx;
  };
  for (const auto& c : {
           Case{{0x01, 0x45, 0x02, 0x50}, "014502500", "014502500"},
           Case{{0x01, 0x45, 0x00, 0x62}, "014500625", "014500625"},
           Case{{0x01, 0x18, 0x00, 0x83}, "011800833", "011800833"},
           Case{{0x01, 0x18, 0x01, 0x66}, "011801666", "011801666"},
           Case{{0x01, 0x45, 0x01, 0x87}, "014501875", "014501875"},
           Case{{0x00, 0x06, 0x00, 0x00}, "000600000", "000600000"},
           // Not BCD: an empty slot for a receive frequency, no offset for an offset.
           Case{{0xFF, 0xFF, 0xFF, 0xFF}, "FFFFFFFFF", "000000000"},
           Case{{0x01, 0x1A, 0x02, 0x50}, "FFFFFFFFF", "000000000"},
           // Reads like a number in exponent form ("01E01000"); still not a frequency.
           Case{{0x01, 0xE0, 0x10, 0x00}, "FFFFFFFFF", "000000000"},
       }) {
    EXPECT_EQ(RxImageToDigits(c.bytes), c.rx);
    EXPECT_EQ(TxImageToDigits(c.bytes), c.tx);
  }
}

TEST(Frequency, DigitsToImage) {
  struct Case {
    std::string_view digits;
    bool receive;
    std::array<std::uint8_t, 4> bytes;
  };
  for (const auto& c : {
           Case{"014502500", true, {0x01, 0x45, 0x02, 0x50}},
           Case{"014500625", false, {0x01, 0x45, 0x00, 0x62}},
           Case{"0145", true, {0x01, 0x45, 0x00, 0x00}},  // padded with "0"
           Case{"", true, {0xFF, 0xFF, 0xFF, 0xFF}},
           Case{std::string_view("\0        ", 9), true, {0xFF, 0xFF, 0xFF, 0xFF}},
           Case{"FFFFFFFFF", true, {0xFF, 0xFF, 0xFF, 0xFF}},
           Case{"", false, {0x00, 0x00, 0x00, 0x00}},
       }) {
    std::array<std::uint8_t, 4> out{0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_TRUE(DigitsToImage(c.digits, c.receive, out)) << c.digits;
    EXPECT_EQ(out, c.bytes) << c.digits;
  }
  // A pair that is not hexadecimal fails and leaves the bytes alone.
  for (std::string_view bad : {"01X502500", "0145 2500", "-14502500"}) {
    std::array<std::uint8_t, 4> out{0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_FALSE(DigitsToImage(bad, true, out)) << bad;
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0xAA, 0xAA, 0xAA, 0xAA}));
  }
}

// Every frequency on the 6.25 kHz, 2.5 kHz and 8.33 kHz rasters survives the
// image's missing 10 Hz digit.
TEST(Frequency, RasterFrequenciesSurviveTheImage) {
  const long base = 13600000;  // 136 MHz in 10 Hz units
  std::vector<long> values;
  for (long k = 0; k < 4000; ++k) {
    values.push_back(base + 625 * k);
    values.push_back(base + 250 * k);
    values.push_back(base + 2500 * (k / 3) + std::array{0L, 833L, 1666L}[k % 3]);
  }
  for (long v : values) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09ld", v);
    std::array<std::uint8_t, 4> bytes{};
    ASSERT_TRUE(DigitsToImage(digits, true, bytes));
    ASSERT_EQ(RxImageToDigits(bytes), digits);
  }
}

TEST(Frequency, Snap) {
  const BandLimits vhf{136, 173.9975, 136, 173.9975};
  const BandLimits uhf{400, 489.995, 400, 489.995};
  struct Case {
    const BandLimits& limits;
    int band;
    double in, out;
  };
  for (const auto& c : {
           Case{vhf, 3, 145.0260, 145.0250},   // down to the 2.5 kHz raster
           Case{vhf, 3, 145.00625, 145.00625},  // 6.25 kHz raster kept
           Case{vhf, 3, 136.00833, 136.00833},  // 8.33 kHz raster kept
           Case{vhf, 3, 136.01666, 136.01666},
           Case{vhf, 3, 136.02499, 136.0250},   // 8.33 kHz value cut to 10 Hz, completed
           Case{vhf, 3, 136.0225, 136.0225},    // already on the 2.5 kHz raster: unchanged
           Case{vhf, 3, 145.1475, 145.1475},
           Case{uhf, 49, 400.0225, 400.0200},   // 5 kHz raster: down
           Case{uhf, 49, 400.0249, 400.0200},
           Case{uhf, 49, 445.0030, 445.0000},
           Case{uhf, 49, 446.00625, 446.00625},
       }) {
    EXPECT_DOUBLE_EQ(SnapRxFreq(c.in, c.limits, c.band), c.out) << c.in << " band " << c.band;
  }
  // The transmit raster counts from the transmit band's low edge.
  const BandLimits split{136, 173.9975, 144.001, 145.9975};
  EXPECT_DOUBLE_EQ(SnapTxFreq(145.0014, split, 2), 145.001);
  EXPECT_DOUBLE_EQ(SnapRxFreq(145.0014, split, 2), 145.000);
}

// The checks fit a value into the band and name what they moved in their
// result; they tell no one.
TEST(Frequency, RangeChecks) {
  const BandLimits limits{136, 173.9975, 144, 145.9975};
  const BandCheck band{limits, 2, std::string(kWarning), "RX: warning", "TX: warning"};
  struct Case {
    double in;
    bool receive;
    double out;
    std::string_view problem;
  };
  for (const auto& c : {
           Case{150.0014, true, 150.0, ""},
           Case{145.0, false, 145.0, ""},
           Case{135.9, true, 136, "RX: warning"},
           Case{174.0, true, 173.9975, "RX: warning"},  // the limit itself, not snapped
           Case{143.9, false, 144, "TX: warning"},
           Case{146.0, false, 145.9975, "TX: warning"},
       }) {
    const FittedFreq fitted = c.receive ? CheckRxFreq(c.in, band) : CheckTxFreq(c.in, band);
    EXPECT_DOUBLE_EQ(fitted.mhz, c.out) << c.in;
    EXPECT_EQ(fitted.problem, c.problem) << c.in;
  }

  struct TextCase {
    std::string_view in;
    bool receive;
    std::string_view text, problem;
  };
  for (const auto& c : {
           TextCase{"145.0263", true, "145.02500", ""},
           TextCase{"145", false, "145.00000", ""},
           TextCase{"abc", true, "136.00000", "RX: warning"},
           TextCase{"", false, "144.00000", "TX: warning"},
           TextCase{"99", true, "136.00000", "RX: warning"},
       }) {
    const FreqText checked = c.receive ? CheckedRxText(c.in, band) : CheckedTxText(c.in, band);
    EXPECT_EQ(checked.text, c.text) << c.in;
    EXPECT_EQ(checked.problem, c.problem) << c.in;
  }

  // Without its own texts a warning is the common one.
  const BandCheck common{limits, 2, std::string(kWarning)};
  EXPECT_EQ(CheckRxFreq(100, common).problem, kWarning);
  EXPECT_EQ(CheckedTxText("x", common).problem, kWarning);
}

TEST(Frequency, NormalizeOffset) {
  const BandLimits limits{400, 489.995, 400, 489.995};
  const BandCheck band{limits, 49, std::string(kWarning)};
  struct Case {
    std::string_view offset, rx;
    int direction;
    std::string_view result;
    bool warns;
  };
  for (const auto& c : {
           Case{"005.00000", "445.00000", 2, "005.00000", false},
           Case{"5", "445.00000", 1, "005.00000", false},
           Case{"0.6", "445.025", 0, "000.60000", false},
           Case{"000.00260", "445.00000", 2, "000.00000", false},  // tx snapped back to rx
           Case{"5", "488.00000", 2, "001.99500", true},           // tx held at the band top
           Case{"5", "402.00000", 1, "002.00000", true},           // tx held at the band bottom
           Case{"abc", "445.00000", 2, "000.00000", false},
           Case{"5", "", 2, "000.00000", false},
       }) {
    const FreqText normalized = NormalizeOffset(c.offset, c.rx, c.direction, band);
    EXPECT_EQ(normalized.text, c.result) << c.offset << " " << c.rx;
    EXPECT_EQ(normalized.problem, c.warns ? kWarning : "") << c.offset << " " << c.rx;
  }
}

}  // namespace
}  // namespace tolvaro
