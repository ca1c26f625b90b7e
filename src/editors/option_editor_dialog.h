#pragma once
// The option editor (view of OptionEditorForm). OK replaces the live options;
// the caller then rebuilds the main window's tree.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "config/app_state.h"
#include "editors/editor_widgets_qt.h"
#include "editors/option_editor.h"
#include "text/language.h"

namespace tolvaro {

class OptionEditorDialog : public EditorDialog {
 public:
  OptionEditorDialog(AppState& state, const Language& language, QWidget* parent = nullptr);
  OptionEditorForm& Form() { return form_; }
  void accept() override;

 private:
  void Show();

  AppState& state_;
  OptionEditorForm form_;
  std::array<QComboBox*, kOptionListCount> lists_{};
  std::array<QCheckBox*, kOptionCheckCount> checks_{};
  std::array<QLineEdit*, kPowerOnMessageBoxes> message_{};
  QCheckBox* passwordEnabled_;
  QLabel* passwordLabel_;
  QLineEdit* password_;
};

}  // namespace tolvaro
