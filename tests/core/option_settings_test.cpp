/*
 * Tests EncodeOptions and DecodeOptions, which move OptionSettings and an OptionRegionDtmfValues
 * pair between image bytes 544..568, the six-byte password at 528 and the seven-byte power-on
 * message at 992. It also tests the fixed-size file form of the record. On a value that does not
 * fit, encoding reports SetCommDataByOptionError through the prompt and returns false, leaving
 * later bytes and both texts unwritten. Decoding reads out-of-range bytes back into range, leaves
 * the record-only members Option1706, Option1708 and Option1715 alone, and returns the DTMF pair
 * it read.
 */
#include "core/option_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_round_trip.h"
#include "support/image_bytes.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

using test::ImageBytes;
using test::Put;

// Gives most members distinct nonzero values, so each member's byte in the encoded region can be
// told apart.
OptionSettings SampleOptions() {
  OptionSettings o;
  o.Option1702 = 2;
  o.Option1703 = 1;
  o.OptionChannel = 201;
  o.Option1705 = 20;
  o.Option1707 = 2;
  o.Option1702Alt = 1;
  o.Option1709 = 4;
  o.Option1710 = 31;
  o.ToneFrequency = 3;
  o.Option1712 = 30;
  o.Option1713 = 3;
  o.Option1714 = 1;
  o.Option1716 = 1;
  o.TailToneElimination = true;
  o.Option1717 = 2;
  o.FunctionOperation = true;
  o.InternalFunctionOperation = true;
  o.InitializationKey = true;
  o.PhaseShift = 2;
  o.Option1719 = 1;
  o.Option1706 = 25;
  o.Option1708 = 2;
  o.Option1715 = 1;
  // WithNul stores "Hi" followed by a NUL. The password uses From with exactly six digits, so it
  // fills its field with no NUL.
  o.PowerOnMessage = FixedText<7>::WithNul("Hi");
  o.PowerOnPasswordEnabled = true;
  o.PowerOnPassword = FixedText<6>::From("123456");
  return o;
}

TEST(OptionCodec, EncodesEveryByteOfTheRegion) {
  RadioImage image;
  image.Fill(528, 48, 0xAA);  // bytes never written must keep this
  image.Fill(992, 8, 0xAA);
  ScriptedPrompt prompt;
  // The DTMF pair goes into the region as well: the first value, times 4, is added into byte 560,
  // and the second value becomes byte 562.
  ASSERT_TRUE(EncodeOptions(SampleOptions(), {1, 5}, image, prompt));
  EXPECT_TRUE(prompt.Messages().empty());

  //                     544  545  546   547  548   549  550  551  552   553  554  555  556   557  558  559
  const std::string region("\x02\x01\xC9\x14\xAA\x02\x01\x04\x1F\x00\x00\x03\x1E\x00\x03\x01"
                             // 560  561  562  563  564  565  566  567  568
                             "\x07\x02\x05\x0B\x02\x01\xAA\xAA\x01", 25);
  // Byte 560 is 0x07 = Option1716 1 + tail-tone flag 2 + 4 × first DTMF value 1. Byte 546 holds
  // OptionChannel 201 as 0xC9. Bytes 548, 566 and 567 keep their fill.
  EXPECT_EQ(ImageBytes(image, 544, 25), region);
  EXPECT_EQ(ImageBytes(image, 528, 6), "123456");
  // The password takes only 528..533, so the rest of the 528..543 fill stays.
  EXPECT_EQ(ImageBytes(image, 534, 10), std::string(10, '\xAA'));
  EXPECT_EQ(ImageBytes(image, 992, 8), std::string("Hi\0\0\0\0\0\xAA", 8));
}

