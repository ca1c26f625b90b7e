/*
 * Tests building a new configuration: the default records, factory file names, the shipped
 * per-band factory files and the fallback used for a band without its own file. Each test starts
 * from a state that has been edited, has a titled file and has flags set. It then calls
 * NewConfiguration with settings for first run, factory channels and data folder, and checks band,
 * records, channels, file names and the saved state. One test also encodes each shipped factory
 * file into a radio image and decodes it again to show the configuration survives unchanged.
 */
#include "files/default_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/regions.h"
#include "files/data_file.h"
#include "files/data_file_format.h"
#include "files/file_fixtures.h"
#include "files/snapshot.h"
#include "support/temp_dir.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// A state that is anything but new: edited data, a titled file, flags set.
AppState Used(std::int16_t band) {
  AppState s;
  testing::FillRandomConfiguration(s, band, 12, 77);
  // A titled file name that is not "new.dat", so the reset to the untitled "new.dat" and "new.cb"
  // can be seen.
  s.file = {"/somewhere/old.dat", "old.cb", false};
  s.radioKilled = s.radioStunned = true;
  return s;
}

ConfigRecord Defaults() {
  ConfigRecord c;
  SetDefaultData(c);
  return c;
}

TEST(DefaultData, SetDefaultDataResetsEveryRecordGroup) {
  AppState s = Used(49);
  SetDefaultData(s.config);
  ConfigRecord expected = Defaults();
  expected.DataBandCode = s.config.DataBandCode;  // not a record group
  EXPECT_EQ(s.config, expected);
  // The random configuration differs from the defaults, so the reset has real work to do.
  EXPECT_NE(s.config, Used(49).config);
}

TEST(DefaultData, FirstRunGivesTheDefaultsAndOneVfoChannelWithoutFactoryFiles) {
  // A factory file for the band that must not be read on the first run.
  TempDir dir;
  std::filesystem::create_directory(dir.File("Init"));
  // A factory file for band 3 with no channels exists in the data folder. The first-run result
  // still has the defaults and one channel, so the file was not read.
  WriteBytes(dir.File("Init/ZT-914_3.dat"), testing::RandomDataFile(3, 0, 5));

  AppState s = Used(3);
  NewConfiguration(s, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = dir.Path()});
  EXPECT_FALSE(s.radioKilled);
  EXPECT_FALSE(s.radioStunned);
  EXPECT_EQ(s.file.DataFileName, "new.dat");
  EXPECT_EQ(s.file.CommBookFileName, "new.cb");
  EXPECT_TRUE(s.file.FileIsUntitled);
  EXPECT_EQ(s.band.DataBandCode, 3);
  ConfigRecord expected = Defaults();
  expected.DataBandCode = 3;
  EXPECT_EQ(s.config, expected);
  ASSERT_EQ(s.channels.count, 1);
  EXPECT_EQ(s.channels.records[0].Number, 203);
  EXPECT_EQ(s.channels.records[0].RxFreq.Text(), "015500000");  // (136 + 174) / 2
  EXPECT_FALSE(IsDataModified(s));
}

TEST(DefaultData, FactoryFileNames) {
  // The name is the data folder, then "Init", then the model and band joined by an underscore,
  // with ".dat" added.
  EXPECT_EQ(FactoryFileName("/usr/share/tolvaro", "ZT-914", 49), "/usr/share/tolvaro/Init/ZT-914_49.dat");
  EXPECT_EQ(FactoryFileName("d", "ZT-914", 3), "d/Init/ZT-914_3.dat");
  // The fallback is the band-3 factory file of the same model in the given folder.
  EXPECT_EQ(FallbackFactoryFileName("d"), "d/Init/ZT-914_3.dat");
}

