/*
 * Checks the frame builders and parsers of the link against byte sequences written out by hand.
 * Data frames are built, parsed, checksummed and rejected after single-byte damage or a wrong
 * length. Read requests, wake-up and end strings, and identity replies are checked field by field,
 * and the identity builder is round-tripped through its parser. Band codes are mapped through the
 * validity rule.
 */
#include "link/frames.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tolvaro::frame {
namespace {

// Frames written out by hand, so that the builder and the parser (which the
// simulated radio shares with the link) cannot agree on a wrong layout.
TEST(Frames, DataFrameLayoutAndChecksum) {
  Block data{};
  std::iota(data.begin(), data.end(), 0);
  // The expected frame has 22 bytes: 'W', the address high and low bytes, the length 0x10, the 16
  // data bytes, the checksum and the 0x06 trailer.
  const auto f = BuildDataFrame(0x1230, data);
  // 0x12 + 0x30 + 0x10 + (0 + 1 + ... + 15 = 0x78) = 0xCA
  const std::vector<std::uint8_t> expected = {'W', 0x12, 0x30, 0x10, 0, 1, 2,  3,  4,  5,    6,
                                              7,   8,    9,    10,   11, 12, 13, 14, 15, 0xCA, 0x06};
  EXPECT_EQ(std::vector<std::uint8_t>(f.begin(), f.end()), expected);

  Block high{};
  high.fill(0xFF);  // the sum wraps: 0x3F + 0xF0 + 0x10 + 16 x 0xFF = 0x112F
  // Only the low byte of the sum is kept as the checksum.
  EXPECT_EQ(Checksum(0x3FF0, high), 0x2F);

  const auto parsed = ParseDataFrame(f);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->address, 0x1230);
  EXPECT_EQ(parsed->data, data);
}

TEST(Frames, DamagedDataFramesAreRejected) {
  Block data{};
  data.fill(0x5A);
  const auto good = BuildDataFrame(0x0040, data);
  struct Case {
    const char* name;
    std::size_t index;
    std::uint8_t value;
  };
  // Each case changes one byte of the 22-byte frame. Changing data byte index 9 leaves the
  // checksum stale, so the frame must fail on its checksum.
  const Case cases[] = {{"command", 0, 'R'},  {"length", 3, 0x08}, {"data", 9, 0x5B},
                        {"checksum", 20, 0}, {"trailer", 21, 0x0A}};
  for (const auto& c : cases) {
    auto bad = good;
    bad[c.index] = c.value;
    EXPECT_FALSE(ParseDataFrame(bad)) << c.name;
  }
  // The first 21 bytes lack the trailer; the 23-byte copy below has one byte too many. Both must
  // be refused even though every byte that is present is correct.
  EXPECT_FALSE(ParseDataFrame(std::span(good).first(21)));
  std::vector<std::uint8_t> longer(good.begin(), good.end());
  longer.push_back(0x06);
  EXPECT_FALSE(ParseDataFrame(longer));
}

TEST(Frames, CommandBytes) {
  // A read request is 'R' (0x52), the address high and low bytes, and the block length 0x10.
  EXPECT_EQ(BuildReadRequest(0x3FF0), (std::array<std::uint8_t, 4>{0x52, 0x3F, 0xF0, 0x10}));
  EXPECT_EQ(std::string(kWakeUp.begin(), kWakeUp.end()), "PROGRAM");
  EXPECT_EQ(std::string(kFactoryWakeUp.begin(), kFactoryWakeUp.end()), "FALTORY");
  EXPECT_EQ(std::string(kEnd.begin(), kEnd.end()), "END");
}

TEST(Frames, IdentityReplyFields) {
  // The layout is 'I', the model in bytes 1 to 7 (ended by 0xFF), the band in byte 8, the version
  // in bytes 9 to 12, the features in byte 13, the state in byte 14 and the 0x06 trailer in byte
  // 15.
  const std::array<std::uint8_t, 16> reply = {'I', 'Z', 'T', '-', '9', 0xFF, 'X', 'X',  // model ends at FF
                                              0x27,                                     // band
                                              0x00, 'V', 0xFF, '1',                     // version skips 00 and FF
                                              0xE0, 0x02, 0x06};
  const auto id = ParseIdentityReply(reply);
  ASSERT_TRUE(id);
  EXPECT_EQ(id->model, "ZT-9");
  EXPECT_EQ(id->bandCode, 0x27);
  EXPECT_EQ(id->version, "V1");
  EXPECT_EQ(id->features, 0xE0);
  EXPECT_EQ(id->state, 0x02);

  auto wrongEnd = reply;
  wrongEnd[15] = 0x0A;
  EXPECT_FALSE(ParseIdentityReply(wrongEnd));
  auto wrongMark = reply;
  wrongMark[0] = 'J';
  EXPECT_FALSE(ParseIdentityReply(wrongMark));

  // The builder has to lay out the fields so that the parser reads the full six-character model
  // and the four-character version back.
  const auto built = BuildIdentityReply({"ZT-914", 0x31, "V100", 0x80, 0x01});
  const auto back = ParseIdentityReply(built);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->model, "ZT-914");
  EXPECT_EQ(back->version, "V100");
}

TEST(Frames, InvalidBandCodesStandFor0x30) {
  const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0x00, 0x00}, {0x07, 0x07}, {0x08, 0x30}, {0x17, 0x17},
                                                         {0x1F, 0x30}, {0x37, 0x37}, {0x38, 0x30}, {0x40, 0x30},
                                                         {0xFF, 0x30}};
  // The listed cases keep 0x00, 0x07, 0x17 and 0x37 and map 0x08, 0x1F, 0x38, 0x40 and 0xFF to
  // 0x30. The value is widened with int{in} so that a failure prints a number, not a character.
  for (const auto& [in, out] : cases) EXPECT_EQ(ValidRadioBandCode(in), out) << int{in};
}

}  // namespace
}  // namespace tolvaro::frame
