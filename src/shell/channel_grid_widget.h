#pragma once
// The channel grid: 203 rows (channels "0" to "199", "PA", "PB", "VFO") and
// the channel columns. Enter and double-click ask for the channel editor; F2
// and typing edit a cell in place only when an item delegate set from outside
// gives that cell an editor (the grid's own delegate gives none); Ctrl+C,
// Ctrl+X and Ctrl+V ask for the channel clipboard. Rows can be selected
// together (Shift with the arrows or the mouse); the clipboard keys act on all
// of them. Ctrl+Home and Ctrl+End go to the first and last rows.

#include <QTableWidget>
#include <string>
#include <utility>
#include <vector>

namespace tolvaro {

class ChannelGridWidget : public QTableWidget {
  Q_OBJECT
 public:
  static constexpr int kRows = 203;
  static constexpr int kColumns = 11;  // data columns 1..11 of the grid

  explicit ChannelGridWidget(QWidget* parent = nullptr);

  // Column titles (data columns 1..11) and the corner title (column 0).
  void SetTitles(const std::vector<std::string>& titles, const std::string& corner);
  // Texts of data columns 1..10 of grid row `row` (1..203); empty to clear.
  void SetRowTexts(int row, const std::vector<std::string>& cells);
  void ClearAll();
  std::string CellText(int row, int column) const;
  // The current grid row (1..203), 0 when none.
  int CurrentGridRow() const;
  // The first and last grid rows of the selection (the current row when
  // nothing is selected); {0, 0} when there is neither.
  std::pair<int, int> SelectedRows() const;
  // Makes grid row `row` (1..203) at data column `column` (0-based) the current
  // cell, selected alone whatever keys are held: a command run by its shortcut
  // (Ctrl+Shift+Down) selects what it means to, not an extension of the old
  // selection.
  void SetCurrentCellAlone(int row, int column);
  // Marks grid row `row` as having problems: an icon in its label (the
  // style's error, warning or information icon for `level` 0, 1 or 2) and the
  // problems' text as its tooltip; a level below 0 clears the mark.
  void SetRowMark(int row, int level, const QString& tooltip);

 signals:
  void editorRequested(int row, int column);
  void clipboardKey(char key, int row);  // 'C', 'X' or 'V'

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;

 private:
  bool settingAlone_ = false;  // within SetCurrentCellAlone
};

}  // namespace tolvaro
