#include "editors/scan_editor.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/scan_settings.h"
#include "editors/record_fields.h"
#include "text/language_keys.h"

namespace tolvaro {

namespace {

constexpr int kRevertList = 6;
constexpr int kWaitTimeList = 12;

// Tenths of a second from..to, one decimal.
ComboList Seconds(int fromTenths, int toTenths) {
  ComboList list;
  for (int t = fromTenths; t <= toTenths; ++t) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", t / 10, t % 10);
    list.emplace_back(text);
  }
  return list;
}

// The positions of the revert master list each priority mode offers.
const std::vector<int>& RevertsOfMode(int mode) {
  static const std::array<std::vector<int>, 4> kOffered = {
      std::vector<int>{0, 1, 4, 5}, std::vector<int>{0, 1, 2, 4, 5, 6}, std::vector<int>{0, 1, 3, 4, 5, 7},
      std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}};
  return kOffered[static_cast<std::size_t>(std::clamp(mode, 0, 3))];
}

// The channel a priority list stores: the stored one while it is kept, else
// the label's value + 1 (0 when nothing is chosen).
int ChannelOfLabel(const EditorList& list, int stored) {
  return list.keepsStored ? stored : TextToLongOr(list.Text(), -1) + 1;
}

}  // namespace

TextKey ScanListLabelKey(int list) { return kScanListRows.at(static_cast<std::size_t>(list)).label; }

bool ScanListHidden(int list) { return kScanListRows.at(static_cast<std::size_t>(list)).hidden; }