TEST(OptionCodec, TextsAreCutAtNulAndZeroPadded) {
  struct Case {
    FixedText<7> message;
    FixedText<6> password;
    std::string messageBytes;
    std::string passwordBytes;
  };
  // A NUL in the stored text ends what is sent, and the remaining bytes become zeros rather than
  // spaces. A full-width text with no NUL, such as Welcome, fills all seven bytes.
  const Case cases[] = {
      {FixedText<7>::From("Welcome"), FixedText<6>::WithNul(""), "Welcome", std::string(6, '\0')},
      {FixedText<7>::WithNul("Hi"), FixedText<6>::WithNul("12"), std::string("Hi\0\0\0\0\0", 7),
       std::string("12\0\0\0\0", 6)},
      // Space padding without a NUL (a text assigned as is) is not sent either.
      {FixedText<7>::From("A B"), FixedText<6>::From("9"), std::string("A B\0\0\0\0", 7),
       std::string("9\0\0\0\0\0", 6)},
  };
  for (const auto& c : cases) {
    OptionSettings o;
    o.PowerOnMessage = c.message;
    o.PowerOnPassword = c.password;
    RadioImage image;
    ScriptedPrompt prompt;
    ASSERT_TRUE(EncodeOptions(o, {}, image, prompt));
    EXPECT_EQ(ImageBytes(image, 992, 7), c.messageBytes);
    EXPECT_EQ(ImageBytes(image, 528, 6), c.passwordBytes);
  }
}

// The cases follow field order, so firstUntouched is the byte the encoder was about to write when
// it stopped. The bytes before it are already written, so a failed encode leaves the image partly
// changed.
TEST(OptionCodec, ValueThatDoesNotFitAByteStopsTheEncoder) {
  struct Case {
    const char* what;
    OptionSettings options;
    OptionRegionDtmfValues dtmf;
    std::size_t firstUntouched;  // the bytes of the region before it are written, the rest not
  };
  std::vector<Case> cases;
  {
    OptionSettings o;
    o.Option1702 = 256;
    cases.push_back({"first byte", o, {}, 544});
  }
  {
    OptionSettings o;
    o.OptionChannel = -1;
    cases.push_back({"negative", o, {}, 546});
  }
  {
    OptionSettings o;
    o.Option1716 = 250;
    o.TailToneElimination = CheckFlag::FromStored(3);
    cases.push_back({"bit sum above 255", o, {}, 560});
  }
  {
    OptionSettings o;
    // A first DTMF value of 64 stops the encoder at byte 560, because 4 × 64 = 256 does not fit a
    // byte.
    cases.push_back({"ANI bit sum", o, {64, 0}, 560});
  }
  {
    OptionSettings o;
    o.Option1716 = 2;  // as a sum it would set the tail-tone bit
    cases.push_back({"flag of byte 560 above 1", o, {}, 560});
  }
  {
    OptionSettings o;
    o.InitializationKey = CheckFlag::FromStored(2);
    cases.push_back({"flag of byte 563 above 1", o, {}, 563});
  }
  {
    OptionSettings o;
    // 300 as the second DTMF value does not fit byte 562.
    cases.push_back({"send time", o, {0, 300}, 562});
  }
  {
    OptionSettings o;
    o.PowerOnPasswordEnabled = CheckFlag::FromStored(1000);
    cases.push_back({"last number", o, {}, 568});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RadioImage image;
    // The fill covers 528..1007 (the password, the region and the message), so a byte the encoder
    // writes shows up as no longer 0xAA.
    image.Fill(528, 480, 0xAA);
    ScriptedPrompt prompt;
    EXPECT_FALSE(EncodeOptions(c.options, c.dtmf, image, prompt));
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"SetCommDataByOptionError"});
    for (std::size_t a = 544; a < c.firstUntouched; ++a)
      if (a != 548 && a != 566 && a != 567) {  // never written
        EXPECT_NE(image[a], 0xAA) << a;
      }
    for (std::size_t a = c.firstUntouched; a <= 568; ++a) EXPECT_EQ(image[a], 0xAA) << a;
    // Neither text is written once the encoder stopped.
    EXPECT_EQ(ImageBytes(image, 992, 7), std::string(7, '\xAA'));
    EXPECT_EQ(ImageBytes(image, 528, 6), std::string(6, '\xAA'));
  }
}

