/*
 * Shows a form's rows as a Qt table and opens one editor over a cell at a time, without the view
 * ever writing into the model. GridTableModel answers every cell from its text callback and makes
 * editable only the cells its opens callback accepts. The form calls RowChanged or AllChanged so
 * the view asks for the text again. GridCellDelegate builds a column's line edit or combo box,
 * fills it once, keeps the view's own key handling away from it and reports user actions through
 * its hooks. GridTableView opens and closes these editors as persistent editors and reads cells
 * and headers back as text.
 */
#include "editors/grid_table_qt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "editors/editor_widgets_qt.h"
#include "editors/typed_fields_qt.h"
#include "text/qstring_text_qt.h"
#include "shell/list_pick_qt.h"

namespace tolvaro {
namespace {

// The text an editor opened with, which Escape gives back.
constexpr char kOpenedWith[] = "tolvaroOpenedWith";

}  // namespace

GridTableModel::GridTableModel(int rows, QStringList headers, CellText text, CellOpens opens, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows),
      headers_(std::move(headers)),
      text_(std::move(text)),
      opens_(std::move(opens)) {}

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // Display and edit text both come from the same callback, so an editor opens with exactly
      // what the cell shows.
      return text_(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
      // Only column 0, the row number, gets a foreground colour; every other column uses the
      // view's default.
      return index.column() == 0 ? QVariant(QColor(0, 0, 255)) : QVariant();
    default:
      return {};
  }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
    return headers_[section];
  // Every horizontal section gets this dark blue, including a section past the end of the header
  // list.
  if (orientation == Qt::Horizontal && role == Qt::ForegroundRole) return QColor(0, 0, 155);
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Without an opens callback, no cell is editable.
  if (index.isValid() && opens_ && opens_(index.row(), index.column())) f |= Qt::ItemIsEditable;
  return f;
}

void GridTableModel::RowChanged(int row) {
  // Rows outside 0..rows_-1 are ignored, so the form may report a row the grid does not have.
  if (row < 0 || row >= rows_) return;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridTableModel::AllChanged() {
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

GridCellDelegate::GridCellDelegate(std::vector<GridColumnEditor> columns, Hooks hooks, QObject* parent)
    : QStyledItemDelegate(parent), columns_(std::move(columns)), hooks_(std::move(hooks)) {}

const GridColumnEditor& GridCellDelegate::Column(int column) const {
  static const GridColumnEditor kNone;
  // A column outside the list gets a default-built entry whose kind is None, and createEditor
  // opens nothing for it.
  return column >= 0 && column < static_cast<int>(columns_.size()) ? columns_[static_cast<std::size_t>(column)] : kNone;
}

void GridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  editor->setObjectName(QString());
  QStyledItemDelegate::destroyEditor(editor, index);
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  const int column = index.column();
  const GridColumnEditor& columnEditor = Column(column);
  switch (columnEditor.kind) {
    case GridColumnEditor::Text: {
      auto* line = new QLineEdit(parent);
      line->setObjectName(columnEditor.objectName);
      line->setAlignment(columnEditor.alignment);
      if (!columnEditor.contextMenu) line->setContextMenuPolicy(Qt::NoContextMenu);
      // Enter goes to the grid's hook only for columns marked gridEnter; every other column hands
      // the typing rule an empty function.
      ApplyTypingRule(line, columnEditor.filter, columnEditor.maxLength,
                      columnEditor.gridEnter ? hooks_.enter : std::function<void()>());
      // textEdited fires only on changes made by the user, not on setText, so neither filling the
      // editor nor restoring it on Escape is reported as an edit.
      if (hooks_.edited) connect(line, &QLineEdit::textEdited, line, hooks_.edited);
      return line;
    }
    case GridColumnEditor::List: {
      auto* list = new QComboBox(parent);
      list->setObjectName(columnEditor.objectName);
      FillList(list, columnEditor.items, 0);
      // A pick is reported before the choice that closes the list's editor.
      if (hooks_.picked) ConnectPicked(list, list, [picked = hooks_.picked, column](int i) { picked(column, i); });
      // activated fires even when the user chooses the item already shown, which is how chosen
      // differs from picked.
      if (hooks_.chosen) connect(list, &QComboBox::activated, list, [chosen = hooks_.chosen](int) { chosen(); });
      return list;
    }
    case GridColumnEditor::None:
      break;
  }
  return nullptr;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // Only once, when the editor opens: the view calls again whenever the
  // model reports the cell changed, which must not undo what the user is
  // typing or has picked.
  static constexpr char kFilled[] = "tolvaroFilled";
  if (editor->property(kFilled).toBool()) return;
  editor->setProperty(kFilled, true);
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(text);
    // Kept so that eventFilter can restore this text on Escape.
    line->setProperty(kOpenedWith, text);
    line->selectAll();
  } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
    // The list's signals are blocked while its index is set, so the hooks connected to them do not
    // treat opening the list as a user pick.
    const QSignalBlocker block(list);
    // findText returns -1 for a text the list lacks, and max turns that into item 0; an empty
    // cell, for example, opens at the first item.
    list->setCurrentIndex(std::max(0, list->findText(text)));
  }
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
  // Every other event returns false without reaching QStyledItemDelegate::eventFilter. The editor
  // therefore receives it, and the base delegate's commit on Enter, Tab or focus loss never runs.
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
  // Escape gives up what was typed into the open cell, which then commits
  // as the text it showed, and goes no further: the dialog would take it for
  // Cancel and lose the cells already stored.
  if (auto* line = qobject_cast<QLineEdit*>(object)) {
    // This is empty if setEditorData never filled this editor.
    const QString opened = line->property(kOpenedWith).toString();
    line->setText(opened);
    line->selectAll();
    if (hooks_.discarded) hooks_.discarded();
  }
  // A combo box also swallows Escape but keeps its current item.
  return true;
}

