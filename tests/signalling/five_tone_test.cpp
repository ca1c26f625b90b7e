/*
 * Checks the 5-Tone codec between FiveToneSettings, a decode-time byte and a RadioImage.
 * SetCommDataBy5Tone writes the record and may change it to what the image received, such as codes
 * cut to their slot or completed with E. GetCommDataBy5Tone reads it back, limits lengths to each
 * slot and repairs impossible bytes. Most tests encode into an image of filler bytes through
 * Encoded so that stray writes show. The file also checks the tone standard table,
 * ValidFiveToneEntry and the settings file layout.
 */
#include "signalling/five_tone.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/byte_stream.h"
#include "core/radio_image.h"
#include "support/file_round_trip.h"
#include "support/image_bytes.h"
#include "support/image_round_trip.h"
#include "support/random_signalling.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::ImageValues;

constexpr std::uint8_t kUntouched = 0xAA;
// Address of decode entry 0. The entries are 32 bytes apart, so entry j starts at kEntry0 + 32 *
// j.
constexpr std::size_t kEntry0 = 3328;

// Builds an entry marked in use with the given digits and length; all other fields keep their
// defaults.
ToneCodeEntry Code(std::string_view digits, int len) {
  ToneCodeEntry e;
  e.Free = false;
  e.Code = FixedText<40>::WithNul(digits);
  e.Len = static_cast<std::uint8_t>(len);
  return e;
}

// An image whose every byte is kUntouched except the cleared entry bitmap, so
// that stray writes show.
RadioImage UntouchedImage() {
  RadioImage image;
  image.Fill(0, kImageSize, kUntouched);
  // 0xFF in all 13 bitmap bytes marks every entry free, so a record with no entries in use leaves
  // them as they are.
  image.Fill(912, 13, 0xFF);
  return image;
}

// Encodes into `image`; a valid record encodes without a word.
void Encode(FiveToneSettings& f, std::uint8_t decodeTime, RadioImage& image) {
  ScriptedPrompt prompt;
  // A valid record must encode and produce no prompt message at all.
  EXPECT_TRUE(SetCommDataBy5Tone(f, decodeTime, image, prompt));
  EXPECT_TRUE(prompt.Texts().empty());
}

// The decode time defaults to 2, the value later checks expect back.
RadioImage Encoded(FiveToneSettings& f, std::uint8_t decodeTime = 2) {
  RadioImage image = UntouchedImage();
  Encode(f, decodeTime, image);
  return image;
}

// Entry layout as checked below: +1 standard, +2 digit count, +3 tone length, then two hex digits
// per byte from +4, with an odd last digit completed by an E nibble.
TEST(FiveToneCodec, CodeSlotDigitsLengthAndToneLength) {
  FiveToneSettings f;
  f.Entry[0] = Code("12345", 5);
  f.Entry[1] = Code("12", 3);  // shorter than its length: completed with E
  f.Entry[1].ToneLength = 2;   // outside 3..10
  f.Entry[2] = Code("ABCDEF0123", 4);
  f.Entry[2].Standard = 9;
  f.Entry[2].ToneLength = 10;
  RadioImage image = Encoded(f);

  // Entry 0 gives standard 0, length 5, default tone length 7 and digits 12 34 5E.
  EXPECT_EQ(ImageValues(image, kEntry0 + 1, 6), (Bytes{0, 5, 7, 0x12, 0x34, 0x5E}));
  EXPECT_EQ(image[kEntry0], kUntouched);
  EXPECT_EQ(image[kEntry0 + 7], kUntouched);  // bytes past the last digit are not written
  // Entry 1 has length 3 but only "12", so the encoder completes it to "12E", stored as 0x12 and
  // 0xEE. Its tone length of 2 is outside 3..10 and is written as 7.
  EXPECT_EQ(ImageValues(image, kEntry0 + 32 + 2, 4), (Bytes{3, 7, 0x12, 0xEE}));
  // Entry 2 keeps standard 9 and tone length 10, and its ten digits are cut to the length 4,
  // giving 0xAB, 0xCD.
  EXPECT_EQ(ImageValues(image, kEntry0 + 64 + 1, 5), (Bytes{9, 4, 10, 0xAB, 0xCD}));
  EXPECT_EQ(image[kEntry0 + 31], kUntouched);
  // The record now holds what the radio got, as a read gives it back: the
  // digits, then spaces.
  EXPECT_EQ(f.Entry[1].Code, FixedText<40>::From("12E"));
  EXPECT_EQ(f.Entry[2].Code, FixedText<40>::From("ABCD"));
  EXPECT_EQ(f.Entry[1].ToneLength, 2) << "the tone length repair is not stored back";

  FiveToneSettings back;
  std::uint8_t decodeTime = 0;
  // A tone length byte of 0xFF must read back as 7.
  image[kEntry0 + 32 + 3] = 0xFF;
  GetCommDataBy5Tone(image, back, decodeTime);
  EXPECT_EQ(back.Entry[0].Code.Text(), "12345");
  EXPECT_EQ(back.Entry[0].Len, 5);
  EXPECT_EQ(back.Entry[1].Code, f.Entry[1].Code);
  EXPECT_EQ(back.Entry[1].ToneLength, 7);
  EXPECT_EQ(back.Entry[2].Standard, 9);
  EXPECT_EQ(back.Entry[2].ToneLength, 10);
  EXPECT_EQ(decodeTime, 2);
}

