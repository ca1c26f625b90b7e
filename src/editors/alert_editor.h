#pragma once
// The emergency alert editor's logic: ten lists (one hidden and empty), the
// lone-worker box with its two lists, the identification-code list rebuilt for
// the chosen type, and the enable rules, over a working copy that replaces
// the live record on OK.

#include <array>

#include "config/app_state.h"
#include "editors/editor_list.h"
#include "text/language.h"

namespace tolvaro {

inline constexpr int kAlertListCount = 10;
inline constexpr int kAlertHiddenList = 7;

// Label key of list i; Blank for the hidden list.
TextKey AlertListLabelKey(int list);
// Label keys of the two lone-worker lists.
inline constexpr std::array<TextKey, 2> kLoneWorkerLabelKeys = {TextKey::LoneWorkerPreAlertTime,
                                                                TextKey::LoneWorkerResponseTime};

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