// Decoding splits byte 560 into Option1716, the tail-tone flag and the first DTMF value. It reads
// the out-of-range 0x05 at 550 as 0, and copies each text up to its first 0x00 or 0xFF.
TEST(OptionCodec, DecodesBitsRepairsAndTexts) {
  RadioImage image;
  Put(image, 544, std::string_view("\x01\x00\x05\x07", 4));
  image[550] = 0x05;  // out of range: reads as 0
  image[560] = 0x07;
  image[562] = 0x03;
  image[563] = 0x0B;
  image[568] = 0x01;
  Put(image, 528, "12\xFF" "456");      // reading stops at 0xFF even with digits after
  Put(image, 992, std::string_view("Hi\0lo\0\0", 7));
  OptionSettings o;
  o.Option1706 = 7;  // record-only members survive a decode
  o.Option1708 = 2;
  o.Option1715 = 1;
  const auto dtmf = DecodeOptions(image, o);

  // 0x07 at 560 splits as 1 + 2 + 4 × 1, and 0x03 at 562 is the second DTMF value.
  EXPECT_EQ(dtmf, (OptionRegionDtmfValues{1, 3}));
  EXPECT_EQ(o.Option1702, 1);
  EXPECT_EQ(o.OptionChannel, 5);
  EXPECT_EQ(o.Option1705, 7);
  EXPECT_EQ(o.Option1702Alt, 0);
  EXPECT_EQ(o.Option1716, 1);
  EXPECT_EQ(o.TailToneElimination.Stored(), 1);
  EXPECT_EQ(o.FunctionOperation.Stored(), 1);
  EXPECT_EQ(o.InternalFunctionOperation.Stored(), 1);
  EXPECT_EQ(o.InitializationKey.Stored(), 1);
  EXPECT_EQ(o.PowerOnPasswordEnabled.Stored(), 1);
  EXPECT_EQ((std::vector<int>{o.Option1706, o.Option1708, o.Option1715}), (std::vector<int>{7, 2, 1}));
  // Only "12" comes before the 0xFF. The stored text gets one NUL after it and spaces for the
  // rest.
  EXPECT_EQ(o.PowerOnPassword.Raw(), std::string("12\0   ", 6));
  EXPECT_EQ(o.PowerOnMessage.Raw(), std::string("Hi\0    ", 7));

  // A second decode into the same record replaces the whole of each text, so nothing of "Hi" or
  // "12" is left.
  image[550] = 0x01;
  Put(image, 992, "Welcome");
  Put(image, 528, "654321");
  DecodeOptions(image, o);
  EXPECT_EQ(o.Option1702Alt, 1);
  EXPECT_EQ(o.PowerOnMessage.Raw(), "Welcome");
  EXPECT_EQ(o.PowerOnPassword.Raw(), "654321");
}

