/*
 * Tests the settings form, which sits between a settings record and the window controls.
 * ShowByData fills the form from a record. Key filters, field widths and read-only rules then
 * shape each edit. GetDataByShow copies the form back into a record, asking or telling through a
 * ScriptedPrompt whose recorded texts the tests inspect. Each test builds a fresh form with
 * MakeForm, so no state carries from one test to the next.
 */
#include "setting/setting_form.h"

#include <gtest/gtest.h>

#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

// Builds an English form by default whose saved port is one of the two listed ports, so tests that
// ignore ports start from a valid choice.
SettingForm MakeForm(LanguageIndex language = LanguageIndex::English) {
  return SettingForm(language, "ttyUSB1", {"ttyUSB0", "ttyUSB1"});
}

TEST(SettingForm, CaptionsAreBuiltInForBothLanguages) {
  const auto en = MakeForm();
  const auto zh = MakeForm(LanguageIndex::Chinese);
  EXPECT_EQ(en.Caption(SetText::WindowCaption), "Tolvaro_Set");
  EXPECT_EQ(en.Caption(SetText::ReadButton), "&Read");
  EXPECT_EQ(zh.Caption(SetText::ReadButton), "读出(&R)");
  EXPECT_EQ(en.Caption(FlagInfo(SettingFlag::Scrambler).caption), "Scramber");
  EXPECT_EQ(zh.Caption(FlagInfo(SettingFlag::Scrambler).caption), "扰频");
  EXPECT_EQ(en.Caption(FieldInfo(SettingField::Password).caption), "Program PassWord");
  EXPECT_EQ(zh.Caption(FieldInfo(SettingField::AreaCode).caption), "销售区号");
  EXPECT_EQ(zh.Caption(SetText::DealerFrame), "经销商信息");
}

// Every field takes printable ASCII only, the serial number only digits and
// letters, and no field more than the radio holds.
TEST(SettingForm, KeyRulesAndWidths) {
  struct Case {
    SettingField field;
    char c;
    bool taken;
  };
  // Serial numbers take letters and digits but refuse a hyphen, a blank and a byte from 0x80 up.
  // The dealer code takes the printable range from blank to '~' and refuses DEL (0x7F) and high
  // bytes. The password refuses a tab.
  const Case keys[] = {
      {SettingField::SerialNumber, 'a', true},  {SettingField::SerialNumber, 'Z', true},
      {SettingField::SerialNumber, '7', true},  {SettingField::SerialNumber, '-', false},
      {SettingField::SerialNumber, ' ', false}, {SettingField::SerialNumber, '\xC4', false},
      {SettingField::DealerCode, ' ', true},    {SettingField::DealerCode, '~', true},
      {SettingField::DealerCode, '\x7F', false}, {SettingField::DealerCode, '\xE4', false},
      {SettingField::Password, '\t', false},    {SettingField::Password, '#', true},
  };
  // The streamed field number and character code name the failing case in the test output.
  for (const auto& k : keys)
    EXPECT_EQ(FilterSettingKey(k.field, k.c).has_value(), k.taken) << int(k.field) << " " << int(k.c);

  auto form = MakeForm();
  // The password holds four characters, so the fifth typed character is cut off.
  EXPECT_EQ(form.Edit(SettingField::Password, "12345"), "1234");
  // The field's typing rule has checked what an edit brings in: the form
  // drops control bytes but keeps a byte from 0x80 up read from the radio.
  EXPECT_EQ(form.Edit(SettingField::Password, "a\x01" "b\x7F" "c"), "abc");
  // The dealer code holds 16 characters: the 20 typed are cut to the first 16, ending at "8".
  EXPECT_EQ(form.Edit(SettingField::DealerCode, "DEALER-0123456789XYZ"), "DEALER-012345678");
  // The 0xE9 byte survives an edit even though FilterSettingKey would refuse it as a typed key.
  EXPECT_EQ(form.Edit(SettingField::Seller, "Caf\xE9 Li"), "Caf\xE9 Li");
  // The text filter drops the hyphen and the blank, not only single keys.
  EXPECT_EQ(FilterSettingText(SettingField::SerialNumber, "AB-12 cd"), "AB12cd");
}