// A 40-digit code with length 200 is cut to the slot's capacity, both in the image and in the
// record. Each case also checks that the byte after the digit area keeps its value.
TEST(FiveToneCodec, OverlongCodesAreCutToTheirSlot) {
  struct Case {
    const char* what;
    std::size_t slot;      // image address of the slot
    int capacity;          // digits
    std::size_t nextByte;  // first byte after the slot's digit area
  };
  const Case cases[] = {
      {"begin code", 864, 24, 880},  // followed by the end slot
      {"end code", 880, 24, 896},    // followed by the 2-Tone bitmap
      {"last decode entry", kEntry0 + 32 * 99, 40, kEntry0 + 32 * 99 + 24},
  };
  const std::string digits = "0123456789ABCDEF0123456789ABCDEF01234567";  // 40
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FiveToneSettings f;
    ToneCodeEntry& e = c.slot == 864 ? f.BeginCode : c.slot == 880 ? f.EndCode : f.Entry[99];
    e = Code(digits, 200);
    RadioImage image = Encoded(f);
    EXPECT_EQ(image[c.slot + 2], c.capacity);
    const std::vector<std::uint8_t> pairs{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23,
                                          0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67};
    const auto bytes = static_cast<std::size_t>(c.capacity / 2);
    // Digits start at slot + 4, two per byte, so 24 digits fill 12 bytes.
    EXPECT_EQ(ImageValues(image, c.slot + 4, bytes), Bytes(pairs.begin(), pairs.begin() + bytes));
    if (c.slot == 864) {
      EXPECT_EQ(image[880], kUntouched);
    } else if (c.slot == 880) {
      EXPECT_EQ(ImageValues(image, 896, 4), Bytes(4, kUntouched));
    } else {
      EXPECT_EQ(image[c.nextByte], 0) << "the empty name follows the digits";
    }
    EXPECT_EQ(e.Len, c.capacity);
    EXPECT_EQ(e.Code.Text(), digits.substr(0, static_cast<std::size_t>(c.capacity)));

    // A length byte beyond the slot reads only the slot's own digits.
    image[c.slot + 2] = 255;
    FiveToneSettings back;
    std::uint8_t decodeTime = 0;
    GetCommDataBy5Tone(image, back, decodeTime);
    const ToneCodeEntry& r = c.slot == 864 ? back.BeginCode : c.slot == 880 ? back.EndCode : back.Entry[99];
    EXPECT_EQ(r.Len, c.capacity);
    EXPECT_EQ(r.Code.Text(), digits.substr(0, static_cast<std::size_t>(c.capacity)));
  }

  // Information codes are 32 bytes apart from 1280. Their length byte is at +2 and their digits
  // are one per byte from +3, with room for 12, so a length of 20 is stored as 12.
  FiveToneSettings f;
  f.InfoCode[7].Len = 20;
  f.InfoCode[7].Code = FixedText<12>::From("123456789ABC");
  RadioImage image = Encoded(f);
  const std::size_t p = 1280 + 32 * 7;
  EXPECT_EQ(image[p + 2], 12);
  EXPECT_EQ(ImageValues(image, p + 3, 12), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(image[p + 15], kUntouched);
  EXPECT_EQ(f.InfoCode[7].Len, 12);
}