// The texts keep every byte up to the first 0x00 or 0xFF, trailing spaces
// included, with one NUL after a shorter text. The encoder cuts them with
// TrimAtNul, so a written record reads back as readers saw it, and from then
// on read, write and read again give the same bytes.
TEST(OptionCodec, TextsKeepTheirBytesAndSettleAfterOneWrite) {
  struct Case {
    std::string messageBytes;   // 7 image bytes
    std::string passwordBytes;  // 6 image bytes
    std::string messageRaw;
    std::string passwordRaw;
  };
  // The second case shows 0xFF cutting the password after "1 ", and the third a message of two
  // spaces before its NUL.
  const Case cases[] = {
      {"HELLO  ", "12345 ", "HELLO  ", "12345 "},
      {std::string("AB \0\0\0\0", 7), std::string("1 \xFF" "999", 6), std::string("AB \0   ", 7),
       std::string("1 \0   ", 6)},
      {std::string("  \0XYZW", 7), "      ", std::string("  \0    ", 7), "      "},
      {" A B C ", "9 8 7 ", " A B C ", "9 8 7 "},
  };
  for (const auto& c : cases) {
    RadioImage image;
    Put(image, 992, c.messageBytes);
    Put(image, 528, c.passwordBytes);
    OptionSettings first;
    const auto dtmf = DecodeOptions(image, first);
    EXPECT_EQ(first.PowerOnMessage.Raw(), c.messageRaw);
    EXPECT_EQ(first.PowerOnPassword.Raw(), c.passwordRaw);

    OptionSettings second;
    OptionSettings third;
    ScriptedPrompt prompt;
    RadioImage written;
    // Encoding drops trailing spaces that come without a NUL, so the first round compares only
    // Text(). From the second round on, whole records must match.
    ASSERT_TRUE(EncodeOptions(first, dtmf, written, prompt));
    DecodeOptions(written, second);
    EXPECT_EQ(second.PowerOnMessage.Text(), first.PowerOnMessage.Text()) << c.messageBytes;
    EXPECT_EQ(second.PowerOnPassword.Text(), first.PowerOnPassword.Text()) << c.messageBytes;
    RadioImage again;
    ASSERT_TRUE(EncodeOptions(second, dtmf, again, prompt));
    DecodeOptions(again, third);
    EXPECT_EQ(third, second) << c.messageBytes;
  }
}

// SetDefaultOptions overwrites even the members SampleOptions set, and the defaults then pass
// through a cleared image and back unchanged.
TEST(OptionCodec, DefaultsAndRoundTripOfTheDefaults) {
  OptionSettings o = SampleOptions();
  SetDefaultOptions(o);
  EXPECT_EQ(o.PowerOnMessage.Raw(), "Welcome");
  EXPECT_EQ(o.PowerOnPassword.Raw(), std::string("\0     ", 6));
  EXPECT_EQ(o.PowerOnPasswordEnabled.Stored(), 0);
  EXPECT_EQ(o.Option1703, 0);
  EXPECT_EQ(o.Option1715, 0);

  RadioImage image;
  ClearRadioImage(image);
  ScriptedPrompt prompt;
  ASSERT_TRUE(EncodeOptions(o, {0, 1}, image, prompt));
  OptionSettings back = SampleOptions();
  // DecodeOptions leaves these members as they were, so they are set by hand to the defaults' 0
  // before the record is compared.
  back.Option1706 = back.Option1708 = back.Option1715 = 0;
  EXPECT_EQ(DecodeOptions(image, back), (OptionRegionDtmfValues{0, 1}));
  EXPECT_EQ(back, o);
}

// The file form is kOptionSettingsFileSize bytes in member order, with multi-byte integers
// little-endian and the texts as their raw stored bytes.
TEST(OptionFile, SixtyOneBytesInFieldOrder) {
  const OptionSettings o = SampleOptions();
  const auto b = test::ExpectFileRoundTrip(o);
  ASSERT_EQ(b.size(), kOptionSettingsFileSize);
  EXPECT_EQ(b[0], 2);      // Option1702
  // 201 fits in the low byte, so the high byte at offset 5 is 0.
  EXPECT_EQ(b[4], 201);    // OptionChannel, little-endian
  EXPECT_EQ(b[5], 0);
  EXPECT_EQ(b[40], 25);    // Option1706
  EXPECT_EQ(b[44], 1);     // Option1715
  EXPECT_EQ(std::string(b.begin() + 46, b.begin() + 53), std::string("Hi\0    ", 7));
  EXPECT_EQ(b[53], 1);     // PowerOnPasswordEnabled
  EXPECT_EQ(std::string(b.begin() + 55, b.end()), "123456");

  // Negative numbers survive the file as two's complement.
  OptionSettings neg;
  neg.Option1708 = -2;
  test::ExpectFileRoundTrip(neg);
}

}  // namespace
}  // namespace tolvaro
