/*
 * Tests the codec that moves a channel list into and out of a radio image. Each memory channel of
 * number N uses slot N − 1, with a 32-byte record at 8192 + 32 × slot and five PTT-ID code bytes
 * at 1536 + 5 × slot. Two 32-byte bitmaps at 256 and 288 mark each slot as used and scanned, a
 * cleared bit meaning yes. Encoding reports any value that does not fit through the prompt and
 * returns false. Decoding rebuilds the list in slot order, skips slots marked empty or with a
 * non-BCD receive frequency, and repairs bad stored values. The last test sends random and uniform
 * images through decode, encode and decode again.
 */
#include "core/channel_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "support/image_bytes.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::ImageValues;
using test::PutValues;

// A cleared image. The VFO has no empty bit, so a cleared VFO record (all
// zeros, a valid 0 MHz) would be listed; these fixtures erase its frequency.
RadioImage ClearedImage() {
  RadioImage image;
  ClearRadioImage(image);
  // Writes 0xFF into the first four bytes of the VFO record at 704. The decode cases show that an
  // erased receive frequency makes a slot be skipped, so the VFO is not listed.
  PutValues(image, 704, {0xFF, 0xFF, 0xFF, 0xFF});
  return image;
}

ChannelList ListOf(std::initializer_list<ChannelRecord> records) {
  ChannelList list;
  // Fills entries from index 0 in the order given, so the list's order is the caller's, not slot
  // order.
  for (const auto& r : records) list.records[static_cast<std::size_t>(list.count++)] = r;
  return list;
}

// A memory channel that uses every field the image holds. Neighbouring flags
// of bytes 9 and 10 differ, so that fields swapped in the layout show in the
// bytes.
ChannelRecord FullChannel(int number) {
  ChannelRecord r = BlankChannel(number);
  r.InUse = ChannelUse::Defined;
  r.ScanSkip = false;
  r.RxFreq = FixedText<9>::From("014500625");
  r.TxOffset = FixedText<9>::From("000060000");
  r.Name = FixedText<7>::From("CH1");
  r.StepIndex = 2;
  r.TxInhibit = true;
  r.Reverse = false;
  r.Bandwidth = ChannelBandwidth::Khz12_5;
  r.RxDcsInverted = true;
  r.PttIdDecode = false;
  r.OffsetDirection = OffsetSign::Plus;
  r.TxPower = TxPowerLevel::Middle;
  r.TxDcsInverted = true;
  r.Compander = true;
  r.TalkAround = false;
  r.RxToneMode = ToneMode::Dcs;
  r.TxToneMode = ToneMode::Ctcss;
  r.DtmfCode = 15;
  r.RxCtcssIndex = 20;
  r.TxCtcssIndex = 50;
  r.RxDcsCode = 492;  // 754
  r.TxDcsCode = 19;   // 023
  r.OptionalSignal = OptionalSignalling::FiveTone;
  r.TwoToneCode = 31;
  r.FiveToneCode = 99;
  r.BusyLock = BusyLockMode::Busy;
  r.ChannelByte27 = 0xA5;
  r.DtmfPttId = 3;
  r.FiveTonePttId = 12;
  r.SquelchMode = SquelchType::Tone;
  r.Scrambler = 7;
  // Only two digits. The encoder writes the missing digits as 0, so a decode reads the code back
  // as "12000".
  r.PttIdCode = FixedText<5>::From("12");
  return r;
}

