/*
 * Tests the scan and alert codecs, each of which encodes its settings into a 14-byte image region
 * and decodes them back. ExpectImageRoundTrip checks the expected bytes and the decoded record.
 * Channel numbers are stored as a slot one lower, and 0 (none) is stored as 0xFF. Both records
 * also have a file form in member order. RevalidateChannelRefs keeps references that are none or
 * listed and points the rest elsewhere.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/alert_settings.h"
#include "core/options.h"
#include "core/scan_settings.h"
#include "support/image_bytes.h"
#include "support/image_round_trip.h"

namespace tolvaro {
namespace {

using test::ExpectImageRoundTrip;
using test::ImageBytes;

TEST(ScanCodec, ChannelReferencesAreStoredAsSlots) {
  ScanSettings s;
  s.ScanMode = ScanModeSetting::On;
  s.PriorityMode = PriorityScan::Both;
  s.RevertChannel = 7;
  s.LookBackTimeA = 45;
  s.LookBackTimeB = 0;
  s.RxResumeDelay = 49;
  s.TxResumeDelay = 1;
  s.ScanType = 3;
  s.ScanEntryTone = 1;
  s.ScanWaitTime = 255;
  s.PriorityGroup1 = 0;    // none -> 0xFF
  s.PriorityChannel1 = 1;  // Number 1 -> slot 0
  s.PriorityGroup2 = 9;
  s.PriorityChannel2 = 200;
  // PriorityGroup1 0 is stored as 0xFF, PriorityChannel1 1 as slot 0x00, PriorityGroup2 9 as 0x08
  // and PriorityChannel2 200 as 0xC7.
  RadioImage image = ExpectImageRoundTrip(s, EncodeScan, DecodeScan, region::kScan,
                                         std::string_view("\x01\x03\x07\x2D\x00\x31\x01\x03\x01\xFF\xFF\x00\x08\xC7", 14));

  // No channel: stored as 0xFF, read back as none.
  s.PriorityChannel1 = 0;
  // Byte 955 is the twelfth of the scan region and holds PriorityChannel1.
  ExpectImageRoundTrip(s, EncodeScan, DecodeScan, 955, "\xFF", image);
}

TEST(AlertCodec, AlarmChannelIsStoredAsSlotAndByte935IsLeftAlone) {
  AlertSettings a;
  a.AlarmMode = 3;
  a.AlarmIdType = AlarmIdKind::FiveTone;
  a.AlarmIdCode = 99;
  a.AlarmTime = 255;
  a.AlarmTxTime = 1;
  a.AlarmRxTime = 10;
  a.AlarmChannelMode = AlarmChannelChoice::Current;
  a.AlarmChannel = 200;
  a.AlarmCycle = 0;
  a.LoneWorker = true;
  a.LoneWorkerPreAlert = 254;
  a.LoneWorkerTime = 5;
  RadioImage untouched;
  untouched[935] = 0x5A;
  untouched[941] = 0x5A;
  // The region's eighth and fourteenth bytes, 935 and 941, keep the 0x5A of the starting image, so
  // the encoder skips them. AlarmChannel 200 is stored as slot 0xC7 at 936.
  RadioImage image = ExpectImageRoundTrip(
      a, EncodeAlert, DecodeAlert, region::kAlert,
      std::string_view("\x03\x02\x63\xFF\x01\x0A\x01\x5A\xC7\x00\x01\xFE\x05\x5A", 14), untouched);

  // No channel: stored as 0xFF, read back as none.
  a.AlarmChannel = 0;
  ExpectImageRoundTrip(a, EncodeAlert, DecodeAlert, 936, "\xFF", image);
}

// Clearing sets 928..1007 to 0x00, so each channel and group reference reads as slot 0, that is
// number 1, not none.
TEST(ScanAlertCodec, ClearedImageReadsAsSlotZeroReferences) {
  RadioImage image;
  image.Fill(928, 30, 0x77);
  ClearRadioImage(image);
  ScanSettings s;
  AlertSettings a;
  DecodeScan(image, s);
  DecodeAlert(image, a);
  ScanSettings expectedScan{};
  expectedScan.LookBackTimeA = expectedScan.LookBackTimeB = 0;
  expectedScan.PriorityGroup1 = expectedScan.PriorityChannel1 = 1;
  expectedScan.PriorityGroup2 = expectedScan.PriorityChannel2 = 1;
  EXPECT_EQ(s, expectedScan);
  AlertSettings expectedAlert{};
  expectedAlert.LoneWorkerPreAlert = 0;
  expectedAlert.LoneWorkerTime = 0;
  expectedAlert.AlarmChannel = 1;
  EXPECT_EQ(a, expectedAlert);
}

// The defaults overwrite what was set before. In the serialized records, only scan bytes 3 and 4
// (5 each) and the last two alert bytes (1 and 5) are nonzero.
TEST(ScanAlertDefaults, OnlyTheDocumentedBytesAreNonZero) {
  ScanSettings s;
  s.ScanMode = ScanModeSetting::On;
  s.PriorityChannel2 = 4;
  SetDefaultScan(s);
  ByteWriter scanBytes;
  Serialize(scanBytes, s);
  EXPECT_EQ(scanBytes.Bytes(), (std::vector<std::uint8_t>{0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  AlertSettings a;
  a.AlarmMode = 2;
  a.AlarmChannel = 9;
  SetDefaultAlert(a);
  ByteWriter alertBytes;
  Serialize(alertBytes, a);
  EXPECT_EQ(alertBytes.Bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}));
}

// Filling byte i with 100 + i, or 50 + i for the alert record, makes each decoded member show its
// position: ScanWaitTime is byte 9 and AlarmChannel is byte 7.
TEST(ScanAlertFile, BytesInRecordOrderAndBack) {
  ScanSettings s;
  std::vector<std::uint8_t> scanFile(kScanSettingsFileSize);
  for (std::size_t i = 0; i < scanFile.size(); ++i) scanFile[i] = static_cast<std::uint8_t>(100 + i);
  ByteReader scanIn(scanFile);
  Deserialize(scanIn, s);
  EXPECT_TRUE(scanIn.AtEnd());
  EXPECT_EQ(StoredValue(s.ScanMode), 100);  // a value no mode names is kept
  EXPECT_EQ(s.ScanWaitTime, 109);
  EXPECT_EQ(s.PriorityChannel2, 113);
  ByteWriter scanOut;
  Serialize(scanOut, s);
  EXPECT_EQ(scanOut.Bytes(), scanFile);

  std::vector<std::uint8_t> alertFile(kAlertSettingsFileSize);
  for (std::size_t i = 0; i < alertFile.size(); ++i) alertFile[i] = static_cast<std::uint8_t>(50 + i);
  AlertSettings a;
  ByteReader alertIn(alertFile);
  Deserialize(alertIn, a);
  EXPECT_TRUE(alertIn.AtEnd());
  EXPECT_EQ(a.AlarmMode, 50);
  EXPECT_EQ(a.AlarmChannel, 57);
  EXPECT_EQ(a.LoneWorkerTime, 61);
  ByteWriter alertOut;
  Serialize(alertOut, a);
  EXPECT_EQ(alertOut.Bytes(), alertFile);

  // A short file reads as far as it goes and says so.
  ByteReader shortIn(std::span<const std::uint8_t>(alertFile).first(5));
  // Only five of the alert's twelve bytes are there, so the reader runs out and marks itself
  // failed.
  Deserialize(shortIn, a);
  EXPECT_TRUE(shortIn.Failed());
}

// The callback returns a listed number unchanged and 10 otherwise. A reference of 0 stays 0 even
// though the callback would give 10, and PriorityGroup1 is never touched.
TEST(RevalidateChannelRefs, KeepsListedAndNoneRepointsTheRest) {
  // Listed memory channels 3, 10, 40; the last listed one in list order is 10.
  const std::set<int> listed = {3, 10, 40};
  const auto nearest = [&listed](int n) { return listed.count(n) ? n : 10; };
  struct Case {
    std::uint8_t before;
    std::uint8_t after;
  };
  const Case cases[] = {{0, 0}, {3, 3}, {40, 40}, {5, 10}, {200, 10}, {255, 10}};
  for (const auto& c : cases) {
    ScanSettings s;
    AlertSettings a;
    s.PriorityChannel1 = s.PriorityChannel2 = a.AlarmChannel = c.before;
    s.PriorityGroup1 = 7;
    RevalidateChannelRefs(s, a, nearest);
    EXPECT_EQ(s.PriorityChannel1, c.after) << int(c.before);
    EXPECT_EQ(s.PriorityChannel2, c.after) << int(c.before);
    EXPECT_EQ(a.AlarmChannel, c.after) << int(c.before);
    EXPECT_EQ(s.PriorityGroup1, 7);
  }

  // No memory channel listed: every reference becomes none.
  ScanSettings s;
  AlertSettings a;
  s.PriorityChannel1 = 4;
  a.AlarmChannel = 9;
  // A callback that returns 0 for every number turns each reference that is not none into none.
  RevalidateChannelRefs(s, a, [](int) { return 0; });
  EXPECT_EQ(s.PriorityChannel1, 0);
  EXPECT_EQ(a.AlarmChannel, 0);
}

// With the ChannelList overload, 12 is listed and stays, 0 stays none, and 150 is not listed and
// becomes 7.
TEST(RevalidateChannelRefs, AgainstTheChannelList) {
  ChannelList list;
  for (const int number : {12, 203, 7}) list.records[static_cast<std::size_t>(list.count++)].Number = static_cast<std::int16_t>(number);
  ScanSettings s;
  AlertSettings a;
  s.PriorityChannel1 = 12;
  s.PriorityChannel2 = 0;
  a.AlarmChannel = 150;  // deleted: the last memory channel in list order
  RevalidateChannelRefs(s, a, list);
  EXPECT_EQ(s.PriorityChannel1, 12);
  EXPECT_EQ(s.PriorityChannel2, 0);
  EXPECT_EQ(a.AlarmChannel, 7);
}

}  // namespace
}  // namespace tolvaro
