/*
 * Tests the settings record: how DecodeSettingBuffer reads fields from fixed byte offsets, how
 * EncodeSettingRecord writes back only some fields and flag bits, the record's defaults,
 * serial-number advance, and the band tables with CheckBand's prompts. Put places raw text bytes
 * so each test controls exactly where a field ends.
 */
#include "setting/setting_record.h"

#include <gtest/gtest.h>

#include <string_view>

#include "setting/setting_band.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

// Writes the bytes without a terminator. Later bytes of the buffer decide where the decoded text
// stops.
void Put(SettingBuffer& b, std::size_t address, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) b[address + i] = static_cast<std::uint8_t>(text[i]);
}

TEST(SettingRecord, DecodeStopsAtZeroOrErasedBytesAndReadsEveryFlag) {
  SettingBuffer b;
  // Offsets used below: band code 23, area code 25, serial 32, production date 48, manufacture
  // code 64, user code 72, password 76, dealer 96, maintenance reason 160.
  b[23] = 0x05;
  // The area code stops at the 0xFF byte, giving "05".
  Put(b, 25, "05\xFF" "9");
  Put(b, 32, "SN12345678901234");        // full width, no terminator
  Put(b, 48, "2026-01-02  \xFF" "junk"); // ends at 0xFF, trailing blanks dropped
  Put(b, 64, "BATCH-01");
  Put(b, 72, "U1");
  // The password stops at the zero byte, so "z" is never read.
  Put(b, 76, "ab\x00z");
  Put(b, 96, "DEALER");
  Put(b, 160, "worn key pad");
  // Byte 29 bits 7, 5 and 2 map to flags 0, 2 and 5. Bit 1 of byte 30 maps to flag 7, stunned.
  // Hence the expected flags below.
  b[29] = 0b1010'0100;  // 5-Tone, DTMF, band setting
  b[30] = 0b0000'0010;  // stunned

  SettingRecord r;
  DecodeSettingBuffer(b, r);
  EXPECT_EQ(r.identity.BandCode, 5);
  EXPECT_EQ(r.identity.AreaCode, "05");
  EXPECT_EQ(r.identity.SerialNumber.Text(), "SN12345678901234");
  EXPECT_EQ(r.identity.ProductionDate.Text(), "2026-01-02");
  EXPECT_EQ(r.identity.ManufactureCode.Text(), "BATCH-01");
  EXPECT_EQ(r.identity.UserCode.Text(), "U1");
  EXPECT_EQ(r.password.Text(), "ab");
  EXPECT_EQ(r.identity.DealerCode.Text(), "DEALER");
  // Nothing is placed at the maintenance date, and it decodes empty.
  EXPECT_EQ(r.identity.MaintenanceDate.Text(), "");
  EXPECT_EQ(r.identity.MaintenanceReason.Text(), "worn key pad");
  EXPECT_EQ(r.flags, (SettingFlags{true, false, true, false, false, true, false, true}));
}