TEST(ChannelCodec, EncodesTheRecordLayout) {
  RadioImage image = ClearedImage();
  ChannelList list = ListOf({FullChannel(10)});
  ScriptedPrompt prompt;
  ASSERT_TRUE(EncodeChannels(list, image, prompt));
  EXPECT_TRUE(prompt.Messages().empty());

  // Channel 10 is slot 9, so its record starts at 8192 + 32 × 9 = 8480.
  const std::size_t w = 8192 + 32 * 9;
  EXPECT_EQ(ImageValues(image, w, 32), (Bytes{
                                           0x01, 0x45, 0x00, 0x62,  // receive frequency, 10 Hz digit dropped
                                           0x00, 0x00, 0x60, 0x00,  // offset 0.6 MHz
                                           2,                       // step
                                           0b0011'1001,  // b0 inhibit, b2-3 12.5K, b4 rx DCS inverted, b5 rx DCS bit 8
                                           0b0101'0111,  // b0-1 "+", b2-3 power 1, b4 tx DCS inverted, b6 compander
                                           2 | 1 << 2 | 15 << 4,               // tone modes, DTMF group
                                           20, 50, 0xEC, 19,                   // CTCSS, DCS low bytes
                                           3, 31, 99,                          // signalling
                                           'C', 'H', '1', ' ', ' ', ' ', ' ',  // name
                                           2, 0xA5, 12 << 4 | 3, 1, 7,         // busy lock .. scrambler
                                           0}));
  // The two given digits become the nibbles 1 and 2, and the padding becomes 0.
  EXPECT_EQ(ImageValues(image, 1536 + 5 * 9, 5), (Bytes{1, 2, 0, 0, 0}));
  // Slot 9 is byte 257 bit 1 of both bitmaps: used, scanned.
  EXPECT_EQ(image[257], 0xFD);
  // The scan bitmap lies 32 bytes after the used bitmap. ScanSkip false clears the same bit 1
  // there.
  EXPECT_EQ(image[289], 0xFD);
  // Encoding writes the derived DCS high bits back into the list. 492 = 256 + 0xEC needs bit 8,
  // while 19 does not.
  EXPECT_EQ(list.records[0].RxDcsHighBit, 1);
  EXPECT_EQ(list.records[0].TxDcsHighBit, 0);

  ChannelList back;
  DecodeChannels(image, back);
  ASSERT_EQ(back.count, 1);
  ChannelRecord expected = list.records[0];
  // The padding spaces cannot come back from the nibbles, so the expected record takes the
  // zero-filled code.
  expected.PttIdCode = FixedText<5>::From("12000");
  EXPECT_EQ(back.records[0], expected);
}

TEST(ChannelCodec, SpecialSlotsAndBitmaps) {
  // Numbers 201 to 203 are slots 200 to 202, which the comments below call PA, PB and the VFO.
  ChannelRecord pa = FullChannel(201), pb = FullChannel(202), vfo = FullChannel(203);
  pa.ScanSkip = true;
  // The records are given out of slot order, which shows that encoding places each record by its
  // number.
  ChannelList list = ListOf({vfo, pb, pa});
  RadioImage image;
  ClearRadioImage(image);
  // A copy taken before encoding, used to prove that the PTT-ID code area is left as it was.
  const RadioImage cleared = image;
  ScriptedPrompt prompt;
  ASSERT_TRUE(EncodeChannels(list, image, prompt));

  // The special slots keep their records at 608, 640 and 704 rather than in the 8192 table. 704 is
  // the VFO's, as ClearedImage shows.
  EXPECT_EQ(ImageValues(image, 640, 4), (Bytes{0x01, 0x45, 0x00, 0x62}));
  EXPECT_EQ(ImageValues(image, 608, 4), (Bytes{0x01, 0x45, 0x00, 0x62}));
  EXPECT_EQ(ImageValues(image, 704, 4), (Bytes{0x01, 0x45, 0x00, 0x62}));
  // Byte 281: PA is bit 0, PB bit 1, the VFO (bit 2) has no bits. PA is skipped.
  EXPECT_EQ(image[281], 0xFC);
  // In the scan bitmap only PB's bit is cleared, because PA has ScanSkip set.
  EXPECT_EQ(image[281 + 32], 0xFD);
  // Special slots have no PTT-ID code bytes: that area is untouched.
  EXPECT_EQ(ImageValues(image, 1536, 1000), ImageValues(cleared, 1536, 1000));

  // Decoding lists them in slot order; the VFO is read even with its bit set,
  // and the special slots keep the PTT-ID code and (VFO) scan skip they had.
  image.SetBit(256, 202, true);
  ChannelList back;
  // Entry 2 is where the VFO lands after decoding, so these preset values show which fields
  // decoding leaves in place.
  back.records[2].PttIdCode = FixedText<5>::From("ABCDE");
  back.records[2].ScanSkip = true;
  DecodeChannels(image, back);
  ASSERT_EQ(back.count, 3);
  EXPECT_EQ(back.records[0].Number, 201);
  // PA's ScanSkip is read back from its set bit in the scan bitmap.
  EXPECT_EQ(back.records[0].ScanSkip, CheckFlag(true));
  EXPECT_EQ(back.records[1].Number, 202);
  EXPECT_EQ(back.records[1].ScanSkip, CheckFlag(false));
  EXPECT_EQ(back.records[2].Number, 203);
  EXPECT_EQ(back.records[2].PttIdCode.Raw(), "ABCDE");
  EXPECT_EQ(back.records[2].ScanSkip, CheckFlag(true));
}

// A cleared image with one used memory channel in slot 0, for decode cases.
RadioImage ImageWithSlot0(const Bytes& record) {
  RadioImage image = ClearedImage();
  // Clearing bit 0 of the used bitmap marks slot 0, which is channel 1, as used.
  image.SetBit(256, 0, false);
  // Only the given bytes are written. The rest of the record keeps what ClearRadioImage left
  // there.
  PutValues(image, 8192, record);
  return image;
}

