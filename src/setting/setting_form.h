#pragma once
// The logic of the window "Tolvaro_Set": its captions, the model and band
// lists, the thirteen text fields with their key rules, the eight flag boxes
// and the port list, and the two moves between the controls and the record
// (ShowByData, GetDataByShow), and the second entry of a new programming
// password.
//
// A write sends only the band, the band-setting, killed and stunned flags, the
// programming password and the dealer data (dealer code, stock and sell dates,
// seller). Every other field only shows what a read found, so it is read-only
// here and says so in its tooltip: an edit there could never reach the radio.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/identity.h"
#include "core/prompt.h"
#include "editors/text_filter.h"
#include "setting/setting_band.h"
#include "setting/setting_record.h"
#include "setting/setting_texts.h"
#include "text/language.h"
#include "shell/port_form.h"

namespace tolvaro {

// The text fields by their index (text 0 .. text 12).
enum class SettingField {
  AreaCode = 0,
  SerialNumber = 1,
  ProductionDate = 2,
  MaintenanceDate = 3,
  MaintenanceReason = 4,
  Version = 5,
  ManufactureCode = 6,
  UserCode = 7,
  DealerCode = 8,
  StockDate = 9,
  SellDate = 10,
  Seller = 11,
  Password = 12,
};
inline constexpr std::size_t kSettingFieldCount = 13;

enum class SettingFlag { FiveTone, TwoTone, Dtmf, Scrambler, Factory, BandSetting, Killed, Stunned };
inline constexpr std::size_t kSettingFlagCount = 8;

struct SettingFieldInfo {
  SetText caption;
  std::size_t width;  // bytes the radio holds
  bool sent;          // a write sends it, so it can be edited
};
const SettingFieldInfo& FieldInfo(SettingField field);

struct SettingFlagInfo {
  SetText caption;
  bool sent;
};
const SettingFlagInfo& FlagInfo(SettingFlag flag);

// The field's typing rule: printable ASCII in every field, only digits and
// letters in the serial number.
KeyFilter SettingKeyFilter(SettingField field);
// A typed character as the field takes it. Nothing when refused.
std::optional<char> FilterSettingKey(SettingField field, char c);
// Text that arrives whole (pasted, dropped, set): the characters the key
// filter takes, cut to the field's width.
std::string FilterSettingText(SettingField field, std::string_view text);

class SettingForm {
 public:
  // `port` is the saved port; `ports` the ports present.
  SettingForm(LanguageIndex language, std::string port, const std::vector<std::string>& ports);

  LanguageIndex Language() const { return language_; }
  std::string Caption(SetText text) const { return SettingText(text, language_); }
  // The tooltip of a field or box a write does not send (empty for the others).
  std::string Tooltip(SettingField field) const;
  std::string Tooltip(SettingFlag flag) const;

  // Model and band lists.
  std::vector<std::string> Models() const { return SettingModels(); }
  std::vector<std::string> Bands() const { return SettingBands(selection_.model); }
  BandSelection Selection() const { return selection_; }
  void ChooseModel(int model);
  void ChooseBand(int band);
  // What the band list shows when no band is selected: the code the record
  // holds, so that a radio with a band no model offers still shows its band.
  std::string BandPlaceholder() const;

  // Text fields.
  const std::string& Text(SettingField field) const { return texts_[Index(field)]; }
  bool Editable(SettingField field) const { return FieldInfo(field).sent; }
  // The user edited a field, whose typing rule has checked what the edit
  // brought in: keeps the text but control bytes, cut to the field's width,
  // so that a byte from 0x80 up read from the radio stays. Returns it.
  const std::string& Edit(SettingField field, std::string_view text);
  // A field got the focus: the stock and sell dates fill in today's date when
  // they are empty.
  void Focus(SettingField field, CalendarDate today);

  // The programming password is typed twice: a write sends a new password
  // only when its confirmation agrees, so one typo cannot lock the owner out
  // of the radio. The password as ShowByData put it needs no confirmation.
  const std::string& PasswordConfirmation() const { return passwordConfirmation_; }
  const std::string& EditPasswordConfirmation(std::string_view text);
  bool PasswordChanged() const;
  bool PasswordConfirmed() const;
  // Why a write may not start, when it may not: a new password that its
  // confirmation does not agree with.
  std::optional<SetText> WriteRefusal() const;

  // Flag boxes.
  bool Flag(SettingFlag flag) const { return flags_[Index(flag)]; }
  bool Editable(SettingFlag flag) const { return FlagInfo(flag).sent; }
  void SetFlag(SettingFlag flag, bool on);

  // Port list: the ports present, then the built-in virtual radio.
  const std::vector<std::string>& PortItems() const { return ports_.Items(); }
  int PortSelected() const { return ports_.Selected(); }
  const std::string& Port() const { return ports_.Chosen(); }
  void RefreshPorts(const std::vector<std::string>& ports) { ports_.Refresh(ports); }
  // True when the chosen port changed (and must be saved).
  bool ChoosePort(int index);

  // Record -> controls, and controls -> record with the band check (which may
  // ask, and may put the lists back on the record's band).
  void ShowByData(const SettingRecord& record);
  void GetDataByShow(SettingRecord& record, Prompt& prompt);

 private:
  static std::size_t Index(SettingField f) { return static_cast<std::size_t>(f); }
  static std::size_t Index(SettingFlag f) { return static_cast<std::size_t>(f); }
  void ShowBand(int code);

  LanguageIndex language_;
  BandSelection selection_;
  int shownBandCode_ = 0;
  std::array<std::string, kSettingFieldCount> texts_;
  std::string shownPassword_;  // the password as ShowByData put it
  std::string passwordConfirmation_;
  std::array<bool, kSettingFlagCount> flags_{};
  PortForm ports_;
};

}  // namespace tolvaro