TEST(SettingForm, FieldsAWriteDoesNotSendAreReadOnlyAndSaySo) {
  auto form = MakeForm();
  SettingRecord r;
  r.identity.SerialNumber = FixedText<16>::WithNul("SN1");
  r.identity.AreaCode = "0595";
  // Read-only state and tooltips are checked after a record has been shown, so the edits at the
  // end can be compared with shown values.
  form.ShowByData(r);
  for (const auto f : {SettingField::AreaCode, SettingField::SerialNumber, SettingField::ProductionDate,
                       SettingField::MaintenanceDate, SettingField::MaintenanceReason, SettingField::Version,
                       SettingField::ManufactureCode, SettingField::UserCode}) {
    EXPECT_FALSE(form.Editable(f)) << int(f);
    EXPECT_EQ(form.Tooltip(f), "Shown as read from the radio; a write does not send this field.") << int(f);
  }
  for (const auto f : {SettingField::DealerCode, SettingField::StockDate, SettingField::SellDate,
                       SettingField::Seller, SettingField::Password}) {
    EXPECT_TRUE(form.Editable(f)) << int(f);
    EXPECT_EQ(form.Tooltip(f), "") << int(f);
  }
  // An edit to a read-only field changes nothing and returns the value already shown.
  EXPECT_EQ(form.Edit(SettingField::SerialNumber, "XYZ"), "SN1");
  EXPECT_EQ(form.Edit(SettingField::AreaCode, "1111"), "0595");

  // The default record sets the first three flags, so FiveTone is on here, and no flag listed
  // below can be changed from the form.
  for (const auto f : {SettingFlag::FiveTone, SettingFlag::TwoTone, SettingFlag::Dtmf, SettingFlag::Scrambler,
                       SettingFlag::Factory}) {
    EXPECT_FALSE(form.Editable(f));
    EXPECT_FALSE(form.Tooltip(f).empty());
  }
  // SetFlag on a read-only flag is ignored, while the editable Killed flag takes the new value and
  // carries no tooltip.
  form.SetFlag(SettingFlag::FiveTone, false);
  EXPECT_TRUE(form.Flag(SettingFlag::FiveTone));
  form.SetFlag(SettingFlag::Killed, true);
  EXPECT_TRUE(form.Flag(SettingFlag::Killed));
  EXPECT_TRUE(form.Tooltip(SettingFlag::Killed).empty());
}

TEST(SettingForm, StockAndSellDatesFillWithTodayWhenEmpty) {
  auto form = MakeForm();
  const CalendarDate today{2026, 12, 12};
  // Focus fills an empty stock or sell date with the given day in year-month-day form.
  form.Focus(SettingField::StockDate, today);
  EXPECT_EQ(form.Text(SettingField::StockDate), "2026-12-12");
  form.Edit(SettingField::SellDate, "2020-01-01");
  // A sell date that already holds text keeps it on focus.
  form.Focus(SettingField::SellDate, today);
  EXPECT_EQ(form.Text(SettingField::SellDate), "2020-01-01");
  // Focus on a field that is not a date leaves it empty.
  form.Focus(SettingField::DealerCode, today);
  EXPECT_EQ(form.Text(SettingField::DealerCode), "");
}

