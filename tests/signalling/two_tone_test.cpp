/*
 * Tests the 2-Tone settings codec on the radio image and in the data file. Encoded writes a record
 * into a cleared image, and the tests read it back with GetCommDataBy2Tone. They check pinned
 * bytes, the in-use bitmap, name padding, repair of bad stored bytes and random round trips, then
 * the fallback rule of ValidTwoToneEntry and the file layout of Serialize.
 */
#include "signalling/two_tone.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/byte_stream.h"
#include "core/radio_image.h"
#include "core/scripted_prompt.h"
#include "support/file_round_trip.h"
#include "support/image_bytes.h"
#include "support/image_round_trip.h"
#include "support/random_signalling.h"

namespace tolvaro {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::ImageValues;

// Starts from a cleared image so the bytes the encoder leaves alone are known; a false result or
// any prompt text fails the calling test.
RadioImage Encoded(const TwoToneSettings& t) {
  RadioImage image;
  ClearRadioImage(image);
  ScriptedPrompt prompt;
  EXPECT_TRUE(SetCommDataBy2Tone(t, image, prompt));
  EXPECT_TRUE(prompt.Texts().empty());
  return image;
}

TEST(TwoToneCodec, SettingsBytesAndTheirByteOrders) {
  TwoToneSettings t;
  t.FirstTone = 3217;  // 321.7 Hz
  t.SecondTone = 0x0102;
  t.FirstToneCount = 0x0304;
  t.SecondToneCount = 0x0506;
  t.DecodeResponse = 2;
  t.Timing1 = 5;
  t.Timing2 = 50;
  t.Timing3 = 100;
  t.Timing4 = 20;
  t.ResetTime = 250;
  t.SideTone = 1;
  t.Sequence = 14;
  t.ToneA = 3217;
  t.ToneB = 0x0708;
  t.ToneC = 0x090A;
  t.ToneD = 0x0B0C;
  // The pinned run shows two byte orders in the image: SecondTone 0x0102 is stored as 02 01, low
  // byte first, while ToneB 0x0708 is stored as 07 08, high byte first.
  test::ExpectImageRoundTrip(
      t, [](const TwoToneSettings& r, RadioImage& image) { image = Encoded(r); }, GetCommDataBy2Tone,
      region::kTwoToneSettings,
      std::string_view("\x91\x0C\x02\x01\x04\x03\x06\x05\x02\x05\x32\x64\x14\xFA\x01\x0E"
                       "\x0C\x91\x07\x08\x09\x0A\x0B\x0C",
                       24));
}

TEST(TwoToneCodec, NewDataEntryAndTheInUseBitmap) {
  RadioImage image = Encoded(TwoToneSettings{});
  EXPECT_EQ(ImageValues(image, 2816, 8), (Bytes{0x48, 0x3A, 0x34, 0x14, 0x91, 0x0C, 0x41, 0x24}));
  EXPECT_EQ(ImageValues(image, 2824, 7), Bytes(7, 0));  // empty name
  // The bitmap at 896 has one bit per entry, set while the entry is free; entry 0 is in use by
  // default, which clears bit 0 of the first byte and gives 0xFE.
  EXPECT_EQ(ImageValues(image, 896, 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));

  TwoToneSettings allFree;
  allFree.Entry[0].Free = true;
  EXPECT_EQ(ImageValues(Encoded(allFree), 896, 4), Bytes(4, 0xFF));

  TwoToneSettings some;
  some.Entry[9].Free = false;
  some.Entry[31].Free = false;
  // Entry 9 is bit 1 of the second byte (0xFD) and entry 31 is bit 7 of the fourth byte (0x7F).
  EXPECT_EQ(ImageValues(Encoded(some), 896, 4), (Bytes{0xFE, 0xFD, 0xFF, 0x7F}));
}

TEST(TwoToneCodec, NamesAndRepairedBytes) {
  TwoToneSettings t;
  t.Entry[1].Name = FixedText<7>::WithNul("AB");
  t.Entry[2].Name = FixedText<7>::From("ABCDEFG");
  RadioImage image = Encoded(t);
  // A name made with a NUL is written padded with spaces to seven bytes; a full seven-letter name
  // fills its slot with no terminator.
  EXPECT_EQ(ImageValues(image, 2816 + 16 + 8, 7), (Bytes{'A', 'B', 32, 32, 32, 32, 32}));
  EXPECT_EQ(ImageValues(image, 2816 + 32 + 8, 7), (Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G'}));

  image[783] = 20;           // sequence beyond "Long C"
  // A first name byte of 255 makes the whole slot read as empty, even with a letter after it.
  image[2816 + 48 + 8] = 255;  // erased name
  image[2816 + 48 + 9] = 'X';
  TwoToneSettings back;
  GetCommDataBy2Tone(image, back);
  EXPECT_EQ(back.Sequence, 0);
  EXPECT_EQ(back.Entry[1].Name.Text(), "AB");
  EXPECT_EQ(back.Entry[2].Name.Text(), "ABCDEFG");
  EXPECT_EQ(back.Entry[3].Name.Text(), "");

  // 14 ("Long C") is the last sequence; the first one past it repairs too.
  for (const std::uint8_t stored : {14, 15, 255}) {
    image[783] = stored;
    GetCommDataBy2Tone(image, back);
    EXPECT_EQ(back.Sequence, stored == 14 ? 14 : 0) << int(stored);
  }
}

TEST(TwoToneCodec, RandomRecordsSurviveEncodeAndDecode) {
  testing::SignallingRandom random(77);
  for (int round = 0; round < 200; ++round) {
    const TwoToneSettings t = random.TwoTone();
    // The decode target starts as a different random record, so every field has to be overwritten;
    // a field the decoder skipped would show up as a mismatch.
    TwoToneSettings back = random.TwoTone();
    GetCommDataBy2Tone(Encoded(t), back);
    ASSERT_EQ(back, t) << "round " << round;
  }
}

TEST(TwoToneEntries, ValidEntryFallsBackToTheLowestInUse) {
  TwoToneSettings t;  // entry 0 in use
  t.Entry[5].Free = false;
  EXPECT_EQ(ValidTwoToneEntry(t, 5), 5);
  // A free index, or one out of range such as -1 or 32, falls to the lowest entry in use; when no
  // entry is in use it falls to 0.
  EXPECT_EQ(ValidTwoToneEntry(t, 6), 0);
  EXPECT_EQ(ValidTwoToneEntry(t, -1), 0);
  EXPECT_EQ(ValidTwoToneEntry(t, 32), 0);
  t.Entry[0].Free = true;
  EXPECT_EQ(ValidTwoToneEntry(t, 31), 5);
  t.Entry[5].Free = true;
  EXPECT_EQ(ValidTwoToneEntry(t, 7), 0);  // none in use
}

TEST(TwoToneFile, LayoutAndRoundTrip) {
  ByteWriter out;
  Serialize(out, TwoToneSettings{});
  ASSERT_EQ(out.Size(), kTwoToneSettingsFileSize);
  // Entry 0 follows the 24 settings bytes: Free (0), then counts and tones high byte first.
  EXPECT_EQ(Bytes(out.Bytes().begin() + 24, out.Bytes().begin() + 41),
            (Bytes{0, 0, 58, 72, 20, 52, 12, 145, 36, 65, 0, ' ', ' ', ' ', ' ', ' ', ' '}));
  EXPECT_EQ(out.Bytes()[41], 1);  // entry 1 is free

  TwoToneSettings t;
  t.FirstTone = 0x0102;
  t.ToneA = 0x0304;
  ByteWriter w1;
  Serialize(w1, t);
  // In the file the order is the reverse of the image: FirstTone goes high byte first and ToneA
  // low byte first.
  EXPECT_EQ(w1.Bytes()[0], 0x01);   // high byte first
  EXPECT_EQ(w1.Bytes()[12], 0x04);  // ToneA low byte first

  test::ExpectFileRoundTrip(testing::SignallingRandom(3).TwoTone());
}

}  // namespace
}  // namespace tolvaro
