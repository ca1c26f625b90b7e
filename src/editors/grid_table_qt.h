#pragma once
// The editors' grids as Qt model/view: a table model that shows the cells a
// form model derives from its records, a delegate that opens the editor of a
// column over its cell (a text field with the column's typing rule, or a
// list), and a table view that reads cells as a table widget does.
//
// The form model decides which cell opens and commits the open editor's text
// when the user moves on, so the delegate never writes into the model: the
// dialog opens and closes the cell's editor (a persistent editor of the view,
// which keeps it over its cell while the table scrolls) and hands the
// editor's text to the form.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text_helpers.h"
#include "editors/text_filter.h"

namespace tolvaro {

// Cells as the grid shows them: `text` of (row, column), both from 0; the
// first column is the blue row number. `opens` says which cells have an
// editor.
class GridTableModel : public QAbstractTableModel {
 public:
  using CellText = std::function<QString(int row, int column)>;
  using CellOpens = std::function<bool(int row, int column)>;

  GridTableModel(int rows, QStringList headers, CellText text, CellOpens opens, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The form changed a row's entry (or all of them): the view shows it again.
  void RowChanged(int row);
  void AllChanged();

 private:
  int rows_;
  QStringList headers_;
  CellText text_;
  CellOpens opens_;
};

// The editor a column opens: none, a text field or a list.
struct GridColumnEditor {
  enum Kind { None, Text, List };
  Kind kind = None;
  // Text: the typing rule, and whether the text is record bytes (names,
  // codes) or a language text.
  KeyFilter filter = nullptr;
  int maxLength = 0;
  bool recordText = true;
  bool contextMenu = true;
  // Enter runs the grid's enter hook; otherwise it moves to the next field,
  // as in every text field of the editors.
  bool gridEnter = false;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  // List: its items (language texts).
  ComboList items;
  QString objectName;

  static GridColumnEditor TextField(QString name, KeyFilter filter, int maxLength, bool recordText = true) {
    GridColumnEditor e;
    e.kind = Text;
    e.objectName = std::move(name);
    e.filter = filter;
    e.maxLength = maxLength;
    e.recordText = recordText;
    return e;
  }
  static GridColumnEditor ListField(QString name, ComboList items) {
    GridColumnEditor e;
    e.kind = List;
    e.objectName = std::move(name);
    e.items = std::move(items);
    e.recordText = false;
    return e;
  }
};

class GridCellDelegate : public QStyledItemDelegate {
 public:
  struct Hooks {
    // Enter in a text editor.
    std::function<void()> enter;
    // The user picked another item of a list (column from 0, item position).
    std::function<void(int column, int position)> picked;
    // The user chose an item of a list, the one shown included.
    std::function<void()> chosen;
    // The user edited a text editor's text (typed, pasted or dropped).
    std::function<void(const QString& text)> edited;
    // Escape gave a text editor back the text it opened with.
    std::function<void()> discarded;
  };

  GridCellDelegate(std::vector<GridColumnEditor> columns, Hooks hooks, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Opens with the cell's text; a list opens at the cell's item, or at the
  // first one when the cell shows none. Later changes of the cell leave an
  // open editor as the user left it.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  // The form commits the editor's text itself (see above).
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
  // A closed editor loses its name at once, so looking an editor up by name
  // finds only the open one while the closed one waits to be deleted.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  // The editor's text as the form takes it (record bytes or UTF-8).
  std::string EditorText(const QWidget* editor, int column) const;
  const GridColumnEditor& Column(int column) const;

 protected:
  // Keys and focus changes go to the editor and its typing rule: the view's
  // own commit on Enter, Tab or leaving the editor is not wanted. Escape
  // only gives a text editor back the text it opened with; a list keeps its
  // item. Neither passes Escape on to the dialog.
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  std::vector<GridColumnEditor> columns_;
  Hooks hooks_;
};

// A table view over a GridTableModel that also reads cells as a table widget
// does: item(row, column)->text(), the header's texts, the current cell.
class GridTableView : public QTableView {
 public:
  // What a cell shows.
  class Item {
   public:
    explicit Item(QString text) : text_(std::move(text)) {}
    QString text() const { return text_; }

   private:
    QString text_;
  };

  using QTableView::QTableView;

  int rowCount() const { return model() ? model()->rowCount() : 0; }
  int columnCount() const { return model() ? model()->columnCount() : 0; }
  std::optional<Item> item(int row, int column) const;
  std::optional<Item> horizontalHeaderItem(int column) const;
  void setCurrentCell(int row, int column);
  // The editor open over a cell (null when none).
  QWidget* EditorAt(int row, int column) const;
  // Opens the cell's editor with the cell's text and gives it the focus
  // (text selected); closes it without writing anything.
  QWidget* OpenEditorAt(int row, int column);
  void CloseEditorAt(int row, int column);
};

}  // namespace tolvaro