ComboList ScanChannelLabels(const ChannelList& channels) {
  ComboList labels;
  for (int i = 0; i < channels.count; ++i) {
    const int number = channels.records[static_cast<std::size_t>(i)].Number;
    if (number <= kMemoryChannelCount) ComboAddUnique(labels, std::to_string(number - 1));
  }
  std::stable_sort(labels.begin(), labels.end(),
                   [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
  return labels;
}

ScanEditorForm::ScanEditorForm(AppState& state, const Language& language) : working_(state.config.Scan) {
  const std::string priority = language.Text(TextKey::ScanPriority);
  lists[0].items = {language.Text(TextKey::ScanOff), language.Text(TextKey::ScanOn)};
  lists[1].items = {language.Text(TextKey::ScanOff), priority + "1", priority + "2",
                    priority + "1 + " + priority + "2"};
  lists[2].items = ScanChannelLabels(state.channels);
  lists[4].items = lists[2].items;
  lists[7].items = Seconds(5, 50);
  lists[8].items = lists[7].items;
  lists[9].items = Seconds(1, 50);
  lists[10].items = lists[9].items;
  lists[11].items = {language.Text(TextKey::ScanNone), language.Text(TextKey::ScanTimeOperated),
                     language.Text(TextKey::ScanCarrierOperated), language.Text(TextKey::ScanSearch)};
  for (int i = 2; i <= 255; ++i) lists[kWaitTimeList].items.push_back(std::to_string(25 * i));
  const std::string selected = language.Text(TextKey::ScanSelected), talkBack = language.Text(TextKey::ScanTalkBack);
  revertMaster.items = {selected,           selected + " + " + talkBack,
                        priority + "1",     priority + "2",
                        language.Text(TextKey::ScanLastCalled), language.Text(TextKey::ScanLastUsed),
                        priority + "1 + " + talkBack, priority + "2 + " + talkBack};

  lists[0].Show(FieldValue(working_.ScanMode));
  lists[1].Show(FieldValue(working_.PriorityMode));
  ShowRevert();
  lists[2].ShowText(std::to_string(working_.PriorityChannel1 - 1));
  lists[4].ShowText(std::to_string(working_.PriorityChannel2 - 1));
  lists[7].Show(working_.LookBackTimeA);
  lists[8].Show(working_.LookBackTimeB);
  lists[9].Show(working_.RxResumeDelay);
  lists[10].Show(working_.TxResumeDelay);
  lists[11].Show(working_.ScanType);
  lists[kWaitTimeList].Show(working_.ScanWaitTime - 2);
  if (working_.ScanEntryTone > 1) working_.ScanEntryTone = 0;
  entryTone = working_.ScanEntryTone == 1;
  // The entry tone as normalised here is live at once.
  state.config.Scan = working_;
}

bool ScanEditorForm::ListEnabled(int list) const {
  if (list == 0) return true;
  if (lists[0].position != 1) return false;
  switch (PriorityMode()) {
    case 0: return list < 2 || list > 5;
    case 1: return list != 4 && list != 5;
    case 2: return list != 2 && list != 3;
    default: return true;
  }
}

void ScanEditorForm::InitRevertList() {
  offered_ = RevertsOfMode(PriorityMode());
  lists[kRevertList].items.clear();
  for (const int m : offered_) lists[kRevertList].items.push_back(revertMaster.items[static_cast<std::size_t>(m)]);
}

// A revert channel the priority mode does not offer (or of 8 and above)
// shows the first offered item and stays stored until the user picks an item
// of that list or another priority mode, whether the list is enabled or not.
void ScanEditorForm::ShowRevert() {
  InitRevertList();
  const auto it = std::find(offered_.begin(), offered_.end(), working_.RevertChannel);
  lists[kRevertList].Show(it == offered_.end() ? -1 : static_cast<int>(it - offered_.begin()));
}

void ScanEditorForm::SelectRevert(int masterPosition) {
  const auto it = std::find(offered_.begin(), offered_.end(), masterPosition);
  lists[kRevertList].Choose(it == offered_.end() ? 0 : static_cast<int>(it - offered_.begin()));
  working_.RevertChannel = static_cast<std::uint8_t>(offered_[static_cast<std::size_t>(lists[kRevertList].position)]);
}

// Another priority mode offers other revert choices: the revert channel stays
// when the mode offers it, else becomes the first offered item.
void ScanEditorForm::ApplyPriorityMode() {
  InitRevertList();
  SelectRevert(working_.RevertChannel);
}

void ScanEditorForm::Choose(int list, int position) {
  if (list < 0 || list >= kScanListCount) return;
  if (!lists[static_cast<std::size_t>(list)].Pick(position)) return;
  if (list == 1) {
    ApplyPriorityMode();
  } else if (list == kRevertList) {
    SelectRevert(offered_[static_cast<std::size_t>(std::max(lists[kRevertList].position, 0))]);
  }
}

void ScanEditorForm::Accept(AppState& state) {
  // A list the user did not change keeps a stored value it has no item for.
  const auto at = [this](int list, int stored) { return lists[static_cast<std::size_t>(list)].StoredOr(stored); };
  ScanSettings& w = working_;
  SetField(w.ScanMode, at(0, FieldValue(w.ScanMode)));
  SetField(w.PriorityMode, at(1, FieldValue(w.PriorityMode)));
  SetField(w.PriorityChannel1, ChannelOfLabel(lists[2], FieldValue(w.PriorityChannel1)));
  SetField(w.PriorityChannel2, ChannelOfLabel(lists[4], FieldValue(w.PriorityChannel2)));
  if (!lists[kRevertList].keepsStored)
    SetField(w.RevertChannel, ComboIndexOf(revertMaster.items, lists[kRevertList].Text(), 0));
  SetField(w.LookBackTimeA, at(7, FieldValue(w.LookBackTimeA)));
  SetField(w.LookBackTimeB, at(8, FieldValue(w.LookBackTimeB)));
  SetField(w.RxResumeDelay, at(9, FieldValue(w.RxResumeDelay)));
  SetField(w.TxResumeDelay, at(10, FieldValue(w.TxResumeDelay)));
  SetField(w.ScanType, at(11, FieldValue(w.ScanType)));
  SetField(w.ScanWaitTime, at(kWaitTimeList, FieldValue(w.ScanWaitTime) - 2) + 2);
  SetField(working_.ScanEntryTone, entryTone ? 1 : 0);
  state.config.Scan = working_;
}

}  // namespace tolvaro
