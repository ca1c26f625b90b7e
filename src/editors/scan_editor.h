#pragma once
// The scan editor's logic: thirteen lists over a working copy of the scan
// settings, the revert-channel list offered by the priority mode, and the
// enable rules. Loading normalises the revert channel and the entry tone; those
// normalisations reach the live record even when the dialog is cancelled.

#include <algorithm>
#include <array>
#include <vector>

#include "config/app_state.h"
#include "editors/editor_list.h"
#include "text/language.h"

namespace tolvaro {

inline constexpr int kScanListCount = 13;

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
  void ApplyPriorityMode();
  void SelectRevert(int masterPosition);
  int PriorityMode() const { return std::max(lists[1].position, 0); }

  ScanSettings working_;
  std::vector<int> offered_;
};

}  // namespace tolvaro