TEST(SettingRecord, EncodeWritesOnlyItsFieldsAndBits) {
  SettingBuffer b;
  // Every byte from 16 up gets a distinct value (0xA0 + a, wrapping past 0xFF), so an overwritten
  // byte stands out.
  for (std::size_t a = 16; a < 256; ++a) b[a] = static_cast<std::uint8_t>(0xA0 + a);
  const SettingBuffer before = b;
  SettingRecord r;
  r.identity.BandCode = 0x33;
  r.identity.AreaCode = "9999";                             // not written
  r.identity.ManufactureCode = FixedText<8>::WithNul("M");  // not written
  r.identity.UserCode = FixedText<4>::WithNul("U");         // not written
  r.identity.DealerCode = FixedText<16>::WithNul("D1");
  r.identity.Seller = FixedText<16>::From("0123456789ABCDEF");
  r.password = FixedText<4>::WithNul("12");
  r.flags = {false, false, false, false, false, true, true, false};
  EncodeSettingRecord(r, b);

  EXPECT_EQ(b[23], 0x33);
  // Flag 5 sets bit 2 of byte 29. The other bits keep their old values.
  EXPECT_EQ(b[29], (before[29] & ~0x04) | 0x04);  // only bit 2 follows the record
  // Killed sets bit 0 of byte 30 and stunned clears bit 1. Bits above them are kept.
  EXPECT_EQ(b[30], (before[30] & ~0x03) | 0x01);
  EXPECT_EQ(b[76], '1');
  EXPECT_EQ(b[77], '2');
  // The two-character password is zero-padded to four bytes.
  EXPECT_EQ(b[78], 0x00);
  EXPECT_EQ(b[79], 0x00);
  EXPECT_EQ(b[96], 'D');
  // "D1" fills 96 and 97. The rest of the 16-byte dealer field, up to 111, is zeroed.
  for (std::size_t a = 98; a < 112; ++a) EXPECT_EQ(b[a], 0x00) << a;
  // A full-width seller occupies bytes 144 to 159 with no terminator.
  for (std::size_t a = 144; a < 160; ++a) EXPECT_EQ(b[a], "0123456789ABCDEF"[a - 144]) << a;
  // The area code, manufacture code and user code bytes stay as they were.
  for (std::size_t a = 24; a < 29; ++a) EXPECT_EQ(b[a], before[a]) << a;
  for (std::size_t a = 64; a < 76; ++a) EXPECT_EQ(b[a], before[a]) << a;

  SettingRecord back;
  DecodeSettingBuffer(b, back);
  EXPECT_EQ(back.identity.DealerCode.Text(), "D1");
  EXPECT_EQ(back.identity.Seller.Text(), "0123456789ABCDEF");
  EXPECT_EQ(back.password.Text(), "12");
  EXPECT_TRUE(back.flags.bandSetting);
  EXPECT_TRUE(back.flags.killed);
  EXPECT_FALSE(back.flags.stunned);
}

TEST(SettingRecord, StartsEmptyOnTheDefaultBand) {
  const SettingRecord r;
  EXPECT_EQ(r.identity.BandCode, 49);
  EXPECT_EQ(r.identity.SerialNumber.Text(), "");
  EXPECT_EQ(r.identity.AreaCode, "");
  EXPECT_EQ(r.password.Text(), "");
  EXPECT_EQ(r.identity.ModelCode, "ZT-914");
  EXPECT_EQ(r.identity.FirmwareVersion, "V1.00");
  // Only the first three flags start set.
  EXPECT_EQ(r.flags, (SettingFlags{true, true, true, false, false, false, false, false}));
}