TEST(ChannelCodec, DecodeRepairs) {
  struct Case {
    const char* what;
    Bytes record;
    std::function<void(const ChannelList&)> check;
  };
  // Each record is a prefix of slot 0's 32 bytes. Bytes 0–3 hold the receive frequency, 4–7 the
  // offset, 9–10 the flag bytes, 14–15 the DCS low bytes and 19–25 the name.
  const std::vector<Case> cases = {
      {"erased receive frequency: slot skipped", {0xFF, 0xFF, 0xFF, 0xFF},
       [](const ChannelList& l) { EXPECT_EQ(l.count, 0); }},
      {"hexadecimal letter in receive frequency: slot skipped", {0x01, 0x4A, 0x00, 0x00},
       [](const ChannelList& l) { EXPECT_EQ(l.count, 0); }},
      {"hexadecimal letter in offset: no offset", {0x01, 0x45, 0x00, 0x00, 0x00, 0x0B, 0xFF, 0x00},
       [](const ChannelList& l) { EXPECT_EQ(l.records[0].TxOffset.Raw(), "000000000"); }},
      {"direction code 1 reads as off, power 3 as 2",
       {0x01, 0x45, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0x01 | 0x0C},
       [](const ChannelList& l) {
         EXPECT_EQ(l.records[0].OffsetDirection, OffsetSign::Off);
         EXPECT_EQ(l.records[0].TxPower, TxPowerLevel::Low);
       }},
      {"directions 2 and 3", {0x01, 0x45, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0x03},
       [](const ChannelList& l) { EXPECT_EQ(l.records[0].OffsetDirection, OffsetSign::Plus); }},
      {"DCS 754 on the receive side", {0x01, 0x45, 0x00, 0x00, 0, 0, 0, 0, 0, 0x20, 0x00, 0, 0, 0, 0xEC, 0x13},
       [](const ChannelList& l) {
         // 0x20 in byte 9 is bit 5, the receive DCS bit 8. With it, 0xEC + 256 = 492, which is 754
         // in octal.
         EXPECT_EQ(l.records[0].RxDcsCode, 492);
         EXPECT_EQ(l.records[0].RxDcsHighBit, 1);
         EXPECT_EQ(l.records[0].TxDcsCode, 19);
       }},
      {"name: trailing space dropped, cut at NUL",
       {0x01, 0x45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 'B', ' ', 0, 'C', 'D', 'E'},
       [](const ChannelList& l) { EXPECT_EQ(l.records[0].Name.Raw(), "AB     "); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh image and an empty list.
    RadioImage image = ImageWithSlot0(c.record);
    ChannelList list;
    DecodeChannels(image, list);
    c.check(list);
  }
}

TEST(ChannelCodec, DecodeRepairsPttIdCodeBytes) {
  RadioImage image = ImageWithSlot0({0x01, 0x45, 0x00, 0x00});
  // The second byte holds 0x23, which does not fit in one nibble.
  PutValues(image, 1536, {0x01, 0x23, 0x04, 0x05, 0x0F});
  ChannelList list;
  DecodeChannels(image, list);
  ASSERT_EQ(list.count, 1);
  // The oversized byte reads as digit 0, and the other bytes read as hexadecimal digits.
  EXPECT_EQ(list.records[0].PttIdCode.Raw(), "1045F");
  // Decoding writes that repair back into the image.
  EXPECT_EQ(ImageValues(image, 1536, 5), (Bytes{0x01, 0x00, 0x04, 0x05, 0x0F}));
}

TEST(ChannelCodec, DecodeKeepsFieldsTheImageDoesNotHold) {
  RadioImage image = ImageWithSlot0({0x01, 0x45, 0x00, 0x00});
  PutValues(image, 8192 + 32 * 4, {0x04, 0x45, 0x00, 0x00});  // slot 4, left empty by its bit
  ChannelList list;
  // These fields have no place in the image. They are set beforehand and must survive decoding
  // into the same entry.
  list.records[0].AuxMode = 3;
  list.records[0].ExtraDisplay = 1;
  list.records[0].Reserved32 = 9;
  list.records[1] = BlankChannel(77);
  // The stale count of 5 must be replaced by the number of slots actually listed.
  list.count = 5;
  DecodeChannels(image, list);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.records[0].Number, 1);
  EXPECT_EQ(list.records[0].InUse, ChannelUse::Defined);
  EXPECT_EQ(list.records[0].AuxMode, 3);
  EXPECT_EQ(list.records[0].ExtraDisplay, 1);
  EXPECT_EQ(list.records[0].Reserved32, 9);
  EXPECT_EQ(list.records[1], BlankChannel(77));  // untouched beyond the count
}

TEST(ChannelCodec, EncodeNamesAndCodes) {
  struct Case {
    std::string name, code;
    Bytes nameBytes, codeBytes;
    std::string storedName, storedCode;
  };
  for (const auto& c : {
           // Names shorter than seven characters are padded with spaces. An empty name, or one
           // starting with NUL, is written as seven zero bytes, and high bytes pass through.
           // PTT-ID digits accept either letter case, and missing digits become 0 in the image
           // while the record keeps its spaces.
           Case{"CH1", "00000", {0x43, 0x48, 0x31, 0x20, 0x20, 0x20, 0x20}, {0, 0, 0, 0, 0}, "CH1    ", "00000"},
           Case{"", "12", {0, 0, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0}, "       ", "12   "},
           Case{std::string("\0     ", 7), "fA9", {0, 0, 0, 0, 0, 0, 0}, {15, 10, 9, 0, 0}, "       ", "fA9  "},
           Case{"A B\xE9XYZ", "", {'A', ' ', 'B', 0xE9, 'X', 'Y', 'Z'}, {0, 0, 0, 0, 0}, "A B\xE9XYZ", "     "},
       }) {
    ChannelRecord r = FullChannel(200);
    r.Name = FixedText<7>::From(c.name);
    r.PttIdCode = FixedText<5>::From(c.code);
    ChannelList list = ListOf({r});
    RadioImage image;
    ClearRadioImage(image);
    ScriptedPrompt prompt;
    ASSERT_TRUE(EncodeChannels(list, image, prompt)) << c.name;
    // Channel 200 is slot 199.
    const std::size_t w = 8192 + 32 * 199;
    EXPECT_EQ(ImageValues(image, w + 19, 7), c.nameBytes) << c.name;
    EXPECT_EQ(ImageValues(image, 1536 + 5 * 199, 5), c.codeBytes) << c.code;
    EXPECT_EQ(list.records[0].Name.Raw(), c.storedName);
    EXPECT_EQ(list.records[0].PttIdCode.Raw(), c.storedCode);
  }
}

TEST(ChannelCodec, EncodeDirectionCodes) {
  // Each pair is a direction value and the two-bit code expected in byte 10. Direction 1 is stored
  // as 2, direction 2 as 3, and both 0 and -1 as 0.
  for (const auto& [direction, stored] : {std::pair{0, 0}, {1, 2}, {2, 3}, {-1, 0}}) {
    ChannelRecord r = FullChannel(1);
    r.OffsetDirection = static_cast<OffsetSign>(direction);
    ChannelList list = ListOf({r});
    RadioImage image;
    ClearRadioImage(image);
    ScriptedPrompt prompt;
    ASSERT_TRUE(EncodeChannels(list, image, prompt));
    // Byte 10 of slot 0's record, which belongs to channel 1.
    EXPECT_EQ(image[8192 + 10] & 3, stored) << direction;
  }
}

TEST(ChannelCodec, EncodeRefusesValuesThatDoNotFit) {
  struct Case {
    const char* what;
    std::function<void(ChannelRecord&)> spoil;
  };
  const std::vector<Case> cases = {
      {"step above a byte", [](ChannelRecord& r) { r.StepIndex = 256; }},
      {"negative CTCSS index", [](ChannelRecord& r) { r.RxCtcssIndex = -1; }},
      {"DTMF group above a nibble", [](ChannelRecord& r) { r.DtmfCode = 16; }},
      {"flag wider than its bit", [](ChannelRecord& r) { r.TxInhibit = CheckFlag::FromStored(2); }},
      {"bandwidth wider than two bits", [](ChannelRecord& r) { r.Bandwidth = static_cast<ChannelBandwidth>(4); }},
      {"direction without a code", [](ChannelRecord& r) { r.OffsetDirection = static_cast<OffsetSign>(3); }},
      {"DCS code above 511", [](ChannelRecord& r) { r.TxDcsCode = 512; }},
      {"negative DCS code", [](ChannelRecord& r) { r.RxDcsCode = -1; }},
      {"PTT-ID nibble", [](ChannelRecord& r) { r.FiveTonePttId = 16; }},
      {"receive frequency not hexadecimal", [](ChannelRecord& r) { r.RxFreq = FixedText<9>::From("01X502500"); }},
      {"offset not hexadecimal", [](ChannelRecord& r) { r.TxOffset = FixedText<9>::From("   060000"); }},
      {"PTT-ID code not hexadecimal", [](ChannelRecord& r) { r.PttIdCode = FixedText<5>::From("12G"); }},
      {"number 0", [](ChannelRecord& r) { r.Number = 0; }},
      {"number 204", [](ChannelRecord& r) { r.Number = 204; }},
  };
  for (const auto& c : cases) {
    ChannelRecord bad = FullChannel(5);
    c.spoil(bad);
    // The bad record follows a good one, so one misfit anywhere in the list fails the whole
    // encode.
    ChannelList list = ListOf({FullChannel(3), bad});
    RadioImage image;
    ClearRadioImage(image);
    ScriptedPrompt prompt;
    EXPECT_FALSE(EncodeChannels(list, image, prompt)) << c.what;
    // Every kind of misfit produces the same single message.
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"SetCommDataByFrequencyError"}) << c.what;
  }
}

