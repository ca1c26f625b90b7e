#pragma once
// The emergency alert editor (view of AlertEditorForm). OK replaces the live
// alert settings.

#include <QCheckBox>
#include <QComboBox>
#include <array>

#include "config/app_state.h"
#include "editors/alert_editor.h"
#include "editors/editor_widgets_qt.h"
#include "text/language.h"

namespace tolvaro {

class AlertEditorDialog : public EditorDialog {
 public:
  AlertEditorDialog(AppState& state, const Language& language, QWidget* parent = nullptr);
  AlertEditorForm& Form() { return form_; }
  void accept() override;

 private:
  void Show();

  AppState& state_;
  AlertEditorForm form_;
  std::array<QComboBox*, kAlertListCount> lists_{};
  std::array<QComboBox*, 2> loneLists_{};
  QCheckBox* loneWorker_;
};

}  // namespace tolvaro