// Bit j of the bitmap at 912 is cleared when entry j is in use. Entry 99 is bit 3 of byte 12,
// giving 0xF7, and bits 4..7 of that byte lie past the last entry and must keep the 1s they had.
TEST(FiveToneCodec, EntryBitmapKeepsTheBitsPastTheLastEntry) {
  FiveToneSettings f;
  f.Entry[0].Free = false;
  f.Entry[9].Free = false;
  f.Entry[99].Free = false;
  RadioImage image = Encoded(f);
  EXPECT_EQ(ImageValues(image, 912, 13), (Bytes{0xFE, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xFF, 0xF7}));
  FiveToneSettings back;
  std::uint8_t decodeTime = 0;
  GetCommDataBy5Tone(image, back, decodeTime);
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j)
    EXPECT_EQ(back.Entry[j].Free.Stored(), j == 0 || j == 9 || j == 99 ? 0 : 1) << j;
}

// A record as a read of a cleared image gives it: codes of no digits are all
// spaces, as the decoder makes them.
FiveToneSettings AsRead() {
  // Decoding a cleared image gives the record as a real read would, with all-space codes and
  // names.
  RadioImage image;
  ClearRadioImage(image);
  FiveToneSettings f;
  std::uint8_t decodeTime = 0;
  GetCommDataBy5Tone(image, f, decodeTime);
  return f;
}

TEST(FiveToneCodec, SettingsOwnIdentityAndNames) {
  FiveToneSettings f = AsRead();
  f.HeaderByte0 = 0x5A;
  f.DecodeResponse = 2;
  f.Standard = 13;
  f.IdLen = 3;
  f.SelfId = FixedText<6>::WithNul("123");
  f.ToneLength = 10;
  f.PreSendDelay = 1;
  f.PostSendDelay = 255;
  f.PauseTime = 75;
  f.ResetTime = 250;
  f.FirstDigitDelay = 200;
  f.SideTone = 1;
  f.Separator = 15;
  f.PauseCode = 11;
  f.PauseCodeTime = 255;
  f.Entry[4].Name = FixedText<7>::From("AB");
  f.InfoCode[0] = {InfoFunction::Kill, 2, 2, FixedText<12>::From("1F"), FixedText<7>::From("Kill")};
  std::uint8_t decodeTime = 0;
  // The runs give the bytes expected at each address when encoding into UntouchedImage() with
  // decode time 200. The 21 bytes from 800 end with that decode time at 820, and 810 is never
  // written.
  test::ExpectImageRoundTrip(
      f, [](FiveToneSettings& r, RadioImage& image) { Encode(r, 200, image); },
      [&](const RadioImage& image, FiveToneSettings& r) { GetCommDataBy5Tone(image, r, decodeTime); },
      {{800, {0x5A, 2, 13, 3, 10, 1, 2, 3, 0, 0, kUntouched, 1, 255, 75, 250, 200, 1, 15, 11, 255, 200}},
       {kEntry0 + 32 * 4 + 24, {'A', 'B', 32, 32, 32, 32, 32}},
       {kEntry0 + 32 * 5 + 24, Bytes(7, 0)},
       {1280, {3, 2, 2, 1, 15}},
       {1280 + 16, {'K', 'i', 'l', 'l', 32, 32, 32}}},
      UntouchedImage());
  // The decode time comes back from byte 820.
  EXPECT_EQ(decodeTime, 200);

  // A name ended by NUL goes to the radio padded with spaces, as above.
  f.Entry[4].Name = FixedText<7>::WithNul("AB");
  EXPECT_EQ(ImageValues(Encoded(f), kEntry0 + 32 * 4 + 24, 7), (Bytes{'A', 'B', 32, 32, 32, 32, 32}));
}

// A name slot that holds only spaces before its end reads as an empty name:
// writing what was read, reading that and writing again sends the same bytes.
TEST(FiveToneCodec, NamesOfSpacesOnlyAreStable) {
  // Three name slots: a space then NULs; spaces ended by 0xFF before an 'A'; seven spaces. Each
  // reads as an empty name.
  const std::vector<Bytes> slots = {{0x20, 0, 0, 0, 0, 0, 0},
                                    {0x20, 0x20, 0x20, 0xFF, 0x41, 0, 0},
                                    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}};
  for (const Bytes& slot : slots) {
    RadioImage image = UntouchedImage();
    for (std::size_t k = 0; k < slot.size(); ++k) {
      // The same seven bytes go into entry 0's name and information code 0's name.
      image[kEntry0 + 24 + k] = slot[k];
      image[1280 + 16 + k] = slot[k];
    }
    std::uint8_t decodeTime = 0;
    FiveToneSettings read;
    GetCommDataBy5Tone(image, read, decodeTime);
    const RadioImage first = Encoded(read, decodeTime);
    FiveToneSettings again;
    GetCommDataBy5Tone(first, again, decodeTime);
    const RadioImage second = Encoded(again, decodeTime);
    // An empty name read back is written as seven zero bytes.
    EXPECT_EQ(ImageValues(first, kEntry0 + 24, 7), Bytes(7, 0)) << int(slot[1]);
    EXPECT_EQ(ImageValues(first, 1280 + 16, 7), Bytes(7, 0)) << int(slot[1]);
    EXPECT_TRUE(first == second) << int(slot[1]);
  }
}

