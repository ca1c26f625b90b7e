#include "editors/grid_cell_editing_qt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyledItemDelegate>

#include "editors/grid_cell_edit.h"
#include "editors/typed_fields_qt.h"
#include "shell/channel_grid.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

// Set on an editor whose value was stored or given up, so that closing it
// does not store it again.
constexpr char kSettled[] = "tolvaroSettled";
// The grid row (1..203) and column (1..11) an editor edits: by the time the
// view closes an editor on a click elsewhere, the current cell has moved.
constexpr char kRow[] = "tolvaroRow";
constexpr char kColumn[] = "tolvaroColumn";

class GridCellDelegate : public QStyledItemDelegate {
 public:
  GridCellDelegate(MainWindow& window, AppState& state, ShellState& shell)
      : QStyledItemDelegate(window.Grid()), window_(window), state_(state), shell_(shell) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const auto cell = GridCellEditorOf(state_, shell_.language, index.row() + 1, index.column() + 1);
    QWidget* editor = nullptr;
    switch (cell.kind) {
      case GridCellKind::Text: {
        auto* field = new QLineEdit(parent);
        field->setObjectName(QStringLiteral("GridCellText"));
        field->setFrame(false);
        ApplyTypingRule(field, cell.filter, cell.maxLength).LetClipboardKeysThrough();
        editor = field;
        break;
      }
      case GridCellKind::List: {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("GridCellList"));
        for (const auto& item : cell.items) list->addItem(QText(item));
        editor = list;
        break;
      }
      case GridCellKind::ReadOnly: return nullptr;
    }
    editor->setProperty(kRow, index.row() + 1);
    editor->setProperty(kColumn, index.column() + 1);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const auto cell = GridCellEditorOf(state_, shell_.language, index.row() + 1, index.column() + 1);
    if (auto* field = qobject_cast<QLineEdit*>(editor)) {
      field->setText(QText(cell.text));
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
      const QSignalBlocker quiet(list);
      list->setCurrentIndex(cell.position);
    }
  }

  // The view asks when the editor loses the focus: the value is stored, or,
  // when refused, given up with the reason left in the status bar.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
    if (editor->property(kSettled).toBool()) return;
    editor->setProperty(kSettled, true);
    Commit(editor);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor == nullptr || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Settle(editor, true);
        return true;
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        Settle(editor, false);
        return true;
      case Qt::Key_Escape:
        editor->setProperty(kSettled, true);
        window_.statusBar()->clearMessage();
        emit const_cast<GridCellDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
      default: return QStyledItemDelegate::eventFilter(object, event);
    }
  }

 private:
  // Stores the editor's value: closes it when stored (then, with
  // `moveDown`, goes to the row below); keeps it open when refused.
  void Settle(QWidget* editor, bool moveDown) const {
    if (editor->property(kSettled).toBool()) return;
    if (!Commit(editor)) return;
    editor->setProperty(kSettled, true);
    const int row = editor->property(kRow).toInt(), column = editor->property(kColumn).toInt();
    emit const_cast<GridCellDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (moveDown && row < window_.Grid()->rowCount()) window_.Grid()->setCurrentCell(row, column - 1);
  }

  // Stores what the editor holds as one undo step; false when it was refused
  // (the status bar says why).
  bool Commit(QWidget* editor) const {
    const int row = editor->property(kRow).toInt(), column = editor->property(kColumn).toInt();
    GridCellOutcome outcome;
    // A refused value changes nothing, so it makes no step.
    window_.RunAsStep(StepName(Msg::StepChannel, GridRowLabel(row)), [&] {
      if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        outcome = CommitGridCellText(state_, shell_.language, row, column, Utf8Text(field->text()));
      } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        outcome = CommitGridCellItem(state_, shell_.language, row, column, list->currentIndex());
      }
    });
    QStatusBar* status = window_.statusBar();
    if (outcome.result == GridCellOutcome::Result::Refused) {
      status->showMessage(QText(outcome.reason));
      return false;
    }
    std::string notices;
    for (const auto& notice : outcome.notices) notices += (notices.empty() ? "" : "; ") + notice;
    if (notices.empty()) status->clearMessage();
    else status->showMessage(QText(notices));
    if (outcome.Changed()) window_.ReShowGrid(row);
    return true;
  }

  MainWindow& window_;
  AppState& state_;
  ShellState& shell_;
};

}  // namespace

void ConnectGridCellEditing(MainWindow& window, AppState& state, ShellState& shell) {
  window.Grid()->setItemDelegate(new GridCellDelegate(window, state, shell));
}

}  // namespace tolvaro