TEST(SettingRecord, SerialNumberAdvance) {
  struct Case {
    std::string_view serial;
    std::optional<std::string_view> next;
  };
  // The cases show the part after the first eight characters counting as the number once the
  // serial is longer than eight. That number is kept at least eight digits wide: "12345678000001"
  // gives prefix "12345678" and number 1, so the result ends "00000002". A serial of eight or
  // fewer characters is all number, and "99999999" may grow to nine digits.
  const Case cases[] = {
      {"ABCDEFGH00000009", "ABCDEFGH00000010"},
      {"12345", "00012346"},
      {"ABC", std::nullopt},
      {"ABCDEFGH9", "ABCDEFGH00000010"},
      {"99999999", "100000000"},
      {"1234567890123456", "1234567890123457"},
      {"12345678000001", "1234567800000002"},
      // Numbers only: no sign, point, blank or exponent.
      {"-12", std::nullopt},
      {"1.5", std::nullopt},
      {"1e5", std::nullopt},
      {" 12", std::nullopt},
      {"ABCDEFGH+1", std::nullopt},
      {"", std::nullopt},
      {"ABCDEFGH", std::nullopt},
      // No room for another digit: the number stays rather than wrapping.
      {"ABCDEFGH99999999", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto next = NextSerialNumber(c.serial);
    EXPECT_EQ(next.has_value(), c.next.has_value()) << c.serial;
    if (next && c.next) {
      EXPECT_EQ(*next, *c.next) << c.serial;
    }
  }

  SettingRecord r;
  r.identity.SerialNumber = FixedText<16>::WithNul("ABC");
  const auto before = r.identity.SerialNumber;
  // When there is no next serial, the record keeps its old one.
  AdvanceSerialNumber(r);
  EXPECT_EQ(r.identity.SerialNumber, before);
  r.identity.SerialNumber = FixedText<16>::WithNul("12345");
  AdvanceSerialNumber(r);
  EXPECT_EQ(r.identity.SerialNumber, FixedText<16>::WithNul("00012346"));
}

TEST(SettingBand, ListsFollowTheBandGroup) {
  EXPECT_EQ(SettingModels(), (std::vector<std::string>{"KELVO VZ-31 (VHF)", "KELVO VZ-47 (UHF)"}));
  EXPECT_EQ(SettingBands(0).size(), 5u);
  EXPECT_EQ(SettingBands(1).size(), 8u);
  EXPECT_EQ(SettingBands(1).front(), "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)");
  EXPECT_EQ(SettingBands(1).back(), "Rx(400 - 429.9950 MHz) Tx(400 - 429.9950 MHz)");
  EXPECT_TRUE(SettingBands(-1).empty());

  EXPECT_EQ(SelectionOfBand(3), (BandSelection{0, 1}));
  // Code 7 shares code 3's text, so both select model 0, entry 1.
  EXPECT_EQ(SelectionOfBand(7), (BandSelection{0, 1}));  // shares code 3's text
  EXPECT_EQ(SelectionOfBand(49), (BandSelection{1, 1}));
  EXPECT_EQ(SelectionOfBand(48), (BandSelection{1, 0}));
  // Code 0 falls in model 0's group but matches none of its entries.
  EXPECT_EQ(SelectionOfBand(0), (BandSelection{0, -1}));  // VHF group, not in the list
  // No model for these groups: both lists stay unselected.
  for (const int code : {0x10, 0x25, 0x4F, 0xFF}) EXPECT_EQ(SelectionOfBand(code), (BandSelection{})) << code;

  EXPECT_EQ(SelectionOfModel(0), (BandSelection{0, 1}));
  EXPECT_EQ(CodeOfSelection({0, 1}), 3);
  // Within model 1, entry 0 is 48, entry 1 is 49 and entry 7 is 55.
  EXPECT_EQ(CodeOfSelection({1, 7}), 55);
  EXPECT_EQ(CodeOfSelection({1, -1}), -1);
}

TEST(SettingBand, CheckAsksWithinAGroupAndRefusesAcrossGroups) {
  struct Case {
    BandSelection shown;
    std::int16_t band;
    std::optional<PromptAnswer> answer;  // the question is asked
    std::int16_t result;
    bool reset;
    bool told;  // the bands-too-far message
  };
  // A question is asked only when the shown band differs but stays within the radio's group.
  // Cancel keeps the radio's code and resets the lists. A different group, including a hand choice
  // over an unknown code, resets the lists and shows only the too-far message.
  const Case cases[] = {
      {{1, 1}, 49, std::nullopt, 49, false, false},            // unchanged
      {{0, 1}, 7, std::nullopt, 7, false, false},              // same text as the radio's band
      {{1, 2}, 49, PromptAnswer::Ok, 50, false, false},        // same group, overwrite
      {{1, 2}, 49, PromptAnswer::Cancel, 49, true, false},     // same group, keep
      {{0, 1}, 49, std::nullopt, 49, true, true},              // another group
      {{}, 0xFF, std::nullopt, 0xFF, false, false},            // no model for the radio's band
      {{1, 1}, 0xFF, std::nullopt, 0xFF, true, true},          // chosen by hand: still another group
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    if (c.answer) prompt.Answer(*c.answer);
    const auto r = CheckBand(c.shown, c.band, prompt, LanguageIndex::English);
    EXPECT_EQ(r.bandCode, c.result) << c.band;
    EXPECT_EQ(r.listsReset, c.reset) << c.band;
    std::vector<std::string> expected;
    if (c.answer) expected.push_back("Frequencys is different. Overwrite?");
    if (c.told) expected.push_back("Frequencys is different.The difference of frequecy is too much,can be use mutually! ");
    EXPECT_EQ(prompt.Texts(), expected) << c.band;
    // The question offers OK and Cancel.
    if (c.answer) {
      EXPECT_EQ(prompt.Messages()[0].buttons, PromptButtons::OkCancel);
    }
  }
}

}  // namespace
}  // namespace tolvaro