// The shipped factory files: one per band of the model dialog.
TEST(DefaultData, ShippedFactoryFilesKeepTheBandAndOnlyTheVfoUnlessAsked) {
  const NewConfigurationSettings plain{.isFirstRun = false, .factoryFrequencies = false,
                                       .dataFolder = TOLVARO_TEST_DATA_DIR};
  NewConfigurationSettings withChannels = plain;
  withChannels.factoryFrequencies = true;
  for (std::int16_t band : {2, 3, 4, 5, 6, 48, 49, 50, 51, 52, 53, 54, 55}) {
    AppState s = Used(band);
    NewConfiguration(s, plain);
    EXPECT_EQ(s.band.DataBandCode, band);
    EXPECT_EQ(s.config.DataBandCode, band);
    ASSERT_EQ(s.channels.count, 1) << band;
    EXPECT_EQ(s.channels.records[0].Number, 203);
    EXPECT_FALSE(IsDataModified(s)) << band;

    AppState t = Used(band);
    NewConfiguration(t, withChannels);
    // Factory channels give 17 records; the first 16 are numbered 1 to 16 in order.
    ASSERT_EQ(t.channels.count, 17) << band;
    EXPECT_EQ(t.band.DataBandCode, band);
    for (int i = 0; i < 16; ++i) {
      const auto& channel = t.channels.records[static_cast<std::size_t>(i)];
      EXPECT_EQ(channel.Number, i + 1);
      EXPECT_EQ(channel.InUse, ChannelUse::Defined);
      // The receive frequency text counts in units of 10 Hz, so dividing by 100000 gives MHz; for
      // example, "015500000" gives 155.0.
      const double mhz = std::stod(channel.RxFreq.Text()) / 100000.0;
      EXPECT_GE(mhz, t.band.Limits.TxLow) << band;
      EXPECT_LE(mhz, t.band.Limits.TxHigh) << band;
    }
    EXPECT_FALSE(IsDataModified(t)) << band;
  }
}

// Every shipped factory file can be written to a radio as it is, and what a
// radio gives back is the same configuration.
TEST(DefaultData, ShippedFactoryFilesEncodeAndDecodeUnchanged) {
  for (std::int16_t band : {2, 3, 4, 5, 6, 48, 49, 50, 51, 52, 53, 54, 55}) {
    AppState s;
    ScriptedPrompt prompt;
    ASSERT_TRUE(OpenDataFile(s, FactoryFileName(TOLVARO_TEST_DATA_DIR, "ZT-914", band), prompt, LanguageIndex::English))
        << band;
    EXPECT_EQ(s.band.DataBandCode, band);
    // The image is cleared before encoding, so the decode sees only what this configuration wrote.
    ClearRadioImage(s.image);
    ASSERT_TRUE(EncodeAllRegions(s, prompt)) << band << ": " << ::testing::PrintToString(prompt.Texts());
    AppState read;
    read.image = s.image;
    // The band is set on the reading state before decoding, because a fresh state would otherwise
    // decode with its own band.
    read.band.SetDataBand(band);
    DecodeAllRegions(read);
    // The VFO's scan-skip flag has no place in the image.
    ASSERT_EQ(read.channels.count, s.channels.count);
    for (int i = 0; i < read.channels.count; ++i) {
      auto& channel = read.channels.records[static_cast<std::size_t>(i)];
      if (channel.Number == kSlotVFO + 1) channel.ScanSkip = s.channels.records[static_cast<std::size_t>(i)].ScanSkip;
    }
    EXPECT_EQ(ChannelFileBytes(read.channels), ChannelFileBytes(s.channels)) << band;
    // Only the option, scan and book groups are compared along with the channels.
    EXPECT_EQ(read.config.Options, s.config.Options) << band;
    EXPECT_EQ(read.config.Scan, s.config.Scan) << band;
    EXPECT_EQ(read.config.Book, s.config.Book) << band;
  }
}

TEST(DefaultData, BandWithoutItsOwnFileUsesTheFallbackWithTheDefaultChannel) {
  AppState s = Used(16);
  // Band 16 has no factory file of its own, so factory channels are asked for but only the single
  // default channel comes back.
  NewConfiguration(s, {.isFirstRun = false, .factoryFrequencies = true, .dataFolder = TOLVARO_TEST_DATA_DIR});
  EXPECT_EQ(s.band.DataBandCode, 16);
  ASSERT_EQ(s.channels.count, 1);
  EXPECT_EQ(s.channels.records[0].Number, 203);
  EXPECT_EQ(s.channels.records[0].RxFreq.Text(), "024550000");  // mid-band of 245 - 245.9875, rounded
  EXPECT_FALSE(IsDataModified(s));
}

TEST(DefaultData, MissingInitFolderLeavesTheDefaults) {
  TempDir dir;
  AppState s = Used(49);
  // The empty temporary folder has no "Init" folder, so nothing is loaded and the defaults with
  // one channel remain, with nothing unsaved.
  NewConfiguration(s, {.isFirstRun = false, .factoryFrequencies = true, .dataFolder = dir.Path()});
  ConfigRecord expected = Defaults();
  expected.DataBandCode = 49;
  EXPECT_EQ(s.config, expected);
  EXPECT_EQ(s.channels.count, 1);
  EXPECT_FALSE(IsDataModified(s));
}

}  // namespace
}  // namespace tolvaro