// Information code 0 is erased to 0xFF and reads as a default entry with a blank code. Information
// code 1 has digit bytes 0x1A, 0x05 and 0xFF, and each byte above 15 reads as 0, giving "050".
TEST(FiveToneCodec, DecoderRepairsWhatCannotBeRight) {
  RadioImage image;
  ClearRadioImage(image);
  image.Fill(1280, 32, 0xFF);  // erased information code slot
  image.Fill(1280 + 32, 16, 0);
  image[1280 + 32 + 2] = 3;  // information digits above 15
  image[1280 + 32 + 3] = 0x1A;
  image[1280 + 32 + 4] = 0x05;
  image[1280 + 32 + 5] = 0xFF;

  FiveToneSettings f;
  std::uint8_t decodeTime = 0;
  GetCommDataBy5Tone(image, f, decodeTime);
  InfoCodeEntry erased;
  erased.Code = FixedText<12>::Blank();  // length 0: no digits, only spaces
  EXPECT_EQ(f.InfoCode[0], erased);
  EXPECT_EQ(f.InfoCode[1].Code.Text(), "050");

  struct IdCase {
    std::vector<std::uint8_t> bytes;  // 803 (IdLen), 805..809
    int idLen;
    std::string id;
  };
  // Own identity rules: one digit byte above 9 makes the whole identity zeros, and a length above
  // the 5 digits the image holds reads as length 0 with an empty identity.
  const IdCase ids[] = {
      {{3, 1, 2, 3, 4, 5}, 3, "123"},
      {{5, 9, 8, 7, 6, 5}, 5, "98765"},
      {{0, 1, 2, 3, 4, 5}, 0, ""},
      {{3, 1, 12, 3, 0, 0}, 3, "000"},  // a byte above 9
      {{6, 1, 2, 3, 4, 5}, 0, ""},      // more digits than the image holds
      {{255, 1, 2, 3, 4, 5}, 0, ""},
  };
  for (const auto& c : ids) {
    image[803] = c.bytes[0];
    for (std::size_t i = 0; i < 5; ++i) image[805 + i] = c.bytes[i + 1];
    // f is reused on purpose, because each decode must overwrite IdLen and SelfId left from the
    // previous case.
    GetCommDataBy5Tone(image, f, decodeTime);
    EXPECT_EQ(f.IdLen, c.idLen);
    EXPECT_EQ(f.SelfId.Text(), c.id);
  }
}

TEST(FiveToneCodec, ValuesThatCannotBeStoredFailTheEncoder) {
  struct Case {
    const char* what;
    void (*change)(FiveToneSettings&);
  };
  // Each case changes one field of a default record. The encoder must refuse it and show exactly
  // the one error text.
  const Case cases[] = {
      {"own identity digit that is not decimal",
       [](FiveToneSettings& f) { f.IdLen = 3, f.SelfId = FixedText<6>::WithNul("1A3"); }},
      {"own identity shorter than its length",
       [](FiveToneSettings& f) { f.IdLen = 4, f.SelfId = FixedText<6>::WithNul("12"); }},
      {"code digit that is not hexadecimal", [](FiveToneSettings& f) { f.Entry[50] = Code("12G", 3); }},
      {"information digit that is not hexadecimal",
       [](FiveToneSettings& f) { f.InfoCode[2].Len = 2, f.InfoCode[2].Code = FixedText<12>::WithNul("Z1"); }},
      {"first digit delay above a byte", [](FiveToneSettings& f) { f.FirstDigitDelay = 256; }},
      {"negative separator", [](FiveToneSettings& f) { f.Separator = -1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FiveToneSettings f;
    c.change(f);
    RadioImage image;
    ScriptedPrompt prompt;
    EXPECT_FALSE(SetCommDataBy5Tone(f, 2, image, prompt));
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"SetCommDataBy5ToneError"});
  }
}

