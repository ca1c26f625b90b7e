/*
 * Adds row-arrangement and find commands to the main window's Edit menu, right after the Channel
 * item. Every arrangement goes through `Arrange`: it takes the grid's selected rows, runs a
 * function from the arrangement core on the channel list inside one named undo step, then reports
 * a refusal or redraws the grid and reselects rows. Find asks for a text through `askFindText`,
 * keeps it in `findText_`, and searches with `FindChannelRow` from the row after the current one.
 * Captions are reread from the current language each time the menu opens.
 */
#include "shell/channel_arrange_qt.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>

#include "files/edit_history.h"
#include "shell/channel_find.h"
#include "shell/channel_grid.h"
#include "text/qstring_text_qt.h"
#include "text/title_text.h"

namespace tolvaro {
namespace {

// Status-bar messages stay for ten seconds.
constexpr int kStatusMilliseconds = 10000;

// A text with its "%1" replaced.
std::string Filled(std::string text, const std::string& value) {
  // Only the first "%1" is replaced: "Row %1 is used" with "12" gives "Row 12 is used"; a text
  // without "%1" comes back unchanged.
  if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

ChannelArrangeCommands::ChannelArrangeCommands(MainWindow& window, AppState& state, ShellState& shell,
                                               Prompt& prompt)
    : QObject(&window), window_(window), state_(state), shell_(shell), prompt_(prompt) {
  setObjectName(QStringLiteral("channelArrangement"));
  askFindText = [this](const std::string& last) -> std::optional<std::string> {
    bool ok = false;
    std::string title = TitleText(Text(Msg::FindChannel));  // "Find", without its dots
    while (title.ends_with('.')) title.pop_back();
    const QString text = QInputDialog::getText(&window_, QText(title),
                                               QText(Text(Msg::FindPrompt)), QLineEdit::Normal, QText(last), &ok);
    // Cancel gives no text, and `Find` then keeps its last text.
    if (!ok) return std::nullopt;
    return Utf8Text(text);
  };
  auto* edit = window_.menuBar()->findChild<QMenu*>(QStringLiteral("mnuEdit"));
  // Without an Edit menu no items or shortcuts are made, though the default `askFindText` is
  // already set.
  if (edit == nullptr) return;
  // The items follow Edit > Channel..., in two groups of their own.
  QAction* before = nullptr;
  const auto actions = edit->actions();
  // `before` becomes the action after "mnuEditCH"; if that item is missing or last, it stays null
  // and each insert goes to the end of the menu.
  for (qsizetype i = 0; i + 1 < actions.size(); ++i)
    if (actions[i]->objectName() == QStringLiteral("mnuEditCH")) before = actions[i + 1];
  const auto add = [&](QAction* action) { edit->insertAction(before, action); };
  const auto separator = [&] {
    auto* line = new QAction(this);
    line->setSeparator(true);
    add(line);
  };
  // The result is separator, six arrangement items, separator, two find items, separator.
  separator();
  add(AddItem(Msg::ArrangeInsertRow, "mnuEditInsertRow", QKeySequence(Qt::Key_Insert),
              &ChannelArrangeCommands::InsertRows));
  add(AddItem(Msg::ArrangeDeleteRows, "mnuEditDeleteRows", QKeySequence(Qt::CTRL | Qt::Key_Delete),
              &ChannelArrangeCommands::DeleteRows));
  add(AddItem(Msg::ArrangeMoveUp, "mnuEditMoveUp", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up),
              &ChannelArrangeCommands::MoveUp));
  add(AddItem(Msg::ArrangeMoveDown, "mnuEditMoveDown", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down),
              &ChannelArrangeCommands::MoveDown));
  add(AddItem(Msg::ArrangeSortFrequency, "mnuEditSortFrequency", {}, &ChannelArrangeCommands::SortByFrequency));
  add(AddItem(Msg::ArrangeSortName, "mnuEditSortName", {}, &ChannelArrangeCommands::SortByName));
  separator();
  add(AddItem(Msg::FindChannel, "mnuEditFind", QKeySequence(Qt::CTRL | Qt::Key_F), &ChannelArrangeCommands::Find));
  add(AddItem(Msg::FindNext, "mnuEditFindNext", QKeySequence(Qt::Key_F3), &ChannelArrangeCommands::FindNext));
  separator();
  // Captions are set now and again each time the menu is about to show.
  UpdateCaptions();
  // The language may change while the program runs.
  connect(edit, &QMenu::aboutToShow, this, &ChannelArrangeCommands::UpdateCaptions);
}

QAction* ChannelArrangeCommands::AddItem(Msg caption, const char* name, const QKeySequence& key,
                                         void (ChannelArrangeCommands::*run)()) {
  auto* action = new QAction(this);
  action->setObjectName(QAscii(name));
  // Items given an empty key sequence get no shortcut.
  if (!key.isEmpty()) action->setShortcut(key);
  connect(action, &QAction::triggered, this, run);
  // The shortcuts work wherever the main window has the focus.
  window_.addAction(action);
  // Each action is kept with its caption key so `UpdateCaptions` can retranslate it.
  items_.emplace_back(action, caption);
  return action;
}

void ChannelArrangeCommands::UpdateCaptions() {
  for (auto& [action, caption] : items_) action->setText(QText(Text(caption)));
}

std::string ChannelArrangeCommands::Text(Msg msg) const { return MessageText(msg, shell_.language.Index()); }

void ChannelArrangeCommands::Arrange(Msg step, const Arrangement& arrangement, bool allWhenOneRow) {
  // While a cell is edited in place its editor has the keys; rows do not move
  // under it.
  ChannelGridWidget* grid = window_.Grid();
  if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus != grid && grid->isAncestorOf(focus))
    return;
  const auto [selectedFirst, selectedLast] = grid->SelectedRows();
  // A first selected row below 1 means there are no channel rows to act on, and nothing runs.
  if (selectedFirst < 1) return;
  int first = selectedFirst, last = selectedLast;
  // A single row selected for a sort: all channel rows are sorted, and the
  // selection stays on that row.
  const bool all = allWhenOneRow && first == last;
  // For example, with only row 7 selected, a sort covers rows 1 to `kMemoryChannelCount`, and row
  // 7 alone is selected again afterwards.
  if (all) {
    first = 1;
    last = kMemoryChannelCount;
  }
  ArrangeResult result;
  // A refused arrangement changes nothing, so it makes no step.
  window_.RunAsStep(StepName(step), [&] {
    const ChannelReferences refs{state_.config.Options, state_.config.Scan, state_.config.Alert};
    result = arrangement(state_.channels, refs, first, last);
  });
  if (result.Refused()) {
    TellRefusal(result);
    return;
  }
  // The grid is redrawn only when the arrangement reports a change.
  if (result.changed) window_.ShowListByData();
  if (all) {
    SelectRows(selectedFirst, selectedLast);
  } else {
    // Otherwise the selection goes where the arrangement says the rows went.
    SelectRows(result.first, result.last);
  }
}

