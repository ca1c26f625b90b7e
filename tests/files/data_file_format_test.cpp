/*
 * Tests the data file and the channel file formats. A channel file's name follows from the data
 * file's. The data file is one fixed-size record that carries the band code and the channel count.
 * Random fixture bytes parse and serialize back unchanged. Files of the wrong size, count or
 * numbering are refused without changing the outputs passed in.
 */
#include "files/data_file_format.h"

#include <gtest/gtest.h>

#include "files/default_data.h"
#include "files/file_fixtures.h"

namespace tolvaro {
namespace {

using testing::RandomChannelFile;
using testing::RandomDataFile;

// ".dat" in any letter case and ".bin" are replaced by ".fre". Other suffixes such as ".da" or
// ".data" are kept and ".fre" is appended. A dot in a folder name is no extension.
TEST(DataFileFormat, ChannelFileName) {
  struct Case {
    const char* data;
    const char* channels;
  };
  for (const auto& c : {Case{"x.dat", "x.fre"}, Case{"/home/u/radio.dat", "/home/u/radio.fre"},
                        Case{"RADIO.DAT", "RADIO.fre"}, Case{"x.bin", "x.fre"}, Case{"radio", "radio.fre"},
                        Case{"ab", "ab.fre"}, Case{"radio.da", "radio.da.fre"}, Case{"radio.data", "radio.data.fre"},
                        Case{"/home/u.d/radio", "/home/u.d/radio.fre"}, Case{".dat", ".fre"}}) {
    EXPECT_EQ(ChannelFileName(c.data), c.channels) << c.data;
  }
}

TEST(DataFileFormat, DefaultConfigurationIsOneRecordWithItsCountAndBand) {
  ConfigRecord config;
  SetDefaultData(config);
  // The band code is stored low byte first: 0x0123 gives byte 0 = 0x23 and byte 1 = 0x01.
  config.DataBandCode = 0x0123;
  const auto bytes = DataFileBytes(config, 203);
  ASSERT_EQ(bytes.size(), kDataFileSize);
  EXPECT_EQ(bytes[0], 0x23);
  EXPECT_EQ(bytes[1], 0x01);
  // The count 203 sits at offset 6791, low byte first, so byte 6792 holds its high byte 0.
  EXPECT_EQ(bytes[6791], 203);
  EXPECT_EQ(bytes[6792], 0);
}

// Arbitrary bytes read as a data file and written again come back byte for
// byte: every member is read and written at its place with its width.
TEST(DataFileFormat, DataFileBytesRoundTrip) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // Taking the value modulo 204 keeps the count in the accepted range 0..203; seed 20 gives 200.
    const auto count = static_cast<std::int16_t>(seed * 10 % 204);
    const auto bytes = RandomDataFile(static_cast<std::int16_t>(seed), count, seed);
    ConfigRecord config;
    std::int16_t parsedCount = -1;
    ASSERT_TRUE(ParseDataFile(bytes, config, parsedCount)) << seed;
    EXPECT_EQ(parsedCount, count);
    EXPECT_EQ(DataFileBytes(config, parsedCount), bytes) << seed;
  }
}

TEST(DataFileFormat, DataFileOfWrongSizeOrCountIsRefused) {
  const auto good = RandomDataFile(49, 5, 7);
  ConfigRecord config;
  SetDefaultData(config);
  const ConfigRecord before = config;
  std::int16_t count = 42;
  // Every truncation, from empty up to one byte short, is refused.
  for (std::size_t n = 0; n < good.size(); ++n) {
    ASSERT_FALSE(ParseDataFile(std::span(good).first(n), config, count)) << n;
  }
  auto longer = good;
  longer.push_back(0);
  EXPECT_FALSE(ParseDataFile(longer, config, count));
  // Counts below 0 or above 203 are refused even when the size is right.
  for (std::int16_t bad : {-1, 204, 0x7FFF}) {
    EXPECT_FALSE(ParseDataFile(RandomDataFile(49, bad, 7), config, count)) << bad;
  }
  // Refused parses leave both config and count as they were before.
  EXPECT_EQ(config, before);
  EXPECT_EQ(count, 42);
  EXPECT_TRUE(ParseDataFile(RandomDataFile(49, 203, 7), config, count));
  EXPECT_EQ(count, 203);
}

TEST(DataFileFormat, ChannelFileBytesRoundTrip) {
  const auto bytes = RandomChannelFile(kSlotCount, 3);
  ChannelList list;
  ASSERT_TRUE(ParseChannelFile(bytes, kSlotCount, list));
  EXPECT_EQ(list.count, kSlotCount);
  EXPECT_EQ(ChannelFileBytes(list), bytes);

  // Records behind the count (left by a longer earlier file) are not read.
  ChannelList fewer;
  ASSERT_TRUE(ParseChannelFile(bytes, 2, fewer));
  EXPECT_EQ(fewer.count, 2);
  // Each channel record is 108 bytes, so two records are the first 216 bytes.
  EXPECT_EQ(ChannelFileBytes(fewer), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 216));
}

TEST(DataFileFormat, ChannelRecordTextsAreWrittenAsTheirExactBytes) {
  ChannelList list;
  list.count = 1;
  MakeDefaultChannelList(list, BandState{}.Limits);
  ChannelRecord named = list.records[0];
  named.Name = FixedText<7>::From("AB");
  list.records[1] = named;
  list.count = 2;
  const auto bytes = ChannelFileBytes(list);
  ASSERT_EQ(bytes.size(), 2 * kChannelFileRecordSize);
  // The default "VFO" name is one NUL and six spaces; "AB" is padded with spaces.
  const std::vector<std::uint8_t> vfoName(bytes.begin() + 24, bytes.begin() + 31);
  // A name is bytes 24..30 of its record, and the second record starts at byte 108.
  const std::vector<std::uint8_t> abName(bytes.begin() + 108 + 24, bytes.begin() + 108 + 31);
  EXPECT_EQ(vfoName, (std::vector<std::uint8_t>{0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}));
  EXPECT_EQ(abName, (std::vector<std::uint8_t>{0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20}));
}

TEST(DataFileFormat, ChannelFileThatIsShortOrBadlyNumberedIsRefused) {
  const auto good = RandomChannelFile(3, 11);
  ChannelList list;
  list.count = 9;
  for (std::size_t n = 0; n < good.size(); ++n) {
    ASSERT_FALSE(ParseChannelFile(std::span(good).first(n), 3, list)) << n;
  }
  struct Case {
    std::uint8_t lo, hi;
    const char* why;
  };
  // Each case overwrites the third record's Number, stored low byte first, and every one of these
  // values is refused.
  for (const auto& c : {Case{0, 0, "Number 0"}, Case{204, 0, "Number 204"}, Case{0xFF, 0xFF, "Number -1"},
                        Case{1, 0, "Number repeats the first record's"}}) {
    auto bad = good;
    bad[2 * kChannelFileRecordSize] = c.lo;
    bad[2 * kChannelFileRecordSize + 1] = c.hi;
    EXPECT_FALSE(ParseChannelFile(bad, 3, list)) << c.why;
  }
  // Asking for 204 records from a three-record file is refused, and the list keeps its count.
  EXPECT_FALSE(ParseChannelFile(good, 204, list));
  EXPECT_EQ(list.count, 9);
  // An empty file with count 0 is accepted and empties the list.
  EXPECT_TRUE(ParseChannelFile({}, 0, list));
  EXPECT_EQ(list.count, 0);
}

}  // namespace
}  // namespace tolvaro