std::string GridCellDelegate::EditorText(const QWidget* editor, int column) const {
  // A list's text is always read as UTF-8, whatever recordText says, and any other widget yields
  // an empty string.
  const bool record = Column(column).recordText;
  if (const auto* line = qobject_cast<const QLineEdit*>(editor))
    return record ? RecordBytes(line->text()) : Utf8Text(line->text());
  if (const auto* list = qobject_cast<const QComboBox*>(editor)) return Utf8Text(list->currentText());
  return {};
}

std::optional<GridTableView::Item> GridTableView::item(int row, int column) const {
  if (!model() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return std::nullopt;
  // Reads the DisplayRole, that is the model's text callback, not the text of an open editor.
  return Item(model()->index(row, column).data(Qt::DisplayRole).toString());
}

std::optional<GridTableView::Item> GridTableView::horizontalHeaderItem(int column) const {
  if (!model() || column < 0 || column >= columnCount()) return std::nullopt;
  return Item(model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
}

void GridTableView::setCurrentCell(int row, int column) {
  if (model()) setCurrentIndex(model()->index(row, column));
}

QWidget* GridTableView::EditorAt(int row, int column) const {
  return model() ? indexWidget(model()->index(row, column)) : nullptr;
}

QWidget* GridTableView::OpenEditorAt(int row, int column) {
  if (!model()) return nullptr;
  const QModelIndex index = model()->index(row, column);
  if (!index.isValid()) return nullptr;
  // The cell is made current and scrolled into view before the editor opens. indexWidget finds the
  // editor only after openPersistentEditor and is null for a column of kind None.
  setCurrentIndex(index);
  scrollTo(index);
  openPersistentEditor(index);
  QWidget* editor = indexWidget(index);
  // With the focus, keys reach the editor, where the typing rule handles them.
  if (editor) editor->setFocus();
  return editor;
}

void GridTableView::CloseEditorAt(int row, int column) {
  if (!model()) return;
  const QModelIndex index = model()->index(row, column);
  // Only an editor that is open gets closed.
  if (isPersistentEditorOpen(index)) closePersistentEditor(index);
}

}  // namespace tolvaro