// Refusals the user must resolve (fixed rows, a used row in the way, named by its grid label) open
// a warning; moves past the top or bottom only go to the status bar.
void ChannelArrangeCommands::TellRefusal(const ArrangeResult& result) {
  switch (result.refusal) {
    case ArrangeRefusal::FixedRows:
      prompt_.Tell(Text(Msg::ArrangeFixedRows), PromptIcon::Warning);
      return;
    case ArrangeRefusal::LastRowUsed:
      prompt_.Tell(Filled(Text(Msg::ArrangeLastRowUsed), GridRowLabel(result.blockingRow)), PromptIcon::Warning);
      return;
    case ArrangeRefusal::AtTop:
      window_.statusBar()->showMessage(QText(Text(Msg::ArrangeAtTop)), kStatusMilliseconds);
      return;
    case ArrangeRefusal::AtBottom:
      window_.statusBar()->showMessage(QText(Text(Msg::ArrangeAtBottom)), kStatusMilliseconds);
      return;
    case ArrangeRefusal::None: return;
  }
}

void ChannelArrangeCommands::SelectRows(int first, int last) {
  ChannelGridWidget* grid = window_.Grid();
  // The current column is kept, or column 0 when there is none, since `currentColumn` gives -1
  // then.
  const int column = std::max(grid->currentColumn(), 0);
  // Through the view, so that the first row is also where Shift with the
  // arrows extends the selection from.
  grid->SetCurrentCellAlone(first, column);
  // Rows here are 1-based and the table's are 0-based, hence the -1.
  if (last > first) grid->setRangeSelected(QTableWidgetSelectionRange(first - 1, column, last - 1, column), true);
  grid->scrollToItem(grid->item(first - 1, column));
}

void ChannelArrangeCommands::InsertRows() {
  Arrange(Msg::ArrangeInsertRow, [](ChannelList& list, const ChannelReferences& refs, int first, int last) {
    // The count is the size of the selection: rows 4 to 6 insert three empty rows at row 4.
    return InsertEmptyRows(list, refs, first, last - first + 1);
  });
}

void ChannelArrangeCommands::DeleteRows() {
  Arrange(Msg::ArrangeDeleteRows, [](ChannelList& list, const ChannelReferences& refs, int first, int last) {
    // Qualified so that it calls the free function rather than this member of the same name.
    return tolvaro::DeleteRows(list, refs, first, last);
  });
}

void ChannelArrangeCommands::MoveUp() { Arrange(Msg::ArrangeMoveUp, MoveRowsUp); }

void ChannelArrangeCommands::MoveDown() { Arrange(Msg::ArrangeMoveDown, MoveRowsDown); }

void ChannelArrangeCommands::SortByFrequency() {
  Arrange(
      Msg::ArrangeSortFrequency,
      [](ChannelList& list, const ChannelReferences& refs, int first, int last) {
        return SortRows(list, refs, first, last, ChannelSortKey::ReceiveFrequency);
      },
      true);
}

void ChannelArrangeCommands::SortByName() {
  Arrange(
      Msg::ArrangeSortName,
      [](ChannelList& list, const ChannelReferences& refs, int first, int last) {
        return SortRows(list, refs, first, last, ChannelSortKey::Name);
      },
      true);
}

void ChannelArrangeCommands::Find() {
  const auto text = askFindText ? askFindText(findText_) : std::nullopt;
  if (!text) return;
  findText_ = *text;
  // The search starts after the current row, so repeated finds move on through the matches.
  FindFrom(window_.Grid()->CurrentGridRow());
}

void ChannelArrangeCommands::FindNext() {
  // F3 with no text yet asks for one, as Find does.
  if (findText_.empty()) {
    Find();
    return;
  }
  FindFrom(window_.Grid()->CurrentGridRow());
}

void ChannelArrangeCommands::FindFrom(int after) {
  const int row = FindChannelRow(state_, shell_.language, findText_, after);
  // 0 is `FindChannelRow`'s answer for no match or a blank text; the message names the text that
  // was sought.
  if (row == 0) {
    window_.statusBar()->showMessage(QText(Filled(Text(Msg::FindNotFound), findText_)), kStatusMilliseconds);
    return;
  }
  window_.statusBar()->clearMessage();
  SelectRows(row, row);
}

}  // namespace tolvaro
