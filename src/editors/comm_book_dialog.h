#pragma once
// The communication book editor (view of CommBookForm): the 128 entries in a
// grid (a table model over the form's book, with the call ID or name editor
// opened over the cell being edited), import and export buttons. OK copies
// the book back; every close sorts the live book.

#include <QLineEdit>
#include <QPushButton>

#include "config/app_state.h"
#include "core/prompt.h"
#include "editors/comm_book_editor.h"
#include "editors/editor_widgets_qt.h"
#include "editors/grid_table_qt.h"
#include "shell/file_commands.h"
#include "text/language.h"

namespace tolvaro {

class CommBookDialog : public EditorDialog {
 public:
  CommBookDialog(AppState& state, const Language& language, Prompt& prompt, FileChooser& chooser,
                 QWidget* parent = nullptr);
  CommBookForm& Form() { return form_; }
  GridTableView* Grid() const { return grid_; }
  // The edit box open over a cell (null when none).
  QLineEdit* EditBox() const;

  void accept() override;
  void done(int result) override;

 private:
  void ShowRows();
  void ShowRow(int row);
  void EnterCell(int row, int column);
  void HideEdit();

  AppState& state_;
  Prompt& prompt_;
  FileChooser& chooser_;
  CommBookForm form_;
  GridTableView* grid_;
  GridTableModel* cells_;
  GridCellDelegate* cellEditors_;
  int shownRow_ = 0;  // the cell whose edit box the view holds open (row 1..128)
  int shownColumn_ = 0;
};

}  // namespace tolvaro
