#pragma once
// The 5-Tone editor (view of FiveToneEditorForm): the settings, the PTT ID
// begin and end frames, the information codes, the decode table (a table
// model over the form's entries, with the editor of each column opened over
// the cell) and the tone-standard information box. OK copies the working copy
// into the live configuration.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <optional>

#include "config/app_state.h"
#include "core/prompt.h"
#include "editors/five_tone_editor.h"
#include "editors/call_composer.h"
#include "editors/grid_table_qt.h"
#include "editors/setting_widgets_qt.h"
#include "editors/typed_fields_qt.h"
#include "text/language.h"

namespace tolvaro {

class FiveToneEditorDialog : public EditorDialog {
  Q_OBJECT
 public:
  FiveToneEditorDialog(AppState& state, const Language& language, Prompt& prompt, QWidget* parent = nullptr);

  FiveToneEditorForm& Form() { return form_; }
  QLineEdit* OwnIdField() const { return ownId_; }
  GridTableView* Table() const { return table_; }
  QPushButton* SpecialButton(SpecialCallTarget target) const {
    return specials_.at(static_cast<std::size_t>(target));
  }
  QLineEdit* PttCodeField(int frame) const { return pttCode_.at(static_cast<std::size_t>(frame)); }
  QComboBox* InfoSelector() const { return infoNumber_; }
  QComboBox* InfoFunction() const { return infoFunction_; }
  QPlainTextEdit* StandardInfo() const { return standardInfo_; }
  // The in-place editor open over the table (null when none).
  QWidget* OpenEditor() const;
  // Enters a table cell as a click does (row 1..100, column 1..5).
  void EnterCell(int row, int column);
  // The "Special" buttons.
  void OpenSpecialCall(SpecialCallTarget target);

  void accept() override;
  void reject() override;

 private:
  void ShowFields();
  void ShowInfo();
  void ShowRow(int row);
  QString CellText(int row, int column) const;
  void TakeFields();
  void TakeInfo();
  std::string OpenText() const;
  void ShowEditor(GridCell cell);
  // Closes the open cell's editor without committing it (the form has).
  void HideEditors();
  void CloseGridEditor();
  void OnEnterInEditor();
  void ShowStandard(int standard);

  AppState& state_;
  const Language& language_;
  Prompt& prompt_;
  FiveToneEditorForm form_;
  bool closing_ = false;
  std::optional<SettingWidgets<FiveToneEditorFields, FiveToneEditorLists>> settings_;
  QLineEdit* ownId_ = nullptr;
  QComboBox* standard_ = nullptr;
  QComboBox* toneLength_ = nullptr;
  QComboBox* pauseLength_ = nullptr;
  QComboBox* pauseCode_ = nullptr;
  std::array<QComboBox*, 2> pttStandard_{};
  std::array<QComboBox*, 2> pttToneLength_{};
  std::array<QLineEdit*, 2> pttCode_{};
  std::array<QPushButton*, 3> specials_{};
  QGroupBox* infoFrame_ = nullptr;
  QComboBox* infoNumber_ = nullptr;
  QComboBox* infoFunction_ = nullptr;
  QComboBox* infoResponse_ = nullptr;
  QLineEdit* infoCode_ = nullptr;
  QLineEdit* infoName_ = nullptr;
  GridTableView* table_ = nullptr;
  GridTableModel* grid_ = nullptr;
  GridCellDelegate* cellEditors_ = nullptr;
  GridCell shownEditor_{};  // the cell whose editor the view holds open
  QPlainTextEdit* standardInfo_ = nullptr;
  FiveToneEditorLists lists_;
};

}  // namespace tolvaro