TEST(SettingForm, ModelListRefillsTheBandListOnItsSecondEntry) {
  auto form = MakeForm();
  EXPECT_EQ(form.Selection(), (BandSelection{1, 1}));  // band 49 at start
  // Choosing model 0 selects entry 1 of its five-entry band list.
  form.ChooseModel(0);
  EXPECT_EQ(form.Selection(), (BandSelection{0, 1}));
  EXPECT_EQ(form.Bands().size(), 5u);
  form.ChooseBand(4);
  EXPECT_EQ(form.Selection(), (BandSelection{0, 4}));
  // Index 9 is past the five entries, so the band selection stays at 4.
  form.ChooseBand(9);  // outside the list: ignored
  EXPECT_EQ(form.Selection(), (BandSelection{0, 4}));
  // Going back to model 1 refills its eight-entry list and resets the band index to 1 rather than
  // keeping 4.
  form.ChooseModel(1);
  EXPECT_EQ(form.Bands().size(), 8u);
  EXPECT_EQ(form.Selection(), (BandSelection{1, 1}));
}

TEST(SettingForm, ShowAndTakeBackKeepTheRecord) {
  SettingRecord r;
  // Decoding an empty buffer gives every field the value a read produces, so the round trip
  // compares like with like.
  DecodeSettingBuffer(SettingBuffer{}, r);  // every field as a read leaves it
  r.identity.BandCode = 5;
  r.identity.AreaCode = "12";
  r.identity.SerialNumber = FixedText<16>::WithNul("ABCDEFGH00000001");
  r.identity.DealerCode = FixedText<16>::WithNul("D 1");
  r.identity.MaintenanceReason = FixedText<96>::WithNul("screen");
  r.password = FixedText<4>::WithNul("9876");
  r.flags = {false, true, false, true, false, true, false, true};
  auto form = MakeForm();
  form.ShowByData(r);
  // Band code 5 belongs to model 0 and shows as its band entry 3.
  EXPECT_EQ(form.Selection(), (BandSelection{0, 3}));
  EXPECT_EQ(form.Text(SettingField::Version), "V1.00");
  EXPECT_EQ(form.Text(SettingField::DealerCode), "D 1");
  form.Edit(SettingField::Seller, "Lee   ");  // trailing blanks are dropped on the way back

  ScriptedPrompt prompt;
  SettingRecord back = r;
  form.GetDataByShow(back, prompt);
  // The band is unchanged, so taking the data back raises no prompt.
  EXPECT_TRUE(prompt.Texts().empty());
  EXPECT_EQ(back.identity.Seller.Text(), "Lee");
  // Once the trimmed seller is restored, the record must equal the original, flags and padded
  // texts included.
  back.identity.Seller = r.identity.Seller;
  EXPECT_EQ(back, r);
}

// A new programming password is typed twice and reaches the record only when
// both entries agree; the password the radio holds needs no second entry.
TEST(SettingForm, NewPasswordIsWrittenOnlyWhenTypedTwiceAlike) {
  struct Case {
    const char* name;
    const char* password;      // typed into the password field ("" leaves it)
    const char* confirmation;  // typed into the confirmation field
    bool refused;
    const char* stored;        // the record's password after GetDataByShow
  };
  // Cases where the record keeps "9876" are refused or unchanged ones. The refused ones show that
  // GetDataByShow leaves the password alone while a write is refused. "12 " against "12" passes
  // because the trailing blank is dropped before the compare. Typing the radio's own password back
  // needs no confirmation.
  const Case cases[] = {
      {"unchanged", nullptr, "", false, "9876"},
      {"unchanged, stray confirmation", nullptr, "1", false, "9876"},
      {"changed, confirmed", "1234", "1234", false, "1234"},
      {"changed, confirmed with trailing blank", "12 ", "12", false, "12"},
      {"changed, no confirmation", "1234", "", true, "9876"},
      {"changed, typo in the confirmation", "1234", "1243", true, "9876"},
      {"changed back to the radio's", "9876", "", false, "9876"},
      {"cleared, confirmed", "", "", false, ""},
      {"cleared, not confirmed", "", "9", true, "9876"},
  };
  SettingRecord radio;
  radio.password = FixedText<4>::WithNul("9876");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = MakeForm();
    form.ShowByData(radio);
    EXPECT_FALSE(form.PasswordChanged());
    // A null password leaves the field as shown, so only the confirmation is typed.
    if (c.password != nullptr) form.Edit(SettingField::Password, c.password);
    form.EditPasswordConfirmation(c.confirmation);
    EXPECT_EQ(form.WriteRefusal().has_value(), c.refused);
    ScriptedPrompt prompt;
    SettingRecord back = radio;
    form.GetDataByShow(back, prompt);
    EXPECT_EQ(back.password.Text(), c.stored);
  }
  // A new read (or a completed write) shows the radio's password: no second
  // entry is due, and the old one is gone.
  auto form = MakeForm();
  form.ShowByData(radio);
  form.Edit(SettingField::Password, "1234");
  form.EditPasswordConfirmation("1234");
  radio.password = FixedText<4>::WithNul("1234");
  // Showing the record again after the write clears the pending change and the typed confirmation.
  form.ShowByData(radio);
  EXPECT_FALSE(form.PasswordChanged());
  EXPECT_EQ(form.PasswordConfirmation(), "");
  // The confirmation field follows the password's rules: the control byte is dropped and the text
  // is cut to four characters.
  EXPECT_EQ(form.EditPasswordConfirmation("12345\x01"), "1234");
  EXPECT_FALSE(form.Caption(SetText::PasswordNotConfirmed).empty());
  EXPECT_NE(MakeForm(LanguageIndex::Chinese).Caption(SetText::PasswordConfirm), form.Caption(SetText::PasswordConfirm));
}

