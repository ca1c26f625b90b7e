#pragma once
// The scan editor (view of ScanEditorForm). OK replaces the live scan
// settings.

#include <QCheckBox>
#include <QComboBox>
#include <array>

#include "config/app_state.h"
#include "editors/editor_widgets_qt.h"
#include "editors/scan_editor.h"
#include "text/language.h"

namespace tolvaro {

class ScanEditorDialog : public EditorDialog {
 public:
  ScanEditorDialog(AppState& state, const Language& language, QWidget* parent = nullptr);
  ScanEditorForm& Form() { return form_; }
  void accept() override;

 private:
  void Show();

  AppState& state_;
  ScanEditorForm form_;
  std::array<QComboBox*, kScanListCount> lists_{};
  QCheckBox* entryTone_;
};

}  // namespace tolvaro
