/*
 * Tests saving and opening a data file pair: the fixed-size data file and its companion channel
 * file, whose name comes from the data file's name, plus a ".ted" test-data file in test mode.
 * Each test builds an AppState, saves or writes raw bytes into a temporary folder, and opens or
 * loads the files again. A ScriptedPrompt collects every message the calls show. Failure cases
 * compare an Observable copy taken before the call, which shows that a refused open or save leaves
 * live data, saved data, file name and test data as they were. Factory and fallback loads are
 * checked for the band they keep and the channels they bring.
 */
#include "files/data_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "files/data_file_format.h"
#include "files/file_fixtures.h"
#include "files/snapshot.h"
#include "support/temp_dir.h"
#include "testing/scripted_prompt.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

using testing::FillRandomConfiguration;
using testing::RandomChannelFile;
using testing::RandomDataFile;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr auto kEnglish = LanguageIndex::English;

// What a failed load must leave exactly as it was.
struct Observable {
  // The records are held as the bytes they would be saved as, so any changed field in the
  // configuration or in either channel list makes the vectors differ.
  std::vector<std::uint8_t> live, saved, liveChannels, savedChannels;
  std::int16_t band;
  std::string fileName;
  bool untitled;
  TestDataState testData;

  // Serialises live and saved configurations and channel lists through the same writers the save
  // uses; the band is taken from the band state, not from the configuration.
  explicit Observable(const AppState& s)
      : live(DataFileBytes(s.config, s.channels.count)),
        saved(DataFileBytes(s.savedConfig, s.savedChannels.count)),
        liveChannels(ChannelFileBytes(s.channels)),
        savedChannels(ChannelFileBytes(s.savedChannels)),
        band(s.band.DataBandCode),
        fileName(s.file.DataFileName),
        untitled(s.file.FileIsUntitled),
        testData(s.testData) {}
  // Only the live and saved test-data records are compared; any other member of the test-data
  // state is left out.
  bool operator==(const Observable& o) const {
    return live == o.live && saved == o.saved && liveChannels == o.liveChannels &&
           savedChannels == o.savedChannels && band == o.band && fileName == o.fileName &&
           untitled == o.untitled && testData.live == o.testData.live && testData.saved == o.testData.saved;
  }
};

class DataFileTest : public ::testing::Test {
 protected:
  // A state that has been edited since its last (empty) snapshot.
  AppState Edited(std::int16_t band, std::int16_t count, std::uint32_t seed) {
    AppState s;
    FillRandomConfiguration(s, band, count, seed);
    return s;
  }
  TempDir dir;
  ScriptedPrompt prompt;
};

TEST_F(DataFileTest, SaveThenOpenGivesBackTheConfigurationByteForByte) {
  // Covers an empty list, one channel, a middling count and the largest count the data file
  // allows. The seed differs per count, so each round saves different data.
  for (std::int16_t count : {0, 1, 17, 203}) {
    AppState a = Edited(5, count, static_cast<std::uint32_t>(count) + 100);
    const auto path = dir.File("radio" + std::to_string(count) + ".dat");
    a.file.DataFileName = path;
    ASSERT_TRUE(IsDataModified(a));
    ASSERT_TRUE(SaveDataFile(a, prompt, kEnglish));
    EXPECT_FALSE(IsDataModified(a));
    EXPECT_FALSE(a.file.FileIsUntitled);
    EXPECT_EQ(std::filesystem::file_size(path), kDataFileSize);
    // With zero channels the channel file is still written, with a length of zero.
    EXPECT_EQ(std::filesystem::file_size(ChannelFileName(path)), count * kChannelFileRecordSize);

    AppState b;  // another band, another file name
    ASSERT_TRUE(OpenDataFile(b, path, prompt, kEnglish)) << count;
    EXPECT_EQ(b.band.DataBandCode, 5);
    EXPECT_EQ(b.band.DataBandText, BandText(5));
    // The limits are not stored in the file; they come from the band set by the open, so they show
    // the band code was applied.
    EXPECT_EQ(b.band.Limits.TxHigh, 147.9975);
    EXPECT_EQ(DataFileBytes(b.config, b.channels.count), DataFileBytes(a.config, a.channels.count));
    EXPECT_EQ(ChannelFileBytes(b.channels), ChannelFileBytes(a.channels));
    EXPECT_EQ(b.file.DataFileName, path);
    EXPECT_FALSE(b.file.FileIsUntitled);
    EXPECT_FALSE(IsDataModified(b));
  }
  // One prompt serves every round, so this checks that no round showed any message.
  EXPECT_TRUE(prompt.Messages().empty());
}

