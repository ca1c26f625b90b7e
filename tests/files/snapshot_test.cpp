/*
 * Tests the snapshot that marks unsaved changes. TakeSnapshot records the live configuration,
 * IsDataModified compares the live data with that record, and RestoreSnapshot copies the record
 * back. Each test therefore snapshots first and only then changes or compares.
 */
#include "files/snapshot.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "files/file_fixtures.h"

namespace tolvaro {
namespace {

// Six channels numbered 1 to 6 on band 49, so indices 0 to 5 exist and the snapshot matches the
// live state.
AppState Snapshotted() {
  AppState s;
  testing::FillRandomConfiguration(s, 49, 6, 21);
  TakeSnapshot(s);
  return s;
}

TEST(Snapshot, EachKindOfChangeIsDetected) {
  struct Case {
    const char* what;
    std::function<void(AppState&)> change;
  };
  const Case cases[] = {
      {"band", [](AppState& s) { s.band.SetDataBand(50); }},
      {"channel count", [](AppState& s) { s.channels.count = 5; }},
      {"decode time", [](AppState& s) { s.config.DecodeTime ^= 1; }},
      {"channel field", [](AppState& s) { s.channels.records[2].ScanSkip = !s.channels.records[2].ScanSkip; }},
      {"channel name", [](AppState& s) { s.channels.records[2].Name = FixedText<7>::From("X"); }},
      {"channel Number", [](AppState& s) { s.channels.records[5].Number = 150; }},
      {"DTMF", [](AppState& s) { s.config.Dtmf = DtmfSettings{}; }},
      {"2-Tone", [](AppState& s) { s.config.TwoTone = TwoToneSettings{}; }},
      {"5-Tone", [](AppState& s) { s.config.FiveTone = FiveToneSettings{}; }},
      {"options", [](AppState& s) { s.config.Options = OptionSettings{}; }},
      {"book", [](AppState& s) { s.config.Book = CommBook{}; }},
      {"scan", [](AppState& s) { s.config.Scan->ScanMode = s.config.Scan->ScanMode == ScanModeSetting::On ? ScanModeSetting::Off : ScanModeSetting::On; }},
      {"alert", [](AppState& s) { s.config.Alert = AlertSettings{}; }},
  };
  // A fresh state per case keeps one change from masking another, and restoring must clear the
  // flag again.
  for (const auto& c : cases) {
    AppState s = Snapshotted();
    ASSERT_FALSE(IsDataModified(s)) << c.what;
    c.change(s);
    EXPECT_TRUE(IsDataModified(s)) << c.what;
    RestoreSnapshot(s);
    EXPECT_FALSE(IsDataModified(s)) << c.what;
  }
}

TEST(Snapshot, ChannelsAreMatchedByNumberAndTextsComparedAsRead) {
  AppState s = Snapshotted();
  // The same channels in another order are the same data.
  std::swap(s.channels.records[0], s.channels.records[4]);
  // Swapping indices 0 and 4 keeps the same set of Numbers, so matching by Number sees no change.
  EXPECT_FALSE(IsDataModified(s));

  // Bytes after a NUL, or trailing spaces instead of a NUL, do not count.
  auto& name = s.channels.records[1].Name;
  name = FixedText<7>::WithNul("AB");
  // A new snapshot is needed because the NUL-terminated name differs from the random one.
  TakeSnapshot(s);
  name.bytes[4] = 'Z';
  EXPECT_FALSE(IsDataModified(s));
  name = FixedText<7>::From("AB");
  EXPECT_FALSE(IsDataModified(s));
  name = FixedText<7>::From("AC");
  EXPECT_TRUE(IsDataModified(s));
}

TEST(Snapshot, TestBytesCountOnlyInTestMode) {
  AppState s = Snapshotted();
  s.testData.live.bytes[7] = 9;
  // Outside test mode the test bytes are neither compared nor copied into the snapshot.
  EXPECT_FALSE(IsDataModified(s));
  TakeSnapshot(s);
  EXPECT_NE(s.testData.saved, s.testData.live);  // not copied outside test mode

  s.testModeEnabled = true;
  // The live bytes still differ from the uncopied saved ones, so turning test mode on shows a
  // change.
  EXPECT_TRUE(IsDataModified(s));
  TakeSnapshot(s);
  EXPECT_FALSE(IsDataModified(s));
  s.testData.live.bytes[7] = 1;
  RestoreSnapshot(s);
  // The 9 comes from the snapshot taken in test mode.
  EXPECT_EQ(s.testData.live.bytes[7], 9);
}

TEST(Snapshot, RestoreTakesTheSavedBand) {
  AppState s = Snapshotted();
  s.band.SetDataBand(3);
  RestoreSnapshot(s);
  // The band text and limits must follow the restored code, not just the code itself.
  EXPECT_EQ(s.band.DataBandCode, 49);
  EXPECT_EQ(s.band.DataBandText, BandText(49));
  EXPECT_EQ(s.band.Limits.RxHigh, 489.995);
}

}  // namespace
}  // namespace tolvaro
