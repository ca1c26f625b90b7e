#pragma once
// The main window's commands that arrange the channel rows and find a
// channel: items of the Edit menu with their keys. Each arrangement is one
// undo step named after its item, and the selection follows the rows.
//
//   Insert empty row   Insert            Move up      Ctrl+Shift+Up
//   Delete rows        Ctrl+Delete       Move down    Ctrl+Shift+Down
//   Sort by frequency  -                 Sort by name -
//   Find...            Ctrl+F            Find next    F3
//
// The commands act on the selected rows; the sorts on all channel rows when
// a single row is selected. Refusals that need the user's action (rows PA, PB
// and VFO, a channel in the way of an insert) come as a message; a move past
// the top or the bottom and a text not found are told in the status bar.

#include <QKeySequence>
#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "core/channel_arrangement.h"
#include "core/prompt.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "text/messages.h"

class QAction;

namespace tolvaro {

class ChannelArrangeCommands : public QObject {
  Q_OBJECT
 public:
  // Adds the items to the window's Edit menu; lives as the window's child.
  ChannelArrangeCommands(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt);

  // Asks for the text to find, showing the last one; nothing on Cancel. A
  // line dialog unless replaced (tests answer without a dialog).
  std::function<std::optional<std::string>(const std::string& last)> askFindText;

  void InsertRows();
  void DeleteRows();
  void MoveUp();
  void MoveDown();
  void SortByFrequency();
  void SortByName();
  void Find();
  void FindNext();

 private:
  using Arrangement = std::function<ArrangeResult(ChannelList&, const ChannelReferences&, int first, int last)>;
  // Runs an arrangement on the selected rows (all channel rows when
  // `allWhenOneRow` and a single row is selected) as one undo step.
  void Arrange(Msg step, const Arrangement& arrangement, bool allWhenOneRow = false);
  void TellRefusal(const ArrangeResult& result);
  void SelectRows(int first, int last);
  void FindFrom(int after);
  QAction* AddItem(Msg caption, const char* name, const QKeySequence& key, void (ChannelArrangeCommands::*run)());
  void UpdateCaptions();
  std::string Text(Msg msg) const;

  MainWindow& window_;
  AppState& state_;
  ShellState& shell_;
  Prompt& prompt_;
  std::vector<std::pair<QAction*, Msg>> items_;
  std::string findText_;
};

}  // namespace tolvaro