// Fifty records are written first and two afterwards; a channel file that were only overwritten in
// place would keep its old tail and come out longer than two records.
TEST_F(DataFileTest, SaveReplacesALongerChannelFile) {
  AppState s = Edited(49, 50, 1);
  s.file.DataFileName = dir.File("x.dat");
  ASSERT_TRUE(SaveDataFile(s, prompt, kEnglish));
  s.channels.count = 2;
  ASSERT_TRUE(SaveDataFile(s, prompt, kEnglish));
  EXPECT_EQ(std::filesystem::file_size(dir.File("x.fre")), 2 * kChannelFileRecordSize);
  AppState reopened;
  ASSERT_TRUE(OpenDataFile(reopened, dir.File("x.dat"), prompt, kEnglish));
  EXPECT_EQ(reopened.channels.count, 2);
}

TEST_F(DataFileTest, OpenFailuresShowFileErrorAndChangeNothing) {
  const auto dat = dir.File("bad.dat");
  const auto fre = dir.File("bad.fre");
  const auto goodData = RandomDataFile(3, 4, 9);
  const auto goodChannels = RandomChannelFile(4, 9);

  // Band 49 with seven channels is far from the band-3, four-channel files below, so any partial
  // read would show in the comparison.
  AppState s = Edited(49, 7, 2);
  s.file.DataFileName = dir.File("mine.dat");
  TakeSnapshot(s);
  // Flipping the lowest bit is sure to make the value differ from the snapshot just taken, so the
  // state is modified when each open is tried.
  s.config.DecodeTime ^= 1;  // an unsaved change that must survive
  const Observable before(s);

  // "file error." with the file and the reason as its details.
  auto expectRefused = [&](const std::string& why, const std::string& file, const std::string& reason) {
    // The prompt is cleared first, so the text check sees only this open's messages.
    prompt.Clear();
    EXPECT_FALSE(OpenDataFile(s, dat, prompt, kEnglish)) << why;
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error."}) << why;
    if (!prompt.Messages().empty()) {
      EXPECT_EQ(prompt.Messages()[0].details, file + "\n" + reason) << why;
    }
    EXPECT_TRUE(Observable(s) == before) << why;
  };

  // Nothing has been written yet, so bad.dat does not exist at all.
  expectRefused("missing data file", dat, "no such file");
  std::filesystem::create_directory(dat);
  expectRefused("a folder", dat, "not a regular file (a device, a pipe or a folder)");
  std::filesystem::remove(dat);
  // Only the first 120 bytes of a good data file are written, far short of the fixed size.
  WriteBytes(dat, std::vector<std::uint8_t>(goodData.begin(), goodData.begin() + 120));
  expectRefused("short data file", dat, "not a data file (8586 bytes expected, 120 found)");
  WriteBytes(fre, goodChannels);
  // Every shorter length. (Each length gets a new file: rewriting one file
  // in place makes the file system flush it every time, which is slow.)
  for (std::size_t n = 0; n < goodData.size(); ++n) {
    const auto cut = dir.File("cut" + std::to_string(n) + ".dat");
    WriteBytes(cut, std::vector<std::uint8_t>(goodData.begin(), goodData.begin() + static_cast<std::ptrdiff_t>(n)));
    ASSERT_FALSE(OpenDataFile(s, cut, prompt, kEnglish)) << "data file of " << n << " bytes";
    std::filesystem::remove(cut);
  }
  EXPECT_TRUE(Observable(s) == before);
  WriteBytes(dat, RandomDataFile(3, 204, 9));
  // The count is checked against 0..203; 204 is one past the top end and -3 lies below the bottom,
  // so both ends of the range are covered.
  expectRefused("channel count 204", dat, "not a data file (channel count 204, expected 0..203)");
  WriteBytes(dat, RandomDataFile(3, -3, 9));
  expectRefused("negative channel count", dat, "not a data file (channel count -3, expected 0..203)");

  // From here the data file is good with a count of four, so the remaining failures come from the
  // channel file, and its name is the one given in the details.
  WriteBytes(dat, goodData);
  std::filesystem::remove(fre);
  expectRefused("missing channel file", fre, "the channel file is missing");
  WriteBytes(fre, std::vector<std::uint8_t>(goodChannels.begin(), goodChannels.begin() + 300));
  // 300 bytes make two full records of 108 plus 84 bytes of a third.
  expectRefused("channel file cut inside a record", fre, "not a channel file (300 bytes, not a multiple of 108)");
  WriteBytes(fre, std::vector<std::uint8_t>(goodChannels.begin(), goodChannels.begin() + 2 * 108));
  // 216 bytes are exactly two whole records, so the length passes the multiple check and the count
  // check refuses the file.
  expectRefused("channel file of fewer records", fre, "the channel file holds 2 channel(s), the data file counts 4");
  auto twice = goodChannels;
  std::copy_n(twice.begin(), 2, twice.begin() + 108);  // the second record takes the first one's Number
  WriteBytes(fre, twice);
  // The expected number is rebuilt from the first record's first two bytes, low byte first; for
  // example, bytes 5 and 0 would give 5.
  expectRefused("a channel number twice", fre,
                "the channel file holds channel number " +
                    std::to_string(twice[0] | twice[1] << 8) + " outside 1..203 or twice");
  // A file its user may not read: data_file_posix_test.cpp.
  // In Chinese too.
  std::filesystem::remove(fre);
  prompt.Clear();
  // The same missing-channel-file case with Chinese chosen, which checks that the reason is
  // written in the chosen language.
  EXPECT_FALSE(OpenDataFile(s, dat, prompt, LanguageIndex::Chinese));
  ASSERT_EQ(prompt.Messages().size(), 1u);
  EXPECT_EQ(prompt.Messages()[0].details, fre + "\n信道文件不存在");
  std::filesystem::remove(dat);
  // With a good data file counting four records, every shorter channel file from 0 to 431 bytes is
  // refused. Either its length is not a multiple of 108 (300, for example) or it holds fewer than
  // four records (216, for example).
  for (std::size_t n = 0; n < goodChannels.size(); ++n) {
    // Each length gets its own pair of names, for the same reason as the data-file loop above.
    const auto base = dir.File("short" + std::to_string(n) + ".");
    WriteBytes(base + "dat", goodData);
    WriteBytes(base + "fre", std::vector<std::uint8_t>(goodChannels.begin(), goodChannels.begin() + static_cast<std::ptrdiff_t>(n)));
    ASSERT_FALSE(OpenDataFile(s, base + "dat", prompt, kEnglish)) << "channel file of " << n << " bytes";
    std::filesystem::remove(base + "dat");
    std::filesystem::remove(base + "fre");
  }
  EXPECT_TRUE(Observable(s) == before);

  // Random files of every kind are refused or read, never half-read.
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    const auto base = dir.File("random" + std::to_string(seed) + ".");
    // Odd seeds give random bytes of the right data file size, so they reach the later checks.
    // Even seeds give seed × 97 bytes, and seed 0 gives an empty file. The channel file gets seed
    // × 300 bytes: seed 3 gives 900, not a multiple of 108, while seed 9 gives 2700, exactly 25
    // records.
    WriteBytes(base + "dat", testing::RandomBytes(seed % 2 ? kDataFileSize : seed * 97, seed));
    WriteBytes(base + "fre", testing::RandomBytes(seed * 300, seed + 1));
    // Each round opens a fresh copy of s, so an open that succeeds cannot change what later rounds
    // start from.
    AppState copy = s;
    // A successful open must leave the copy matching its own snapshot; a failed one must leave the
    // copy equal to s as it was before.
    if (OpenDataFile(copy, base + "dat", prompt, kEnglish)) {
      EXPECT_FALSE(IsDataModified(copy));
    } else {
      EXPECT_TRUE(Observable(copy) == before) << seed;
    }
  }

  // A good pair opens at the end without a message, so the refusals above came from the files, not
  // from the state.
  WriteBytes(dat, goodData);
  WriteBytes(fre, goodChannels);
  prompt.Clear();
  EXPECT_TRUE(OpenDataFile(s, dat, prompt, kEnglish));
  EXPECT_TRUE(prompt.Messages().empty());
}

