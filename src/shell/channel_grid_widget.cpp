#include "shell/channel_grid_widget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "shell/channel_grid.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

// Twips to pixels at 96 dots per inch.
constexpr int Px(int twips) { return twips / 15; }

const QColor kHeaderText(0, 0, 155);
const QColor kRowLabelText(0, 0, 255);
const QColor kEvenRowBackground(250, 250, 240);

// Draws the cells and edits none: the cell texts are the records' texts, set
// only by the window.
class DisplayOnlyDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};


}  // namespace

void ChannelGridWidget::SetRowMark(int row, int level, const QString& tooltip) {
  QTableWidgetItem* label = verticalHeaderItem(row - 1);
  if (label == nullptr) return;
  static constexpr QStyle::StandardPixmap kIcons[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxWarning,
                                                      QStyle::SP_MessageBoxInformation};
  label->setIcon(level >= 0 && level < 3 ? style()->standardIcon(kIcons[level]) : QIcon());
  label->setToolTip(level >= 0 ? tooltip : QString());
}

ChannelGridWidget::ChannelGridWidget(QWidget* parent) : QTableWidget(kRows, kColumns, parent) {
  setObjectName(QStringLiteral("MSFlexGrid1"));
  // F2 and typing may edit a cell in place when an item delegate gives the
  // cell an editor (see keyPressEvent); a double click opens the channel
  // editor instead.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setItemDelegate(new DisplayOnlyDelegate(this));
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  horizontalHeader()->setFixedHeight(Px(500));
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setSectionsClickable(false);
  // A click on a row label selects the row, Shift+click or a drag over the
  // labels several: the rows the arrange commands act on.
  verticalHeader()->setSectionsClickable(true);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setFixedWidth(Px(600));
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // Widths of data columns 1..11 in twips (0 hides the column).
  constexpr int kWidths[kColumns] = {1400, 1400, 1200, 1000, 1500, 0, 1200, 1400, 1400, 1600, 0};
  for (int c = 0; c < kColumns; ++c)
    if (kWidths[c] > 0) setColumnWidth(c, Px(kWidths[c]));
  setColumnHidden(5, true);  // the aux-mode column has zero width
  for (int r = 0; r < kRows; ++r) {
    auto* label = new QTableWidgetItem(QText(GridRowLabel(r + 1)));
    label->setForeground(kRowLabelText);
    label->setTextAlignment(Qt::AlignCenter);
    setVerticalHeaderItem(r, label);
  }
  ClearAll();
  // The grid has a current cell from the start (channel 0, first column), so
  // Edit > Channel... and Enter work before any cell was clicked.
  setCurrentCell(0, 0);
  connect(this, &QTableWidget::cellDoubleClicked, this,
          [this](int r, int c) { emit editorRequested(r + 1, c + 1); });
}

void ChannelGridWidget::SetTitles(const std::vector<std::string>& titles, const std::string& corner) {
  for (int c = 0; c < kColumns; ++c) {
    auto* item = new QTableWidgetItem(c < static_cast<int>(titles.size())
                                          ? QText(titles[c]).replace(QStringLiteral("\r\n"), "\n")
                                          : QString());
    item->setForeground(kHeaderText);
    setHorizontalHeaderItem(c, item);
  }
  setCornerButtonEnabled(false);
  setAccessibleName(QText(corner));
}

void ChannelGridWidget::ClearAll() {
  setUpdatesEnabled(false);
  for (int r = 1; r <= kRows; ++r) SetRowTexts(r, {});
  setUpdatesEnabled(true);
}

void ChannelGridWidget::SetRowTexts(int row, const std::vector<std::string>& cells) {
  if (row < 1 || row > kRows) return;
  const bool even = row % 2 == 0;
  for (int c = 0; c < kColumns; ++c) {
    QTableWidgetItem* cell = item(row - 1, c);
    if (!cell) {
      cell = new QTableWidgetItem;
      cell->setTextAlignment(Qt::AlignCenter);
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      if (even) cell->setBackground(kEvenRowBackground);
      setItem(row - 1, c, cell);
    }
    cell->setText(c < static_cast<int>(cells.size()) ? QText(cells[c]) : QString());
  }
}

