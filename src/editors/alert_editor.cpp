/*
 * Drives the alert dialog's lists over a copy of the stored alert settings. The constructor fills
 * each list's items and shows the stored numbers. Choose takes a pick and rebuilds the
 * identification-code list when the type changes, and ListEnabled derives usable lists from the
 * alarm-mode and channel-mode positions. Accept turns positions and texts back into stored numbers
 * and replaces state.config.Alert with the copy. The form keeps a reference to the configuration
 * for rebuilding codes, so that record must outlive it.
 */
#include "editors/alert_editor.h"

#include <algorithm>
#include <array>

#include "core/alert_settings.h"
#include "editors/record_fields.h"
#include "editors/scan_editor.h"
#include "text/language_keys.h"

namespace tolvaro {

namespace {

constexpr int kIdTypeList = 1;
constexpr int kIdCodeList = 2;
constexpr int kChannelList = 8;

ComboList Numbers(int from, int to) {
  ComboList list;
  for (int n = from; n <= to; ++n) list.push_back(std::to_string(n));
  return list;
}

}  // namespace

TextKey AlertListLabelKey(int list) { return kAlertListRows.at(static_cast<std::size_t>(list)).label; }

ComboList AlertIdCodes(const ConfigRecord& config, int type) {
  ComboList codes;
  // DTMF codes name dial memories one-based and only those holding digits: memories 0 and 2 with
  // digits give "M1" and "M3".
  if (type == 1) {
    for (std::size_t k = 0; k < config.Dtmf.Memory.size(); ++k)
      if (config.Dtmf.Memory[k].Len > 0) codes.push_back("M" + std::to_string(k + 1));
  } else if (type == 2) {
    for (std::size_t i = 0; i < config.FiveTone.Entry.size(); ++i)
      if (!config.FiveTone.Entry[i].Free) codes.push_back(std::to_string(i));
    // An all-free 5-Tone table still offers "0", so this type's code list is never empty.
    if (codes.empty()) codes.emplace_back("0");
  }
  return codes;
}

AlertEditorForm::AlertEditorForm(const AppState& state, const Language& language)
    : config_(state.config), working_(state.config.Alert) {
  lists[0].items = {language.Text(TextKey::AlarmOff), language.Text(TextKey::AlarmLocal),
                    language.Text(TextKey::AlarmRemote), language.Text(TextKey::AlarmLocalAndRemote)};
  lists[kIdTypeList].items = {language.Text(TextKey::ScanNone), "DTMF", "5Tone"};
  for (int i = 3; i <= 5; ++i) lists[static_cast<std::size_t>(i)].items = Numbers(1, 255);
  lists[6].items = {language.Text(TextKey::AlarmSelectedChannel), language.Text(TextKey::AlarmCurrentChannel)};
  lists[kChannelList].items = ScanChannelLabels(state.channels);
  lists[9].items = Numbers(1, 255);
  lists[9].items.insert(lists[9].items.begin(), language.Text(TextKey::AlarmCycleOff));
  loneWorkerLists[0].items = Numbers(1, 254);
  loneWorkerLists[1].items = Numbers(5, 255);

  lists[0].Show(working_.AlarmMode);
  lists[kIdTypeList].Show(FieldValue(working_.AlarmIdType));
  RebuildIdCodes();
  // Times are stored 1..255 and listed from "1", so the position is stored − 1: a stored 10 shows
  // at position 9.
  lists[3].Show(working_.AlarmTime - 1);
  lists[4].Show(working_.AlarmTxTime - 1);
  lists[5].Show(working_.AlarmRxTime - 1);
  lists[6].Show(FieldValue(working_.AlarmChannelMode));
  lists[kChannelList].ShowText(std::to_string(working_.AlarmChannel - 1));
  lists[9].Show(working_.AlarmCycle);
  // Only 0 and 1 count as a lone-worker setting; any other stored value starts the box unticked.
  if (working_.LoneWorker.Stored() > 1) working_.LoneWorker = false;
  loneWorker = working_.LoneWorker.On();
  loneWorkerLists[0].ShowText(std::to_string(working_.LoneWorkerPreAlert));
  loneWorkerLists[1].ShowText(std::to_string(working_.LoneWorkerTime));
}

void AlertEditorForm::RebuildIdCodes() {
  const int type = lists[kIdTypeList].position;
  EditorList& codes = lists[kIdCodeList];
  codes.items = AlertIdCodes(config_, type);
  // The shown code follows the type: DTMF code 2 shows "M3", a 5-Tone code shows as its own
  // number, and type 0 leaves an empty list.
  codes.ShowText(type == 1 ? "M" + std::to_string(working_.AlarmIdCode + 1) : std::to_string(working_.AlarmIdCode));
}

bool AlertEditorForm::ListEnabled(int list) const {
  // Alarm time is usable only with the alarm off, and the identification and transmit/receive
  // times only with it on. The hidden list 7 and the channel are off while channel mode sits at
  // position 1.
  const bool alarmOff = lists[0].position == 0;
  switch (list) {
    case 3: return alarmOff;
    case 1: case 2: case 4: case 5: return !alarmOff;
    case 7: case kChannelList: return lists[6].position != 1;
    default: return true;
  }
}

void AlertEditorForm::Choose(int list, int position) {
  if (list < 0 || list >= kAlertListCount) return;
  if (!lists[static_cast<std::size_t>(list)].Pick(position)) return;
  if (list == kIdTypeList) {
    // A type the user chose stores the code its list shows.
    RebuildIdCodes();
    lists[kIdCodeList].keepsStored = false;
  }
}

void AlertEditorForm::Accept(AppState& state) {
  // A list the user did not change keeps a stored value it has no item for
  // (also the code of a hidden or empty code list).
  AlertSettings& w = working_;
  const auto at = [this](int list, int stored) { return lists[static_cast<std::size_t>(list)].StoredOr(stored); };
  const auto number = [](const EditorList& list, int stored, int none) {
    return list.keepsStored ? stored : TextToLongOr(list.Text(), none);
  };
  SetField(w.AlarmMode, at(0, FieldValue(w.AlarmMode)));
  SetField(w.AlarmIdType, at(kIdTypeList, FieldValue(w.AlarmIdType)));
  // "M3" is dial memory 2; a 5-Tone code is the entry's number.
  const EditorList& codes = lists[kIdCodeList];
  // The code is rewritten only when both the type and code lists were changed; otherwise the
  // stored code stays, even without a matching item.
  if (!lists[kIdTypeList].keepsStored && !codes.keepsStored) {
    int code = 0;
    const std::string shown = codes.Text();
    if (lists[kIdTypeList].position > 0 && !shown.empty())
      code = lists[kIdTypeList].position == 1 ? TextToLongOr(shown.substr(1), 1) - 1 : TextToLongOr(shown, 0);
    SetField(w.AlarmIdCode, std::clamp(code, 0, 255));
  }
  SetField(w.AlarmTime, at(3, FieldValue(w.AlarmTime) - 1) + 1);
  SetField(w.AlarmTxTime, at(4, FieldValue(w.AlarmTxTime) - 1) + 1);
  SetField(w.AlarmRxTime, at(5, FieldValue(w.AlarmRxTime) - 1) + 1);
  SetField(w.AlarmChannelMode, at(6, FieldValue(w.AlarmChannelMode)));
  // An unparsable channel text gives −1, which is stored as channel 0.
  SetField(w.AlarmChannel, number(lists[kChannelList], FieldValue(w.AlarmChannel) - 1, -1) + 1);
  SetField(w.AlarmCycle, at(9, FieldValue(w.AlarmCycle)));
  w.LoneWorker = loneWorker;
  SetField(w.LoneWorkerPreAlert, number(loneWorkerLists[0], FieldValue(w.LoneWorkerPreAlert), 1));
  SetField(w.LoneWorkerTime, number(loneWorkerLists[1], FieldValue(w.LoneWorkerTime), 5));
  state.config.Alert = working_;
}

}  // namespace tolvaro