// No ".fre" file is written; a data file counting zero channels opens without one and replaces the
// three channels the state had.
TEST_F(DataFileTest, ZeroChannelsNeedNoChannelFile) {
  WriteBytes(dir.File("empty.dat"), RandomDataFile(49, 0, 4));
  AppState s = Edited(49, 3, 4);
  ASSERT_TRUE(OpenDataFile(s, dir.File("empty.dat"), prompt, kEnglish));
  EXPECT_EQ(s.channels.count, 0);
}

TEST_F(DataFileTest, FailedSaveKeepsThePreviousFilesAndTheUnsavedChanges) {
  const auto dat = dir.File("keep.dat");
  AppState s = Edited(49, 3, 5);
  s.file.DataFileName = dat;
  // The first save writes keep.dat and keep.fre, so both old files exist before the failing save.
  ASSERT_TRUE(SaveDataFile(s, prompt, kEnglish));
  const auto oldData = ReadBytes(dat);

  // The channel file cannot be replaced: a folder stands in its way.
  std::filesystem::remove(dir.File("keep.fre"));
  std::filesystem::create_directory(dir.File("keep.fre"));
  s.channels.count = 1;
  s.config.DecodeTime ^= 0xFF;
  // Setting the untitled flag to true lets the comparison catch a failed save that reset it.
  s.file.FileIsUntitled = true;
  const Observable before(s);
  EXPECT_FALSE(SaveDataFile(s, prompt, kEnglish));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error."});
  // The data file keeps its old bytes, so a channel file that cannot be replaced stops the whole
  // pair from being replaced.
  EXPECT_EQ(ReadBytes(dat), oldData);
  EXPECT_TRUE(Observable(s) == before);
  EXPECT_TRUE(IsDataModified(s));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("keep.fre")));

  // Save As into a folder that does not exist keeps the old name.
  prompt.Clear();
  // The missing parent folders make the save fail, and the state keeps the data file name it had
  // before.
  EXPECT_FALSE(SaveDataFileAs(s, dir.File("no/such/x.dat"), prompt, kEnglish));
  EXPECT_EQ(s.file.DataFileName, dat);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error."});
  // No temporary files are left behind.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  // Only keep.dat and the keep.fre folder remain; a temporary file left by either failed save
  // would make the count larger.
  EXPECT_EQ(entries, 2u);
}

