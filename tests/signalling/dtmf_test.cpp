/*
 * Checks the DTMF codec between DtmfSettings and a RadioImage. SetCommDataByDTMF writes a record
 * into image bytes and returns false with one prompt message when a value cannot be stored.
 * GetCommDataByDTMF reads the bytes back and repairs or empties what is out of range. The cases
 * cover the packing of code digits, bytes the encoder must leave alone, repairs on read, values
 * the encoder refuses, random round trips and the byte layout of the settings file.
 */
#include "signalling/dtmf.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/byte_stream.h"
#include "core/radio_image.h"
#include "core/scripted_prompt.h"
#include "support/file_round_trip.h"
#include "support/image_bytes.h"
#include "support/random_signalling.h"

namespace tolvaro {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::ImageValues;
using test::PutValues;

// Filler for every image byte, so any byte still holding it after encoding was never written.
constexpr std::uint8_t kUntouched = 0xAA;

// An image filled entirely with kUntouched, so any write past a field's own bytes shows.
RadioImage FilledImage() {
  RadioImage image;
  image.Fill(0, kImageSize, kUntouched);
  return image;
}

// Each case puts one code and length into a default record, encodes it, checks the length byte,
// the packed digits and the gap before the length byte, then decodes. For example "123" with
// length 3 packs as 0x12, 0x30, so the odd last digit is completed with a 0 nibble.
TEST(DtmfCodec, PacksCodesTwoSymbolsPerByte) {
  struct Case {
    const char* what;
    std::string text;
    int len;
    // data is the address of the first packed byte and length the address of the code's length
    // byte.
    std::size_t data, length;  // image places of the code
    Bytes bytes;
    int storedLen;
    std::string decoded;  // the code read back from the image
  };
  const Case cases[] = {
      {"odd length ends with a 0 nibble", "123", 3, 832, 844, {0x12, 0x30}, 3, "123"},
      {"* and # as E and F", "EF", 2, 752, 759, {0xEF}, 2, "EF"},
      {"text longer than its length is cut", "12345", 3, 1024, 1036, {0x12, 0x30}, 3, "123"},
      {"text shorter than its length is completed", "1", 4, 848, 860, {0x10, 0x00}, 4, "1000"},
      {"lower-case hex digits", "abcd", 4, 760, 767, {0xAB, 0xCD}, 4, "ABCD"},
      {"full width", "0123456789ABCDEF01234567", 24, 1024 + 16 * 15, 1036 + 16 * 15,
       {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67}, 24, "0123456789ABCDEF01234567"},
      {"length beyond the width is stored as empty", "123", 25, 832, 844, {}, 0, ""},
  };
  // The code and length fields a case's image place belongs to.
  auto visit = [](DtmfSettings& d, std::size_t data, auto&& use) {
    // Addresses that match none of the four named codes are memory slots 16 bytes apart from 1024,
    // so 1024 + 16 * 15 selects Memory[15].
    if (data == 832) use(d.BeginCode, d.BeginLen);
    else if (data == 848) use(d.EndCode, d.EndLen);
    else if (data == 752) use(d.KillCode, d.KillLen);
    else if (data == 760) use(d.StunCode, d.StunLen);
    else use(d.Memory[(data - 1024) / 16].Code, d.Memory[(data - 1024) / 16].Len);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DtmfSettings d;
    visit(d, c.data, [&](auto& code, std::int16_t& len) {
      // The field's own fixed-text type builds the value, so one lambda serves fields of different
      // widths.
      code = std::remove_reference_t<decltype(code)>::WithNul(c.text);
      len = static_cast<std::int16_t>(c.len);
    });

    RadioImage image = FilledImage();
    ScriptedPrompt prompt;
    ASSERT_TRUE(SetCommDataByDTMF(d, image, prompt));
    // This can differ from c.len: a length of 25 is beyond the 24-symbol width and is stored as 0
    // with no data bytes.
    EXPECT_EQ(image[c.length], c.storedLen);
    EXPECT_EQ(ImageValues(image, c.data, c.bytes.size()), c.bytes);
    // Bytes between the last data byte and the length byte are not written.
    for (std::size_t i = c.data + c.bytes.size(); i < c.length; ++i) EXPECT_EQ(image[i], kUntouched) << i;

    DtmfSettings back;
    GetCommDataByDTMF(image, back);
    visit(back, c.data, [&](auto& code, std::int16_t& len) {
      EXPECT_EQ(len, c.storedLen);
      EXPECT_EQ(code.Text(), c.decoded);
    });
  }
}

// The image is not filled here, so any byte the test does not set keeps RadioImage's own default.
TEST(DtmfCodec, UnpacksCodesAndRejectsLengthsBeyondTheWidth) {
  RadioImage image;
  image[832] = 0x12;
  image[833] = 0x30;
  image[844] = 3;
  image[752] = 0xEF;
  image[759] = 2;
  // A length over the code's width reads as length 0 with an empty code, as the checks below show.
  image[860] = 25;  // end code length beyond 24
  image[767] = 15;  // stun code length beyond 14
  DtmfSettings d;
  GetCommDataByDTMF(image, d);
  EXPECT_EQ(d.BeginLen, 3);
  EXPECT_EQ(d.BeginCode, FixedText<24>::WithNul("123"));
  EXPECT_EQ(d.KillCode.Text(), "EF");
  EXPECT_EQ(d.KillLen, 2);
  EXPECT_EQ(d.EndLen, 0);
  EXPECT_EQ(d.EndCode.Text(), "");
  EXPECT_EQ(d.StunLen, 0);
}

// Values are chosen so that the encoder repairs some of them: Separator 9 is written as 14,
// DecodeResponse 3 as 0 and FirstDigitDelay 251 as 0, while the switched-off group code is written
// as 255.
TEST(DtmfCodec, SettingsBytesAreCheckedBothWays) {
  DtmfSettings d;
  d.Separator = 9;
  d.GroupCode = kDtmfGroupCodeOff;
  d.DecodeResponse = 3;
  d.FirstDigitDelay = 251;
  d.PreSendDelay = 7;
  d.ResetTime = 250;
  d.SideTone = 1;
  d.PostSendDelay = 33;
  d.PauseTime = 75;
  RadioImage image;
  ScriptedPrompt prompt;
  ASSERT_TRUE(SetCommDataByDTMF(d, image, prompt));
  // Bytes 736..741 hold Separator, GroupCode, DecodeResponse, PreSendDelay, FirstDigitDelay and
  // ResetTime, in that order.
  EXPECT_EQ(ImageValues(image, 736, 6), (Bytes{14, 255, 0, 7, 0, 250}));
  // Bytes 749..751 hold SideTone, PostSendDelay and PauseTime.
  EXPECT_EQ(ImageValues(image, 749, 3), (Bytes{1, 33, 75}));

  // The decoder maps the same way, and repairs 738 and 740 in the image.
  image[736] = 16;
  // Bad values at 738 and 740 test that the decoder writes its repaired 0 back into the image as
  // well as into the record.
  image[738] = 7;
  image[740] = 251;
  DtmfSettings back;
  GetCommDataByDTMF(image, back);
  EXPECT_EQ(back.Separator, 14);
  EXPECT_EQ(back.GroupCode, kDtmfGroupCodeOff);
  EXPECT_EQ(back.DecodeResponse, 0);
  EXPECT_EQ(image[738], 0);
  EXPECT_EQ(back.FirstDigitDelay, 0);
  EXPECT_EQ(image[740], 0);
  EXPECT_EQ(back.PreSendDelay, 7);
  EXPECT_EQ(back.ResetTime, 250);
}

// Read then write: the group code and the first-digit delay at their edges.
// A group code switched off (0xFF) stays off; other values outside A..# read
// as A. A delay of 250 (2.5 s) is valid and kept; above it reads as 0.
TEST(DtmfCodec, GroupCodeAndFirstDigitDelayKeepTheirValidEdges) {
  // address is 737 (group code) or 740 (first-digit delay); radio is the byte read, decoded the
  // field value and written the byte the encoder then stores.
  struct Case {
    std::size_t address;
    std::uint8_t radio;
    int decoded;
    std::uint8_t written;
  };
  const Case cases[] = {
      {737, 0xFF, kDtmfGroupCodeOff, 0xFF}, {737, 10, 10, 10}, {737, 15, 15, 15}, {737, 9, 10, 10},
      {737, 16, 10, 10},                    {737, 0, 10, 10},  {740, 250, 250, 250}, {740, 0, 0, 0},
      {740, 251, 0, 0},                     {740, 0xFF, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.address << " = " << int(c.radio));
    // Only the byte under test is set, so each case reads a single field from an otherwise default
    // image.
    RadioImage image;
    image[c.address] = c.radio;
    DtmfSettings d;
    GetCommDataByDTMF(image, d);
    EXPECT_EQ(c.address == 737 ? d.GroupCode : d.FirstDigitDelay, c.decoded);
    RadioImage written;
    ScriptedPrompt prompt;
    ASSERT_TRUE(SetCommDataByDTMF(d, written, prompt));
    EXPECT_EQ(written[c.address], c.written);
  }
}

// The own identity is three digit bytes at 743..745. The encoder completes a short identity with 0
// and writes the completed text back into SelfId. A blank identity is encoded as "000".
TEST(DtmfCodec, OwnIdentityDigits) {
  struct Case {
    std::string stored;
    Bytes bytes;
    std::string after;
  };
  const Case encodes[] = {
      {"   ", {0, 0, 0}, "000"},  // not numeric
      {"407", {4, 0, 7}, "407"},
      {"12", {1, 2, 0}, "120"},   // completed with 0
      {"", {0, 0, 0}, "000"},
  };
  for (const auto& c : encodes) {
    SCOPED_TRACE(c.stored);
    DtmfSettings d;
    d.SelfId = FixedText<3>::WithNul(c.stored);
    RadioImage image;
    ScriptedPrompt prompt;
    ASSERT_TRUE(SetCommDataByDTMF(d, image, prompt));
    EXPECT_EQ(ImageValues(image, 743, 3), c.bytes);
    EXPECT_EQ(d.SelfId.Raw(), c.after);
  }

  // A digit byte above 9 makes the decoder read the whole identity as "000", not only that digit.
  const std::pair<Bytes, std::string> decodes[] = {
      {{1, 2, 10}, "000"}, {{4, 0, 7}, "407"}, {{9, 9, 9}, "999"}};
  for (const auto& [bytes, id] : decodes) {
    RadioImage image;
    PutValues(image, 743, bytes);
    DtmfSettings d;
    GetCommDataByDTMF(image, d);
    EXPECT_EQ(d.SelfId.Raw(), id);
  }
}

// A random record is encoded into a filled image. Bytes 742 and 746..748, bytes 845..847, and
// bytes 1037..1039 of each of the 16 memory slots (16-byte stride) carry no DTMF field and must
// keep kUntouched.
TEST(DtmfCodec, LeavesBytesWithoutAFieldUnchanged) {
  RadioImage image = FilledImage();
  DtmfSettings d = testing::SignallingRandom(7).Dtmf();
  ScriptedPrompt prompt;
  ASSERT_TRUE(SetCommDataByDTMF(d, image, prompt));
  std::vector<std::size_t> kept{742, 746, 747, 748, 845, 846, 847};
  for (std::size_t k = 0; k < 16; ++k)
    for (std::size_t i = 1037; i < 1040; ++i) kept.push_back(i + 16 * k);
  for (auto i : kept) EXPECT_EQ(image[i], kUntouched) << "byte " << i;
  // The option bytes that carry AniEnabled and SendTimeIndex belong to the option codec.
  EXPECT_EQ(image[560], kUntouched);
  EXPECT_EQ(image[562], kUntouched);
}

// Each case changes one field of a default record. The encoder must refuse it and show exactly the
// one error text.
TEST(DtmfCodec, ValuesThatCannotBeStoredFailTheEncoder) {
  struct Case {
    const char* what;
    void (*change)(DtmfSettings&);
  };
  const Case cases[] = {
      {"symbol that is not hexadecimal",
       [](DtmfSettings& d) { d.Memory[3] = {FixedText<24>::WithNul("12G4"), 4}; }},
      {"own identity with a non-digit", [](DtmfSettings& d) { d.SelfId = FixedText<3>::From("1.5"); }},
      {"number above a byte", [](DtmfSettings& d) { d.PreSendDelay = 256; }},
      {"negative number", [](DtmfSettings& d) { d.PauseTime = -1; }},
      {"negative code length", [](DtmfSettings& d) { d.KillLen = -2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DtmfSettings d;
    c.change(d);
    RadioImage image;
    ScriptedPrompt prompt;
    EXPECT_FALSE(SetCommDataByDTMF(d, image, prompt));
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"SetCommDataByDTMFError"});
  }
}

// The fixed seed makes the 200 rounds repeat from run to run.
TEST(DtmfCodec, RandomRecordsSurviveEncodeAndDecode) {
  testing::SignallingRandom random(2024);
  for (int round = 0; round < 200; ++round) {
    DtmfSettings d = random.Dtmf();
    const DtmfSettings original = d;
    RadioImage image;
    // A cleared image gives every round the same known start.
    ClearRadioImage(image);
    ScriptedPrompt prompt;
    ASSERT_TRUE(SetCommDataByDTMF(d, image, prompt));
    EXPECT_EQ(d, original) << "a valid record is not changed by encoding";
    // AniEnabled, SendTimeIndex and PttIdMode are copied from the original because the decoder
    // does not fill them; every other field must come from the image.
    DtmfSettings back = random.Dtmf();  // fields outside the image come from here
    back.AniEnabled = original.AniEnabled;
    back.SendTimeIndex = original.SendTimeIndex;
    back.PttIdMode = original.PttIdMode;
    GetCommDataByDTMF(image, back);
    ASSERT_EQ(back, original) << "round " << round;
  }
}

// A default record must serialize to exactly kDtmfSettingsFileSize bytes.
TEST(DtmfFile, LayoutAndRoundTrip) {
  ByteWriter out;
  Serialize(out, DtmfSettings{});
  ASSERT_EQ(out.Size(), kDtmfSettingsFileSize);
  const auto& bytes = out.Bytes();
  // After 16 memories and four codes (500 bytes): AniEnabled, SendTimeIndex,
  // PttIdMode, the own identity, then Separator.
  EXPECT_EQ(Bytes(bytes.begin() + 500, bytes.begin() + 511),
            (Bytes{0, 0, 1, 0, 3, 0, '0', '0', '0', 14, 0}));
  EXPECT_EQ(bytes[24], 0);  // first memory's length follows its 24 text bytes
  EXPECT_EQ(bytes[0], 0);   // empty code: NUL, then spaces
  EXPECT_EQ(bytes[1], ' ');

  // ExpectFileRoundTrip returns the written bytes; one byte short must leave the reader in its
  // failed state.
  const auto written = test::ExpectFileRoundTrip(testing::SignallingRandom(5).Dtmf());
  const auto shortBytes = std::span(written).first(kDtmfSettingsFileSize - 1);
  ByteReader shortInput(shortBytes);
  DtmfSettings back;
  Deserialize(shortInput, back);
  EXPECT_TRUE(shortInput.Failed());
}

}  // namespace
}  // namespace tolvaro
