/*
 * Qt view of CommBookForm: a grid model reads each cell's text from the form, and the cell
 * delegate's text boxes pass every edit and discard back to it. When the user moves to a cell, the
 * form commits the previous cell and decides whether the new cell gets a box; the dialog then
 * redraws the committed row and opens that box. Import redraws every row once the form has taken
 * the file. OK has the form copy its book into the state, and every close sorts the state's book.
 */
#include "editors/comm_book_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"
#include "text/language_keys.h"

namespace tolvaro {

CommBookDialog::CommBookDialog(AppState& state, const Language& language, Prompt& prompt, FileChooser& chooser,
                               QWidget* parent)
    : EditorDialog(parent), state_(state), prompt_(prompt), chooser_(chooser), form_(state, language) {
  setObjectName(QStringLiteral("FrmCommuBook"));
  setWindowTitle(QText(language.Text(TextKey::CommBookTitle)));

  // Model rows are zero-based and form rows one-based, hence row + 1; only the call ID and name
  // columns can be edited.
  cells_ = new GridTableModel(
      kBookRows,
      {QText(language.Text(TextKey::Number)), QStringLiteral("Call ID"), QText(language.Text(TextKey::CommBookName))},
      [this](int row, int column) { return QRecordText(form_.CellText(row + 1, column)); },
      [](int, int column) { return column == 1 || column == 2; }, this);
  // The call ID and name boxes; Enter leaves a box for the next field of the dialog.
  GridColumnEditor callId = GridColumnEditor::TextField(QStringLiteral("Text1"), DigitKey, kBookCallIdWidth);
  GridColumnEditor name = GridColumnEditor::TextField(QStringLiteral("Text1"), BookNameKey, kBookNameWidth);
  for (GridColumnEditor* box : {&callId, &name}) {
    box->alignment = Qt::AlignCenter;
    box->gridEnter = true;
  }
  // Column 0, the entry number, has no editor.
  cellEditors_ = new GridCellDelegate({{}, callId, name},
                                      {.enter = [this] { focusNextChild(); },
                                       .picked = {},
                                       .chosen = {},
                                       .edited = [this](const QString& t) { form_.SetEditText(RecordBytes(t)); },
                                       .discarded = [this] { form_.DiscardEdit(); }},
                                      this);
  grid_ = new GridTableView(this);
  grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
  grid_->setModel(cells_);
  grid_->setItemDelegate(cellEditors_);
  // Boxes open only through EnterCell, so the form always knows which cell is being edited.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->setVisible(false);
  // 500, 1000 and 1500 twips at 15 twips a pixel, widened to fit the texts.
  const int widths[] = {33, 67, 100};
  // Each column gets at least its twips width, or a third, two thirds or all of seven W's plus 16
  // pixels, whichever is wider.
  for (int c = 0; c < 3; ++c)
    grid_->setColumnWidth(c, std::max(widths[c], grid_->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")) * (c + 1) / 3 + 16));
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setMinimumWidth(grid_->columnWidth(0) + grid_->columnWidth(1) + grid_->columnWidth(2) + 40);
  grid_->setMinimumHeight(320);

  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { EnterCell(current.row(), current.column()); });
  // Clicks also reach a cell that is already current, for example after Import reset the form's
  // edit cell; EnterCell ignores the cell the form is already editing.
  connect(grid_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { EnterCell(index.row(), index.column()); });

  auto* import = new QPushButton(QText(language.Text(TextKey::CommBookImport)), this);
  import->setObjectName(QStringLiteral("CommandInput"));
  auto* exportButton = new QPushButton(QText(language.Text(TextKey::CommBookExport)), this);
  exportButton->setObjectName(QStringLiteral("CommandOutput"));
  for (QPushButton* b : {import, exportButton}) b->setAutoDefault(false);
  connect(import, &QPushButton::clicked, this, [this] {
    // Only a successful import closes the box and redraws the rows.
    if (form_.Import(chooser_, prompt_)) {
      HideEdit();
      ShowRows();
    }
  });
  connect(exportButton, &QPushButton::clicked, this, [this] {
    // Export commits the open edit into the form, so that row is redrawn.
    form_.Export(chooser_, prompt_);
    ShowRow(form_.EditRow());
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(import);
  buttons->addWidget(exportButton);
  buttons->addStretch();
  buttons->addWidget(OkCancelButtons(this, language));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  ShowRows();
}

void CommBookDialog::ShowRows() { cells_->AllChanged(); }

void CommBookDialog::ShowRow(int row) {
  if (row >= 1 && row <= kBookRows) cells_->RowChanged(row - 1);
}

QLineEdit* CommBookDialog::EditBox() const {
  // A shownRow_ of 0 means no box is open.
  return shownRow_ == 0 ? nullptr : qobject_cast<QLineEdit*>(grid_->EditorAt(shownRow_ - 1, shownColumn_));
}

// Closes the edit box; the form has taken its text.
void CommBookDialog::HideEdit() {
  if (shownRow_ != 0) grid_->CloseEditorAt(shownRow_ - 1, shownColumn_);
  shownRow_ = shownColumn_ = 0;
}

void CommBookDialog::EnterCell(int row, int column) {
  // An invalid index, or the cell already being edited, returns here so its box is not closed and
  // reopened.
  if (row < 0 || column < 0 || (row + 1 == form_.EditRow() && column == form_.EditColumn())) return;
  const int previous = form_.EditRow();
  const auto box = form_.EnterCell(row + 1, column);
  ShowRow(previous);  // the committed cell
  HideEdit();
  if (!box) return;
  // The box opens with the cell's text, which is the form's edit text.
  if (grid_->OpenEditorAt(row, column)) {
    shownRow_ = row + 1;
    shownColumn_ = column;
  }
}

void CommBookDialog::accept() {
  // The open edit is committed and the book copied before the dialog closes.
  form_.Accept(state_);
  EditorDialog::accept();
}

void CommBookDialog::done(int result) {
  // QDialog routes both accept and reject through done, so the state's book is sorted on every
  // close, after OK has copied it.
  CommBookForm::Close(state_);
  EditorDialog::done(result);
}

}  // namespace tolvaro
