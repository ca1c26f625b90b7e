#pragma once
// The 2-Tone editor (view of TwoToneEditorForm): the settings page and the
// decode table (a table model over the form's entries, with the tone and name
// editors opened over their cell). OK copies the working
// copy into the live configuration and repairs the channels' references.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <array>
#include <optional>

#include "config/app_state.h"
#include "editors/grid_table_qt.h"
#include "editors/setting_widgets_qt.h"
#include "editors/two_tone_editor.h"
#include "editors/typed_fields_qt.h"
#include "text/language.h"

namespace tolvaro {

class TwoToneEditorDialog : public EditorDialog {
  Q_OBJECT
 public:
  TwoToneEditorDialog(AppState& state, const Language& language, QWidget* parent = nullptr);

  TwoToneEditorForm& Form() { return form_; }
  QTabWidget* Pages() const { return pages_; }
  GridTableView* Table() const { return table_; }
  QComboBox* SequenceList() const { return sequence_; }
  QLineEdit* ToneField(int tone) const { return tones_.at(static_cast<std::size_t>(tone)); }
  // The in-place editor open over the table (null when none).
  QLineEdit* OpenEditor() const;
  // Opens the editor over a table cell as a click does (row 1..32, column 1..3).
  void EnterCell(int row, int column);

  void accept() override;

 private:
  void ShowCells(int row);
  QString CellText(int row, int column) const;
  void ShowEditor(GridCell cell);
  void HideEditors();
  void OnEnterInEditor();
  std::string OpenText() const;
  void EnableTones();

  AppState& state_;
  TwoToneEditorForm form_;
  QTabWidget* pages_ = nullptr;
  std::optional<SettingWidgets<TwoToneEditorForm, TwoToneEditorLists>> settings_;
  QComboBox* sequence_ = nullptr;
  std::array<QLineEdit*, 4> tones_{};
  GridTableView* table_ = nullptr;
  GridTableModel* grid_ = nullptr;
  GridCellDelegate* cellEditors_ = nullptr;
  GridCell shownEditor_{};  // the cell whose editor the view holds open
  bool loaded_ = false;
};

}  // namespace tolvaro