// Fixed seed. The decode time is random as well, so byte 820 is tested along with the record.
TEST(FiveToneCodec, RandomRecordsSurviveEncodeAndDecode) {
  testing::SignallingRandom random(555);
  for (int round = 0; round < 100; ++round) {
    FiveToneSettings f = random.FiveTone();
    const FiveToneSettings original = f;
    const auto decodeTime = random.Byte(0, 200);
    RadioImage image = Encoded(f, decodeTime);
    EXPECT_EQ(f, original) << "a valid record is not changed by encoding";
    // Start from another record: only what the image holds may come back.
    FiveToneSettings back = random.FiveTone();
    // Free, Spare and Name of the begin and end codes and each entry's Spare are copied because
    // the image does not carry them; everything else must come from the image.
    back.BeginCode.Free = original.BeginCode.Free;
    back.BeginCode.Spare = original.BeginCode.Spare;
    back.EndCode.Free = original.EndCode.Free;
    back.EndCode.Spare = original.EndCode.Spare;
    back.BeginCode.Name = original.BeginCode.Name;
    back.EndCode.Name = original.EndCode.Name;
    for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) back.Entry[j].Spare = original.Entry[j].Spare;
    std::uint8_t decodeBack = 0;
    GetCommDataBy5Tone(image, back, decodeBack);
    ASSERT_EQ(back, original) << "round " << round;
    ASSERT_EQ(decodeBack, decodeTime);
  }
}

// Fourteen standards. The lengths are each standard's default tone length in milliseconds, and
// EURO SIGNAL has an empty name for tone 10.
TEST(FiveToneStandards, TableMatchesTheEditorsTexts) {
  ASSERT_EQ(kToneStandards.size(), 14u);
  EXPECT_EQ(kToneStandards[0].name, "ZVEI1");
  EXPECT_EQ(kToneStandards[4].tones[10], "825/885");
  EXPECT_EQ(kToneStandards[10].name, "EURO SIGNAL");
  EXPECT_EQ(kToneStandards[10].tones[5], "652.0");
  EXPECT_EQ(kToneStandards[10].tones[10], "");
  EXPECT_EQ(kToneStandards[13].tones[15], "0.0");
  const int lengths[] = {70, 70, 70, 70, 70, 70, 100, 70, 100, 40, 100, 70, 40, 70};
  for (std::size_t i = 0; i < kToneStandardCount; ++i) EXPECT_EQ(kToneStandards[i].defaultToneLengthMs, lengths[i]) << i;
}

// An index in range that is in use is returned as it is. Any other index, including 100 and -3,
// falls back to the lowest entry in use, or to 0 when none is in use.
TEST(FiveToneEntries, ValidEntryFallsBackToTheLowestInUse) {
  FiveToneSettings f;
  EXPECT_EQ(ValidFiveToneEntry(f, 42), 0);  // none in use
  f.Entry[42].Free = false;
  f.Entry[60].Free = false;
  EXPECT_EQ(ValidFiveToneEntry(f, 60), 60);
  EXPECT_EQ(ValidFiveToneEntry(f, 0), 42);
  EXPECT_EQ(ValidFiveToneEntry(f, 100), 42);
  EXPECT_EQ(ValidFiveToneEntry(f, -3), 42);
}

// The file holds 25 leading bytes and eight 22-byte blocks, then the begin code, the end code and
// 100 entries of 53 bytes each. The 16-bit values are stored low byte first, as b[23] and b[24]
// show for Separator.
TEST(FiveToneFile, LayoutAndRoundTrip) {
  ByteWriter out;
  Serialize(out, FiveToneSettings{});
  ASSERT_EQ(out.Size(), kFiveToneSettingsFileSize);
  const auto& b = out.Bytes();
  EXPECT_EQ(b[4], 7);     // ToneLength
  EXPECT_EQ(b[5], 0);     // SelfId: NUL, then spaces
  EXPECT_EQ(b[14], 10);   // PauseTime
  EXPECT_EQ(b[23], 13);   // Separator, the last of the five 16-bit values
  EXPECT_EQ(b[24], 0);
  const std::size_t begin = 25 + 8 * 22;
  EXPECT_EQ(b[begin], 1);  // BeginCode.Free
  // The begin code's default tone length of 7 lies 5 bytes into its 53-byte record.
  EXPECT_EQ(b[begin + 5], 7);
  EXPECT_EQ(b.size() - (begin + 2 * 53), 100u * 53);

  test::ExpectFileRoundTrip(testing::SignallingRandom(11).FiveTone());
}

}  // namespace
}  // namespace tolvaro
