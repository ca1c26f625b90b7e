/*
 * Tests the sixteen-byte test data record's file round trip, the name of the file kept beside a
 * data file, and the text that switches test mode on. Each load or save takes a record and a name
 * string. On success the name becomes the path used. On any failure the record and the name are
 * both left as they were. The beside helpers derive the .ted path from the data file's path and
 * work on the saved copy of a TestDataState.
 */
#include "config/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "support/temp_dir.h"

namespace tolvaro {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Fills the record with 0xA0, 0xA1, 0xA2 and so on, one step per byte, so a shifted or cut-short
// read shows up as a wrong byte.
TestDataRecord Counting() {
  TestDataRecord r;
  std::iota(r.bytes.begin(), r.bytes.end(), std::uint8_t{0xA0});
  return r;
}

TEST(TestDataFile, SaveWritesSixteenBytesAndLoadReadsThemBack) {
  TempDir dir;
  const auto path = dir.File("adjust.ted");
  std::string last;
  ASSERT_TRUE(SaveTestDataFile(path, Counting(), last));
  EXPECT_EQ(last, path);
  const auto expected = Counting();
  EXPECT_EQ(ReadBytes(path), std::vector<std::uint8_t>(expected.bytes.begin(), expected.bytes.end()));

  TestDataRecord loaded;
  last.clear();
  ASSERT_TRUE(LoadTestDataFile(path, loaded, last));
  EXPECT_EQ(loaded, Counting());
  EXPECT_EQ(last, path);
}

TEST(TestDataFile, LoadReadsOnlyTheFirstSixteenBytesAndIgnoresBadFiles) {
  TempDir dir;
  const auto counting = Counting();
  std::vector<std::uint8_t> longer(counting.bytes.begin(), counting.bytes.end());
  // Three bytes past the sixteen must be ignored, while the 15-byte file below is one byte short
  // of a record.
  for (std::uint8_t extra : {1, 2, 3}) longer.push_back(extra);
  WriteBytes(dir.File("long.ted"), longer);
  WriteBytes(dir.File("short.ted"), std::vector<std::uint8_t>(15, 0x55));

  TestDataRecord r;
  std::string last = "before";
  ASSERT_TRUE(LoadTestDataFile(dir.File("long.ted"), r, last));
  EXPECT_EQ(r, Counting());

  // A short or missing file or a folder leaves record and name untouched
  // (a named pipe too: test_data_posix_test.cpp).
  last = "before";
  // dir.Path() is the folder itself, so a folder given as a file name is covered too.
  for (const auto& bad : {dir.File("short.ted"), dir.File("missing.ted"), dir.Path()}) {
    EXPECT_FALSE(LoadTestDataFile(bad, r, last)) << bad;
    EXPECT_EQ(r, Counting()) << bad;
    EXPECT_EQ(last, "before") << bad;
  }
}

TEST(TestDataFile, FailedSaveIsReportedAndKeepsTheName) {
  TempDir dir;
  std::string last = "before";
  EXPECT_FALSE(SaveTestDataFile(dir.File("no/such/folder/x.ted"), Counting(), last));
  EXPECT_EQ(last, "before");
}

TEST(TestDataFile, PathBesideADataFile) {
  struct Case {
    const char* data;
    const char* ted;
  };
  // The cases replace the last four characters with ".ted", whatever they are: "a.da" becomes
  // ".ted". A name of fewer than four characters, such as "dat" or the empty name, gives an empty
  // path.
  for (const auto& c : {Case{"radio.dat", "radio.ted"}, Case{"/a/b/x.dat", "/a/b/x.ted"},
                        Case{"a.da", ".ted"}, Case{"dat", ""}, Case{"", ""}}) {
    EXPECT_EQ(TestDataPathBeside(c.data), c.ted) << c.data;
  }
}

TEST(TestDataFile, BesideUsesTheSavedCopy) {
  TempDir dir;
  TestDataState state;
  state.saved = Counting();
  // Only state.saved is written, and LastTestDataFile becomes the .ted path.
  ASSERT_TRUE(SaveTestDataBeside(dir.File("radio.dat"), state));
  EXPECT_TRUE(std::filesystem::exists(dir.File("radio.ted")));
  EXPECT_EQ(state.LastTestDataFile, dir.File("radio.ted"));

  TestDataState other;
  ASSERT_TRUE(LoadTestDataBeside(dir.File("radio.dat"), other));
  EXPECT_EQ(other.saved, Counting());
  // Loading beside fills saved alone; live keeps its default record.
  EXPECT_EQ(other.live, TestDataRecord{});

  // Short paths write nothing and do not count as a failure.
  EXPECT_TRUE(SaveTestDataBeside("dat", state));
  EXPECT_FALSE(LoadTestDataBeside("dat", other));
}

TEST(TestModeSwitch, AccessText) {
  using namespace std::string_literals;
  struct Case {
    std::string content;
    bool on;
  };
  // The marker must be the exact, case-sensitive word at the very start. After it only spaces, a
  // NUL followed by anything, or one line ending (LF or CRLF) are accepted. Any further line, even
  // an empty one, turns the switch off.
  const Case cases[] = {
      {"TolvaroFactoryTest", true},
      {"TolvaroFactoryTest   ", true},
      {"TolvaroFactoryTest\0"s, true},
      {"TolvaroFactoryTest\0garbage\nmore"s, true},
      {"TolvaroFactoryTest\n", true},
      {"TolvaroFactoryTest  \r\n", true},
      {"TolvaroFactoryTest\nmore", false},
      {"TolvaroFactoryTest\n\n", false},
      {"TolvaroFactoryTestX", false},
      {" TolvaroFactoryTest", false},
      {"tolvarofactorytest", false},
      {"TolvaroFactory", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTestModeAccessText(c.content), c.on) << c.content;
}

TEST(TestModeSwitch, ReadsTheMarkerFileInTheSettingsFolder) {
  TempDir dir;
  // The empty folder has no TestData.ini, so the switch is off. Rewriting the file as the single
  // byte 'x' turns it off again, so each call reads the file anew.
  EXPECT_FALSE(LoadTestDataSwitch(dir.Path()));
  const std::string text = "TolvaroFactoryTest \n";
  WriteBytes(dir.File("TestData.ini"), std::vector<std::uint8_t>(text.begin(), text.end()));
  EXPECT_TRUE(LoadTestDataSwitch(dir.Path()));
  WriteBytes(dir.File("TestData.ini"), {'x'});
  EXPECT_FALSE(LoadTestDataSwitch(dir.Path()));
}

}  // namespace
}  // namespace tolvaro
