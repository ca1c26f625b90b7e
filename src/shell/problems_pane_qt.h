#pragma once
// The main window's "Problems" pane: the problems of the configuration as the
// check finds them, brought up to date after every change. Double-click or
// Enter on a channel's problem makes its grid cell current; on any other it
// opens the editor of its section. The grid's rows with problems carry a mark
// in their labels with the problems as tooltip. View > Problems shows or
// hides the pane, which can be docked on any side or floated.

#include <QDockWidget>
#include <QTreeWidget>
#include <set>
#include <vector>

#include "config/app_state.h"
#include "config/configuration_check.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace tolvaro {

class ProblemsPane : public QDockWidget {
  Q_OBJECT
 public:
  ProblemsPane(MainWindow& window, const AppState& state, const ShellState& shell);
  // Checks the configuration again and shows the result (the window's
  // changes ask for it on the next turn of the event loop).
  void Refresh();
  const std::vector<Problem>& Problems() const { return problems_; }
  QTreeWidget* List() const { return list_; }

 private:
  void Activate(QTreeWidgetItem* item);
  void RefreshSoon();
  void MarkGridRows();

  MainWindow& window_;
  const AppState& state_;
  const ShellState& shell_;
  QTreeWidget* list_ = nullptr;
  bool refreshPosted_ = false;
  std::vector<Problem> problems_;
  std::set<int> markedRows_;
};

// Adds the pane to the window (at the bottom, shown) and its item to the View
// menu; the window owns it.
ProblemsPane* ConnectProblemsPane(MainWindow& window, const AppState& state, const ShellState& shell);

}  // namespace tolvaro