std::string ChannelGridWidget::CellText(int row, int column) const {
  const QTableWidgetItem* cell = item(row - 1, column - 1);
  return cell ? Utf8Text(cell->text()) : std::string();
}

int ChannelGridWidget::CurrentGridRow() const { return currentRow() < 0 ? 0 : currentRow() + 1; }

std::pair<int, int> ChannelGridWidget::SelectedRows() const {
  const auto ranges = selectedRanges();
  if (ranges.isEmpty()) return {CurrentGridRow(), CurrentGridRow()};
  return {ranges.front().topRow() + 1, ranges.front().bottomRow() + 1};
}

void ChannelGridWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (currentRow() >= 0 && currentColumn() >= 0) emit editorRequested(currentRow() + 1, currentColumn() + 1);
    return;
  }
  // Only Ctrl, no other modifier; the key code ignores Caps Lock.
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_V)) {
    if (currentRow() >= 0) emit clipboardKey(static_cast<char>(key), currentRow() + 1);
    return;
  }
  if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
    switch (key) {
      case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
      case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
      case Qt::Key_Tab: case Qt::Key_Backtab:
        QTableWidget::keyPressEvent(event);
        return;
      default: break;
    }
  }
  // F2, or a typed character, edits the current cell in place when the item
  // delegate has an editor for it; on any other cell they do nothing (no
  // jump to a cell by its text).
  if (currentIndex().isValid() && mods == Qt::NoModifier && key == Qt::Key_F2) {
    edit(currentIndex(), EditKeyPressed, event);
    return;
  }
  if (currentIndex().isValid() && (mods == Qt::NoModifier || mods == Qt::ShiftModifier) && !event->text().isEmpty() &&
      event->text().front().isPrint()) {
    edit(currentIndex(), AnyKeyPressed, event);
    return;
  }
  // Ctrl+Home and Ctrl+End go to the first and the last row (see
  // moveCursor); with Shift they select the rows from the selection's other
  // end to there.
  if (mods == Qt::ControlModifier && (key == Qt::Key_Home || key == Qt::Key_End)) {
    QTableWidget::keyPressEvent(event);
    return;
  }
  if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && (key == Qt::Key_Home || key == Qt::Key_End)) {
    const int to = key == Qt::Key_Home ? 0 : rowCount() - 1;
    const int column = std::max(currentColumn(), 0);
    int anchor = std::max(currentRow(), 0);
    if (const auto ranges = selectedRanges(); !ranges.isEmpty())
      anchor = ranges.front().topRow() == anchor ? ranges.front().bottomRow() : ranges.front().topRow();
    setCurrentCell(to, column, QItemSelectionModel::NoUpdate);
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(std::min(anchor, to), column, std::max(anchor, to), column), true);
    return;
  }
  event->ignore();
}

QModelIndex ChannelGridWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // The first or last row, in the current column (the table itself would also
  // go to the first or last column, the last being the empty filler).
  if ((modifiers & Qt::ControlModifier) && (action == MoveHome || action == MoveEnd))
    return model()->index(action == MoveHome ? 0 : rowCount() - 1, std::max(currentColumn(), 0));
  return QTableWidget::moveCursor(action, modifiers);
}

void ChannelGridWidget::SetCurrentCellAlone(int row, int column) {
  settingAlone_ = true;
  setCurrentIndex(model()->index(row - 1, column));
  settingAlone_ = false;
}

QItemSelectionModel::SelectionFlags ChannelGridWidget::selectionCommand(const QModelIndex& index,
                                                                        const QEvent* event) const {
  // Without an event the view asks for a row label's click too; Shift there
  // extends the selection as it should.
  if (settingAlone_ && event == nullptr) return QItemSelectionModel::ClearAndSelect;
  return QTableWidget::selectionCommand(index, event);
}

}  // namespace tolvaro
