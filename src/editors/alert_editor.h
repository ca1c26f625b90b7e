#pragma once
// The emergency alert editor's logic: ten lists (one hidden and empty), the
// lone-worker box with its two lists, the identification-code list rebuilt for
// the chosen type, and the enable rules, over a working copy that replaces
// the live record on OK.

#include <array>

#include "config/app_state.h"
#include "core/alert_settings.h"
#include "editors/editor_list.h"
#include "text/language.h"
#include "text/language_keys.h"

namespace tolvaro {

inline constexpr int kAlertListCount = 10;
inline constexpr int kAlertHiddenList = 7;

// One list or box of the alert dialog: the number it edits (none for the
// hidden list, which stays empty) and its label.
struct AlertListRow {
  const AlertFieldRow* field;
  TextKey label;
};
inline constexpr std::array<AlertListRow, kAlertListCount> kAlertListRows = {{
    {&alert_field::kAlarmMode, TextKey::AlarmMode},
    {&alert_field::kAlarmIdType, TextKey::AlarmIdType},
    {&alert_field::kAlarmIdCode, TextKey::AlarmIdCode},
    {&alert_field::kAlarmTime, TextKey::AlarmTime},
    {&alert_field::kAlarmTxTime, TextKey::AlarmTxTime},
    {&alert_field::kAlarmRxTime, TextKey::AlarmRxTime},
    {&alert_field::kAlarmChannelMode, TextKey::AlarmChannelMode},
    {nullptr, TextKey::Blank},
    {&alert_field::kAlarmChannel, TextKey::AlarmChannel},
    {&alert_field::kAlarmCycle, TextKey::AlarmCycle},
}};
inline constexpr AlertListRow kLoneWorkerRow = {&alert_field::kLoneWorker, TextKey::LoneWorkerOn};
// The two lone-worker lists.
inline constexpr std::array<AlertListRow, 2> kLoneWorkerListRows = {{
    {&alert_field::kLoneWorkerPreAlert, TextKey::LoneWorkerPreAlertTime},
    {&alert_field::kLoneWorkerTime, TextKey::LoneWorkerResponseTime},
}};

// Label key of list i; Blank for the hidden list.
TextKey AlertListLabelKey(int list);

// The identification codes of a type: 1 DTMF ("M1".."M16" of the dial
// memories holding digits), 2 5-Tone (the entries in use, or "0"), else none.
ComboList AlertIdCodes(const ConfigRecord& config, int type);

class AlertEditorForm {
 public:
  AlertEditorForm(const AppState& state, const Language& language);

  const AlertSettings& Working() const { return working_; }
  bool ListEnabled(int list) const;
  bool LoneWorkerListsEnabled() const { return loneWorker; }

  void Choose(int list, int position);
  void SetLoneWorker(bool on) { loneWorker = on; }
  void Accept(AppState& state);

  std::array<EditorList, kAlertListCount> lists;
  std::array<EditorList, 2> loneWorkerLists;  // pre-alert 1..254, time 5..255
  bool loneWorker = false;

 private:
  void RebuildIdCodes();

  const ConfigRecord& config_;
  AlertSettings working_;
};

}  // namespace tolvaro
