#pragma once
// The communication book editor (view of CommBookForm): the 128 entries in a
// grid with an edit box laid over the cell being edited, import and export
// buttons. OK copies the book back; every close sorts the live book.

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "config/app_state.h"
#include "core/prompt.h"
#include "editors/comm_book_editor.h"
#include "editors/editor_widgets_qt.h"
#include "shell/file_commands.h"
#include "text/language.h"

namespace tolvaro {

class CommBookDialog : public EditorDialog {
 public:
  CommBookDialog(AppState& state, const Language& language, Prompt& prompt, FileChooser& chooser,
                 QWidget* parent = nullptr);
  CommBookForm& Form() { return form_; }
  QTableWidget* Grid() const { return grid_; }
  QLineEdit* EditBox() const { return edit_; }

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
  QTableWidget* grid_;
  QLineEdit* edit_;
  TypingRule* typing_;
};

}  // namespace tolvaro