// Images of many shapes: decoding reads only the image, changes nothing in it
// but the repaired PTT-ID code bytes, and what it reads survives an encode into
// a cleared image and a second decode unchanged.
TEST(ChannelCodec, ImagesRoundTripThroughTheRecords) {
  struct Shape {
    const char* what;
    int fillByte;     // every image byte; -1 for random bytes
    int bitmapByte;   // both bitmaps; -1 to keep the fill
    int bcdPercent;   // share of slots given a BCD receive frequency (the VFO always)
    int minListed, maxListed;
  };
  const Shape shapes[] = {
      {"random bytes, most slots with a frequency", -1, -1, 75, 1, kSlotCount},
      {"random bytes, every slot used and scanned", -1, 0x00, 100, kSlotCount, kSlotCount},
      {"random bytes, every slot marked empty", -1, 0xFF, 100, 1, 1},
      {"random bytes, no frequencies added", -1, -1, 0, 1, kSlotCount},
      {"all bytes 0x00", 0x00, -1, 0, kSlotCount, kSlotCount},
      {"all bytes 0x99", 0x99, -1, 0, 1, kSlotCount},
      {"erased: all bytes 0xFF", 0xFF, -1, 0, 1, 1},
  };
  // A fixed seed makes every run build the same images.
  std::mt19937 rng(20261212);
  std::uniform_int_distribution<int> byte(0, 255), digit(0, 9), percent(0, 99);
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.what);
    for (int round = 0; round < 40; ++round) {
      RadioImage image;
      for (auto& b : image.All()) b = static_cast<std::uint8_t>(shape.fillByte < 0 ? byte(rng) : shape.fillByte);
      // Bytes 256 to 319 hold both bitmaps.
      if (shape.bitmapByte >= 0) image.Fill(256, 64, static_cast<std::uint8_t>(shape.bitmapByte));
      for (int slot = 0; slot <= kLastSlot; ++slot) {
        // The VFO has no empty bit, so it always gets a BCD frequency. Other slots get one when
        // the draw falls below bcdPercent.
        if (slot != kSlotVFO && percent(rng) >= shape.bcdPercent) continue;
        const std::size_t w = ChannelRecordAddress(slot);
        // About 80% of the chosen slots also get a BCD offset. The rest keep the fill in bytes
        // 4–7.
        const int bcdBytes = percent(rng) < 80 ? 8 : 4;  // the offset sometimes not BCD
        for (int i = 0; i < bcdBytes; ++i)
          image[w + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(digit(rng) << 4 | digit(rng));
      }
      const RadioImage original = image;

      ChannelList first;
      DecodeChannels(image, first);
      // A 0x00 bitmap lists every slot, and a 0xFF bitmap or an erased image lists only the VFO.
      ASSERT_GE(first.count, shape.minListed);
      ASSERT_LE(first.count, shape.maxListed);
      for (std::size_t i = 0; i < kImageSize; ++i) {
        const bool pttIdByte = i >= 1536 && i < 1536 + 1000;
        if (image[i] != original[i]) {
          // The one change decoding may make is clearing a PTT-ID code byte above 15 to 0.
          ASSERT_TRUE(pttIdByte && original[i] > 15 && image[i] == 0) << "byte " << i;
        }
      }

      // Encoding writes derived bits back into its list, so it works on a copy and leaves first as
      // decoded.
      ChannelList encoded = first;
      RadioImage second;
      ClearRadioImage(second);
      ScriptedPrompt prompt;
      ASSERT_TRUE(EncodeChannels(encoded, second, prompt)) << "round " << round;
      ChannelList again;
      DecodeChannels(second, again);
      // A second decode must return exactly the first list, so nothing decoded is lost by
      // encoding.
      ASSERT_EQ(again, first) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace tolvaro