TEST_F(DataFileTest, NamesWhoseCompanionFileIsThemselvesAreRefused) {
  AppState s = Edited(49, 2, 6);
  // Test mode brings in the ".ted" companion, so a ".ted" name collides as well as a ".fre" one.
  s.testModeEnabled = true;
  // In any case: on a file system that ignores case "x.FRE" is "x.fre".
  for (const char* name : {"x.fre", "x.ted", "x.FRE", "x.Ted"}) {
    prompt.Clear();
    EXPECT_FALSE(SaveDataFileAs(s, dir.File(name), prompt, kEnglish)) << name;
    // The refusal comes before anything is written, so not even the data file is created under
    // that name.
    EXPECT_FALSE(std::filesystem::exists(dir.File(name))) << name;
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error."});
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_NE(prompt.Messages()[0].details.find("are one file"), std::string::npos) << prompt.Messages()[0].details;
  }
}

// A pair its user made read-only is replaced only when the user says so: the
// application asks, the command line refuses unless told to go ahead. A
// replaced file stays read-only.
TEST_F(DataFileTest, ReadOnlyFilesAreReplacedOnlyWhenTheUserSaysSo) {
  const std::string path = dir.File("kept.dat");
  AppState first = Edited(49, 3, 7);
  ASSERT_TRUE(SaveDataFileAs(first, path, prompt, kEnglish));
  const std::string readOnlyFile = dir.File("kept.fre");
  // Only the channel file is made read-only; the data file stays writable, which the final check
  // relies on.
  std::filesystem::permissions(platform::NativePath(readOnlyFile), std::filesystem::perms::owner_read |
                                                                       std::filesystem::perms::group_read |
                                                                       std::filesystem::perms::others_read);
  const auto before = ReadBytes(readOnlyFile);
  AppState edited = Edited(49, 5, 8);
  struct Case {
    const char* why;
    ReadOnlyFiles rule;
    PromptAnswer answer;
    bool saved;
  };
  // The two cases that do not save run first, so the file still holds its first bytes when they
  // compare against before. Once a case has saved, the bytes differ from before in every later
  // case.
  for (const auto& c : {Case{"asked, No", ReadOnlyFiles::Ask, PromptAnswer::No, false},
                        Case{"refused", ReadOnlyFiles::Refuse, PromptAnswer::Ok, false},
                        Case{"asked, Yes", ReadOnlyFiles::Ask, PromptAnswer::Yes, true},
                        Case{"forced", ReadOnlyFiles::Replace, PromptAnswer::Ok, true}}) {
    SCOPED_TRACE(c.why);
    ScriptedPrompt asked;
    asked.Answer(c.answer);
    // SystemCalls() and the rule are passed explicitly; the earlier calls in these tests use the
    // four-argument form.
    EXPECT_EQ(SaveDataFileAs(edited, path, asked, kEnglish, SystemCalls(), c.rule), c.saved);
    EXPECT_EQ(ReadBytes(readOnlyFile) == before, !c.saved);
    // After a replacement the file has exactly the read-only bits it had before, with nothing
    // added.
    EXPECT_EQ(std::filesystem::status(readOnlyFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
    if (c.rule == ReadOnlyFiles::Replace) {
      EXPECT_TRUE(asked.Texts().empty());
    } else {
      ASSERT_EQ(asked.Texts().size(), 1u);
      const char* said = c.rule == ReadOnlyFiles::Ask ? " is read-only. Replace it anyway?"
                                                      : " is read-only, so it was not replaced.";
      EXPECT_EQ(asked.Texts()[0], readOnlyFile + said);
    }
    // A fresh change for the next case.
    if (c.saved) edited = Edited(49, 6, 9);
  }
  // Only the channel file is listed, because the data file was never made read-only.
  EXPECT_EQ(ReadOnlyConfigurationFiles(edited, path), std::vector<std::string>{readOnlyFile});
  // Writable again, so that the test's folder can go (Windows keeps a
  // read-only file from being removed).
  std::filesystem::permissions(platform::NativePath(readOnlyFile), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST_F(DataFileTest, TestModeCarriesTheTestBytesBesideTheDataFile) {
  AppState s = Edited(49, 2, 7);
  s.testModeEnabled = true;
  // All 16 test bytes are set to 0x5A, which makes the live test data differ from its snapshot, so
  // the state counts as modified.
  s.testData.live.bytes.fill(0x5A);
  ASSERT_TRUE(IsDataModified(s));
  ASSERT_TRUE(SaveDataFileAs(s, dir.File("radio.dat"), prompt, kEnglish));
  EXPECT_EQ(ReadBytes(dir.File("radio.ted")), std::vector<std::uint8_t>(16, 0x5A));
  // The saved state remembers the ".ted" name derived from the data file's name.
  EXPECT_EQ(s.testData.LastTestDataFile, dir.File("radio.ted"));
  EXPECT_FALSE(IsDataModified(s));
  // A change to the test bytes alone is enough to make the data count as modified.
  s.testData.live.bytes[3] = 1;
  EXPECT_TRUE(IsDataModified(s));

  AppState t;
  t.testModeEnabled = true;
  ASSERT_TRUE(OpenDataFile(t, dir.File("radio.dat"), prompt, kEnglish));
  // The state that was opened gets exactly the bytes saved in the snapshot of s.
  EXPECT_EQ(t.testData.live.bytes, s.testData.saved.bytes);

  // Outside test mode the ".ted" is neither written nor read.
  AppState u = Edited(49, 2, 8);
  ASSERT_TRUE(SaveDataFileAs(u, dir.File("plain.dat"), prompt, kEnglish));
  EXPECT_FALSE(std::filesystem::exists(dir.File("plain.ted")));
  ASSERT_TRUE(OpenDataFile(u, dir.File("radio.dat"), prompt, kEnglish));
  // u was edited with its test data left alone; after the open outside test mode it still holds an
  // empty record, so nothing was read from radio.ted.
  EXPECT_EQ(u.testData.live, TestDataRecord{});

  // A missing ".ted" is no error: the data file still opens.
  std::filesystem::remove(dir.File("radio.ted"));
  AppState v;
  v.testModeEnabled = true;
  EXPECT_TRUE(OpenDataFile(v, dir.File("radio.dat"), prompt, kEnglish));
  EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(DataFileTest, FactoryFileKeepsTheBandAndOnlyItsVfoUnlessFactoryChannelsAreWanted) {
  const auto path = dir.File("f.dat");
  WriteBytes(path, RandomDataFile(3, 5, 10));
  const auto channels = RandomChannelFile(5, 10, 199);  // Numbers 199..203, the last one "VFO"
  WriteBytes(dir.File("f.fre"), channels);

  AppState a = Edited(49, 9, 11);
  // The file is for band 3, but the state keeps band 49 in both the band state and the
  // configuration. Without factory channels, only the record numbered 203 is kept.
  ASSERT_TRUE(LoadFactoryFile(a, path, false));
  EXPECT_EQ(a.band.DataBandCode, 49);
  EXPECT_EQ(a.config.DataBandCode, 49);
  ASSERT_EQ(a.channels.count, 1);
  EXPECT_EQ(a.channels.records[0].Number, 203);
  EXPECT_FALSE(IsDataModified(a));

  AppState b = Edited(49, 9, 11);
  // With factory channels asked for, all five records are taken byte for byte, while the band is
  // still kept.
  ASSERT_TRUE(LoadFactoryFile(b, path, true));
  EXPECT_EQ(b.channels.count, 5);
  EXPECT_EQ(ChannelFileBytes(b.channels), channels);
  EXPECT_EQ(b.band.DataBandCode, 49);

  // Without a "VFO" record no channel is kept.
  WriteBytes(dir.File("f.fre"), RandomChannelFile(5, 10, 1));
  AppState c = Edited(49, 9, 11);
  ASSERT_TRUE(LoadFactoryFile(c, path, false));
  EXPECT_EQ(c.channels.count, 0);
}

TEST_F(DataFileTest, FactoryLoadFailuresAreSilentAndMakeTheLiveDataTheSavedState) {
  AppState s = Edited(49, 4, 12);
  ASSERT_TRUE(IsDataModified(s));
  const auto live = DataFileBytes(s.config, s.channels.count);
  // Nothing is shown when the load fails. The live configuration stays as it was and becomes the
  // saved state, so nothing counts as modified afterwards.
  EXPECT_FALSE(LoadFactoryFile(s, dir.File("missing.dat"), false));
  EXPECT_FALSE(IsDataModified(s));
  EXPECT_EQ(DataFileBytes(s.config, s.channels.count), live);

  AppState t = Edited(49, 4, 12);
  // The fallback load fails the same way, keeping the four channels and clearing the modified
  // state.
  EXPECT_FALSE(LoadFallbackFile(t, dir.File("missing.dat")));
  EXPECT_FALSE(IsDataModified(t));
  EXPECT_EQ(t.channels.count, 4);
}

TEST_F(DataFileTest, FallbackFileGivesItsDataWithTheDefaultChannelList) {
  WriteBytes(dir.File("fb.dat"), RandomDataFile(3, 3, 13));
  WriteBytes(dir.File("fb.fre"), RandomChannelFile(3, 13));
  AppState s = Edited(16, 9, 14);
  // The file is for band 3 and the state is for band 16; the state keeps band 16.
  ASSERT_TRUE(LoadFallbackFile(s, dir.File("fb.dat")));
  EXPECT_EQ(s.band.DataBandCode, 16);
  ConfigRecord fromFile;
  std::int16_t count = 0;
  // The expected configuration is the same seeded file built for band 16, so it holds the file's
  // contents with the state's band code in them.
  ASSERT_TRUE(ParseDataFile(RandomDataFile(16, 3, 13), fromFile, count));
  EXPECT_EQ(s.config, fromFile);
  ChannelList expected;
  // The count is set to one before the default list is built, so exactly one default record is
  // made from the band's limits.
  expected.count = 1;
  MakeDefaultChannelList(expected, s.band.Limits);
  ASSERT_EQ(s.channels.count, 1);
  EXPECT_EQ(s.channels.records[0], expected.records[0]);
  EXPECT_FALSE(IsDataModified(s));
}

}  // namespace
}  // namespace tolvaro
