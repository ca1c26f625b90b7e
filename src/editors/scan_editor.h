#pragma once
// The scan editor's logic: thirteen lists over a working copy of the scan
// settings, the revert-channel list offered by the priority mode, and the
// enable rules. Loading normalises the entry tone, which reaches the live
// record even when the dialog is cancelled; a revert channel the list cannot
// show is kept until the user picks a revert or priority item.

#include <algorithm>
#include <array>
#include <vector>

#include "config/app_state.h"
#include "core/scan_settings.h"
#include "editors/editor_list.h"
#include "text/language.h"
#include "text/language_keys.h"

namespace tolvaro {

inline constexpr int kScanListCount = 13;

// One list of the scan dialog: the number it edits, its label, and whether it
// carries its number without being shown.
struct ScanListRow {
  const ScanFieldRow* field;
  TextKey label;
  bool hidden;
};
inline constexpr std::array<ScanListRow, kScanListCount> kScanListRows = {{
    {&scan_field::kScanMode, TextKey::ScanMode, false},
    {&scan_field::kPriorityMode, TextKey::ScanPriority, false},
    {&scan_field::kPriorityChannel1, TextKey::ScanPriorityChannel1, false},
    {&scan_field::kPriorityGroup1, TextKey::Blank, true},
    {&scan_field::kPriorityChannel2, TextKey::ScanPriorityChannel2, false},
    {&scan_field::kPriorityGroup2, TextKey::Blank, true},
    {&scan_field::kRevertChannel, TextKey::ScanRevertChannel, false},
    {&scan_field::kLookBackTimeA, TextKey::ScanLookBackTimeA, false},
    {&scan_field::kLookBackTimeB, TextKey::ScanLookBackTimeB, false},
    {&scan_field::kRxResumeDelay, TextKey::ScanRxResumeDelay, false},
    {&scan_field::kTxResumeDelay, TextKey::ScanTxResumeDelay, false},
    {&scan_field::kScanType, TextKey::ScanType, true},
    {&scan_field::kScanWaitTime, TextKey::ScanWaitTime, true},
}};
// The entry-tone check box.
inline constexpr ScanListRow kScanEntryToneRow = {&scan_field::kScanEntryTone, TextKey::ScanEntryTone, false};

// Label key of list i; Blank for the two lists that stay empty and hidden.
TextKey ScanListLabelKey(int list);
bool ScanListHidden(int list);

// "0".."199" of the listed memory channels, each once, in numeric order.
ComboList ScanChannelLabels(const ChannelList& channels);

class ScanEditorForm {
 public:
  ScanEditorForm(AppState& state, const Language& language);

  const ScanSettings& Working() const { return working_; }
  bool ListEnabled(int list) const;
  bool EntryToneEnabled() const { return lists[0].position == 1; }
  // The revert choices the priority mode offers (master positions).
  const std::vector<int>& OfferedReverts() const { return offered_; }

  void Choose(int list, int position);
  void Accept(AppState& state);

  std::array<EditorList, kScanListCount> lists;
  EditorList revertMaster;
  bool entryTone = false;

 private:
  void InitRevertList();
  void ShowRevert();
  void ApplyPriorityMode();
  void SelectRevert(int masterPosition);
  int PriorityMode() const { return std::max(lists[1].position, 0); }

  ScanSettings working_;
  std::vector<int> offered_;
};

}  // namespace tolvaro
