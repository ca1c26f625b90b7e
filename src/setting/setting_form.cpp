/*
 * Holds the window's state apart from any widgets: thirteen field texts, eight flags, the band
 * selection and shown band code, the password as last shown with its confirmation, and the port
 * list. ShowByData fills all of it from a record and takes the shown password as the baseline.
 * Edit and SetFlag then change only entries whose table row is marked sent. GetDataByShow copies
 * the trimmed texts and the flags back, leaves the stored password alone unless a change was
 * confirmed, and ends with the band check.
 */
#include "setting/setting_form.h"

#include <cstdio>

#include "editors/text_filter.h"

namespace tolvaro {
namespace {

// Rows are read by enum value, so their order must stay that of SettingField; width is the byte
// count that Edit and FilterSettingText cut a field to, for example four for the area code.
constexpr std::array<SettingFieldInfo, kSettingFieldCount> kFields = {{
    {SetText::AreaCode, 4, false},
    {SetText::SerialNumber, 16, false},
    {SetText::ProductionDate, 16, false},
    {SetText::MaintenanceDate, 16, false},
    {SetText::MaintenanceReason, 96, false},
    {SetText::Version, 5, false},
    {SetText::ManufactureCode, 8, false},
    {SetText::UserCode, 4, false},
    {SetText::DealerCode, 16, true},
    {SetText::StockDate, 16, true},
    {SetText::SellDate, 16, true},
    {SetText::Seller, 16, true},
    {SetText::Password, 4, true},
}};

// Also read by enum value; only band setting, killed and stunned are marked sent, so SetFlag
// leaves the other five as ShowByData put them.
constexpr std::array<SettingFlagInfo, kSettingFlagCount> kFlags = {{
    {SetText::FiveTone, false},
    {SetText::TwoTone, false},
    {SetText::Dtmf, false},
    {SetText::Scrambler, false},
    {SetText::Factory, false},
    {SetText::BandSetting, true},
    {SetText::Killed, true},
    {SetText::Stunned, true},
}};

// Only spaces at the end go: "12  " gives "12", and a text of spaces only gives an empty view.
std::string_view RightTrimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The serial number: digits and letters as typed.
std::optional<char> SerialNumberKey(char typed) {
  const bool letterOrDigit =
      (typed >= '0' && typed <= '9') || (typed >= 'A' && typed <= 'Z') || (typed >= 'a' && typed <= 'z');
  return letterOrDigit ? std::optional<char>(typed) : std::nullopt;
}

// What a serial number keeps of its text: what may be typed, and the bytes
// from 0x80 up a number read from a radio may hold.
std::optional<char> KeptSerialNumberKey(char stored) {
  // The cast matters where char is signed: a stored 0xB0 would otherwise compare as negative and
  // fall through to the typing rule, which refuses it.
  return static_cast<unsigned char>(stored) >= 0x80 ? std::optional<char>(stored) : SerialNumberKey(stored);
}

// What a field keeps of its text after an edit. The field's typing rule has
// already checked what the edit brought in; the rest is what the field held.
KeyFilter KeptFilterOf(SettingField field) {
  return field == SettingField::SerialNumber ? &KeptSerialNumberKey : &KeptNameKey;
}

}  // namespace

KeyFilter SettingKeyFilter(SettingField field) {
  return field == SettingField::SerialNumber ? &SerialNumberKey : &PrintableKey;
}

const SettingFieldInfo& FieldInfo(SettingField field) { return kFields[static_cast<std::size_t>(field)]; }
const SettingFlagInfo& FlagInfo(SettingFlag flag) { return kFlags[static_cast<std::size_t>(flag)]; }

std::optional<char> FilterSettingKey(SettingField field, char c) { return SettingKeyFilter(field)(c); }

std::string FilterSettingText(SettingField field, std::string_view text) {
  return FilterText(text, SettingKeyFilter(field), FieldInfo(field).width);
}

SettingForm::SettingForm(LanguageIndex language, std::string port, const std::vector<std::string>& ports)
    : language_(language), ports_(std::move(port), SettingText(SetText::VirtualRadio, language), ports) {
  ShowByData(SettingRecord{});
}

std::string SettingForm::Tooltip(SettingField field) const {
  return Editable(field) ? std::string() : Caption(SetText::NotSentTip);
}

std::string SettingForm::Tooltip(SettingFlag flag) const {
  return Editable(flag) ? std::string() : Caption(SetText::NotSentTip);
}

void SettingForm::ChooseModel(int model) { selection_ = SelectionOfModel(model); }

void SettingForm::ChooseBand(int band) {
  // An index out of range, such as -1 for an empty selection, leaves the band as it was.
  if (band >= 0 && band < static_cast<int>(Bands().size())) selection_.band = band;
}

std::string SettingForm::BandPlaceholder() const {
  char buf[32];
  // The hex part is masked to one byte while the decimal shows the whole code: code 49 gives "
  // 0x31 (49)".
  std::snprintf(buf, sizeof buf, " 0x%02X (%d)", shownBandCode_ & 0xFF, shownBandCode_);
  return Caption(SetText::BandCodeOnly) + buf;
}

const std::string& SettingForm::Edit(SettingField field, std::string_view text) {
  // For a read-only field the text stays as held and is returned, so the control can be put back
  // to it.
  auto& kept = texts_[Index(field)];
  if (Editable(field)) kept = FilterText(text, KeptFilterOf(field), FieldInfo(field).width);
  return kept;
}

const std::string& SettingForm::EditPasswordConfirmation(std::string_view text) {
  const auto width = FieldInfo(SettingField::Password).width;
  // Not gated by Editable, and filtered like the password itself, with the same four-byte width.
  passwordConfirmation_ = FilterText(text, KeptFilterOf(SettingField::Password), width);
  return passwordConfirmation_;
}

bool SettingForm::PasswordChanged() const {
  // Trailing spaces do not count, so "12" against a shown "12  " is no change.
  return RightTrimmed(Text(SettingField::Password)) != RightTrimmed(shownPassword_);
}

bool SettingForm::PasswordConfirmed() const {
  // An unchanged password is confirmed whatever the confirmation field holds.
  return !PasswordChanged() || RightTrimmed(passwordConfirmation_) == RightTrimmed(Text(SettingField::Password));
}

std::optional<SetText> SettingForm::WriteRefusal() const {
  if (!PasswordConfirmed()) return SetText::PasswordNotConfirmed;
  return std::nullopt;
}

void SettingForm::Focus(SettingField field, CalendarDate today) {
  if (field != SettingField::StockDate && field != SettingField::SellDate) return;
  auto& text = texts_[Index(field)];
  if (text.empty()) text = ShortDateText(today);
}

void SettingForm::SetFlag(SettingFlag flag, bool on) {
  if (Editable(flag)) flags_[Index(flag)] = on;
}

bool SettingForm::ChoosePort(int index) {
  // auto drops the reference, so this is a copy that Choose cannot alter.
  const auto before = ports_.Chosen();
  ports_.Choose(index);
  return ports_.Chosen() != before;
}

void SettingForm::ShowBand(int code) {
  // The raw code is kept for the placeholder even when no model offers that band.
  shownBandCode_ = code;
  selection_ = SelectionOfBand(code);
}

void SettingForm::ShowByData(const SettingRecord& record) {
  const auto& id = record.identity;
  ShowBand(id.BandCode);
  // Writes texts_ directly rather than through Edit, so read-only fields are filled too and no key
  // filter or width applies.
  auto set = [this](SettingField f, std::string_view text) { texts_[Index(f)] = std::string(text); };
  set(SettingField::AreaCode, id.AreaCode.substr(0, id.AreaCode.find('\0')));
  set(SettingField::SerialNumber, id.SerialNumber.TextView());
  set(SettingField::ProductionDate, id.ProductionDate.TextView());
  set(SettingField::MaintenanceDate, id.MaintenanceDate.TextView());
  set(SettingField::MaintenanceReason, id.MaintenanceReason.TextView());
  set(SettingField::Version, id.FirmwareVersion);
  set(SettingField::ManufactureCode, id.ManufactureCode.TextView());
  set(SettingField::UserCode, id.UserCode.TextView());
  set(SettingField::DealerCode, id.DealerCode.TextView());
  set(SettingField::StockDate, id.StockDate.TextView());
  set(SettingField::SellDate, id.SellDate.TextView());
  set(SettingField::Seller, id.Seller.TextView());
  set(SettingField::Password, record.password.TextView());
  // Taken after the password is set, so PasswordChanged is false right after a show; the previous
  // confirmation is dropped with it.
  shownPassword_ = Text(SettingField::Password);
  passwordConfirmation_.clear();
  const auto& f = record.flags;
  // The order must follow SettingFlag, as Flag and SetFlag index by it.
  flags_ = {f.fiveTone, f.twoTone, f.dtmf, f.scrambler, f.factory, f.bandSetting, f.killed, f.stunned};
}

void SettingForm::GetDataByShow(SettingRecord& record, Prompt& prompt) {
  auto& id = record.identity;
  // Trailing spaces are cut before each text reaches the record; the version text is not copied
  // back.
  auto text = [this](SettingField f) { return RightTrimmed(texts_[Index(f)]); };
  id.AreaCode = std::string(text(SettingField::AreaCode));
  id.SerialNumber.AssignWithNul(text(SettingField::SerialNumber));
  id.ProductionDate.AssignWithNul(text(SettingField::ProductionDate));
  id.MaintenanceDate.AssignWithNul(text(SettingField::MaintenanceDate));
  id.MaintenanceReason.AssignWithNul(text(SettingField::MaintenanceReason));
  id.ManufactureCode.AssignWithNul(text(SettingField::ManufactureCode));
  id.UserCode.AssignWithNul(text(SettingField::UserCode));
  id.DealerCode.AssignWithNul(text(SettingField::DealerCode));
  id.StockDate.AssignWithNul(text(SettingField::StockDate));
  id.SellDate.AssignWithNul(text(SettingField::SellDate));
  id.Seller.AssignWithNul(text(SettingField::Seller));
  // A new password that was not confirmed never reaches the record: the
  // radio keeps the one it has.
  if (PasswordConfirmed()) record.password.AssignWithNul(text(SettingField::Password));
  record.flags = SettingFlags{flags_[0], flags_[1], flags_[2], flags_[3],
                              flags_[4], flags_[5], flags_[6], flags_[7]};
  // CheckBand may prompt; its band code replaces the record's, and when it reports the lists
  // reset, the form shows that code again so the lists match the record.
  const auto check = CheckBand(selection_, id.BandCode, prompt, language_);
  id.BandCode = check.bandCode;
  if (check.listsReset) ShowBand(check.bandCode);
}

}  // namespace tolvaro