TEST(SettingForm, BandWithoutAModelShowsItsCodeAndStays) {
  SettingRecord r;
  // 0xFF matches no model, so neither list can show it and the code appears as text instead.
  r.identity.BandCode = 0xFF;
  auto form = MakeForm();
  form.ShowByData(r);
  EXPECT_EQ(form.Selection(), BandSelection{});
  EXPECT_TRUE(form.Bands().empty());
  EXPECT_EQ(form.BandPlaceholder(), "Band code 0xFF (255)");
  ScriptedPrompt prompt;
  // With nothing selected, GetDataByShow keeps the unknown code without asking.
  form.GetDataByShow(r, prompt);
  EXPECT_EQ(r.identity.BandCode, 0xFF);
  EXPECT_TRUE(prompt.Texts().empty());
}

TEST(SettingForm, BandOfAnotherGroupSnapsBack) {
  SettingRecord r;
  r.identity.BandCode = 3;
  auto form = MakeForm();
  form.ShowByData(r);
  // Model 1 is a different band group from code 3, so the chosen band cannot be written.
  form.ChooseModel(1);
  ScriptedPrompt prompt;
  form.GetDataByShow(r, prompt);
  EXPECT_EQ(r.identity.BandCode, 3);
  // The record keeps band 3, the lists snap back to its model and entry, and one message is shown.
  EXPECT_EQ(form.Selection(), (BandSelection{0, 1}));
  EXPECT_EQ(prompt.Texts().size(), 1u);
}

TEST(SettingForm, PortListEndsWithTheVirtualRadio) {
  SettingForm form(LanguageIndex::English, "ttyUSB9", {"ttyS0", "ttyUSB0"});
  EXPECT_EQ(form.PortItems(), (std::vector<std::string>{"ttyS0", "ttyUSB0", "Virtual radio (no hardware)"}));
  // The saved port ttyUSB9 is not in the list, so the first port is chosen.
  EXPECT_EQ(form.Port(), "ttyS0");  // the saved port is gone: the first one
  // ChoosePort returns true only when the choice changes, so picking the virtual radio a second
  // time returns false.
  EXPECT_TRUE(form.ChoosePort(2));
  EXPECT_EQ(form.Port(), "virtual-radio");
  EXPECT_FALSE(form.ChoosePort(2));
  // After the refresh the virtual radio stays chosen, and its index moves to 1 because it always
  // follows the real ports.
  form.RefreshPorts({"ttyUSB0"});
  EXPECT_EQ(form.Port(), "virtual-radio");
  EXPECT_EQ(form.PortSelected(), 1);
}

}  // namespace
}  // namespace tolvaro
