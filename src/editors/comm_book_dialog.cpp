#include "editors/comm_book_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"

namespace tolvaro {

CommBookDialog::CommBookDialog(AppState& state, const Language& language, Prompt& prompt, FileChooser& chooser,
                               QWidget* parent)
    : EditorDialog(parent), state_(state), prompt_(prompt), chooser_(chooser), form_(state, language) {
  setObjectName(QStringLiteral("FrmCommuBook"));
  setWindowTitle(QText(language.Text(TextKey::CommBookTitle)));

  grid_ = new QTableWidget(kBookRows, 3, this);
  grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->setVisible(false);
  grid_->setHorizontalHeaderLabels(
      {QText(language.Text(TextKey::Number)), QStringLiteral("Call ID"), QText(language.Text(TextKey::CommBookName))});
  for (int c = 0; c < 3; ++c) grid_->horizontalHeaderItem(c)->setForeground(QColor(0, 0, 155));
  // 500, 1000 and 1500 twips at 15 twips a pixel, widened to fit the texts.
  const int widths[] = {33, 67, 100};
  for (int c = 0; c < 3; ++c)
    grid_->setColumnWidth(c, std::max(widths[c], grid_->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")) * (c + 1) / 3 + 16));
  grid_->horizontalHeader()->setStretchLastSection(true);
  for (int r = 0; r < kBookRows; ++r)
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      if (c == 0) item->setForeground(QColor(0, 0, 255));
      grid_->setItem(r, c, item);
    }
  grid_->setMinimumWidth(grid_->columnWidth(0) + grid_->columnWidth(1) + grid_->columnWidth(2) + 40);
  grid_->setMinimumHeight(320);

  edit_ = new QLineEdit(grid_->viewport());
  edit_->setObjectName(QStringLiteral("Text1"));
  edit_->setVisible(false);
  edit_->setAlignment(Qt::AlignCenter);
  // Enter leaves the box for the next field of the dialog.
  typing_ = &ApplyTypingRule(edit_, DigitKey, kBookCallIdWidth, [this] { focusNextChild(); });
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetEditText(RecordBytes(t)); });

  connect(grid_, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int) { EnterCell(row, column); });
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) { EnterCell(row, column); });
  // Scrolling commits the edit and hides the box, which would no longer
  // lie over its cell.
  for (QScrollBar* bar : {grid_->verticalScrollBar(), grid_->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      if (!edit_->isVisible()) return;
      const int row = form_.EditRow();
      form_.CloseEdit();
      HideEdit();
      ShowRow(row);
    });

  auto* import = new QPushButton(QText(language.Text(TextKey::CommBookImport)), this);
  import->setObjectName(QStringLiteral("CommandInput"));
  auto* exportButton = new QPushButton(QText(language.Text(TextKey::CommBookExport)), this);
  exportButton->setObjectName(QStringLiteral("CommandOutput"));
  for (QPushButton* b : {import, exportButton}) b->setAutoDefault(false);
  connect(import, &QPushButton::clicked, this, [this] {
    if (form_.Import(chooser_, prompt_)) {
      HideEdit();
      ShowRows();
    }
  });
  connect(exportButton, &QPushButton::clicked, this, [this] {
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

void CommBookDialog::ShowRows() {
  for (int row = 1; row <= kBookRows; ++row) ShowRow(row);
}

void CommBookDialog::ShowRow(int row) {
  if (row < 1 || row > kBookRows) return;
  for (int c = 0; c < 3; ++c) grid_->item(row - 1, c)->setText(QRecordText(form_.CellText(row, c)));
}

void CommBookDialog::HideEdit() {
  edit_->setVisible(false);
}

void CommBookDialog::EnterCell(int row, int column) {
  if (row < 0 || column < 0 || (row + 1 == form_.EditRow() && column == form_.EditColumn())) return;
  const int previous = form_.EditRow();
  const auto box = form_.EnterCell(row + 1, column);
  ShowRow(previous);  // the committed cell
  HideEdit();
  if (!box) return;
  typing_->Change(column == 1 ? DigitKey : BookNameKey, box->maxLength);
  edit_->setText(QRecordText(box->text));
  edit_->setGeometry(grid_->visualItemRect(grid_->item(row, column)));
  edit_->setVisible(true);
  edit_->setFocus();
  edit_->selectAll();
}

void CommBookDialog::accept() {
  form_.Accept(state_);
  EditorDialog::accept();
}

void CommBookDialog::done(int result) {
  CommBookForm::Close(state_);
  EditorDialog::done(result);
}

}  // namespace tolvaro
