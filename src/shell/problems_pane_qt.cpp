/*
 * A dock widget that runs the configuration check, lists its problems, marks the grid rows that
 * have them, and goes to a problem's place when a row is activated. Window changes arrive through
 * RefreshSoon, which queues a single Refresh. Refresh runs the check again, refills the list and
 * updates the grid marks. The pane keeps its own copy of the problems, so activation indexes the
 * same vector the rows were filled from.
 */
#include "shell/problems_pane_qt.h"

#include <QAction>
#include <QMenu>

#include "config/problem_text.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/problem_list_qt.h"
#include "shell/problem_places.h"
#include "text/language_keys.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {

ProblemsPane::ProblemsPane(MainWindow& window, const AppState& state, const ShellState& shell)
    : QDockWidget(&window), window_(window), state_(state), shell_(shell) {
  setObjectName(QStringLiteral("ProblemsPane"));
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("ProblemsList"));
  setWidget(list_);
  connect(&window, &MainWindow::configurationShown, this, &ProblemsPane::RefreshSoon);
  connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Activate(item); });
  // The first check runs at construction, so the pane starts filled.
  Refresh();
}

// Several changes in one turn of the event loop (a redraw of every row) make
// one check, run as the next posted event, before timers and painting.
void ProblemsPane::RefreshSoon() {
  if (refreshPosted_) return;
  refreshPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The flag is cleared before Refresh, so a change made during Refresh posts a new check
        // instead of being lost.
        refreshPosted_ = false;
        Refresh();
      },
      Qt::QueuedConnection);
}

void ProblemsPane::Refresh() {
  const Language& language = shell_.language;
  problems_ = CheckConfiguration(state_);
  setWindowTitle(QText(language.Text(TextKey::ProblemsTitle) + " - " +
                       ProblemCountText(CountProblems(problems_), language)));
  // The headers are set again on every refresh, so a change of language shows in the column
  // titles.
  SetUpProblemList(list_, language);
  FillProblemList(list_, problems_, language);
  // This placeholder row has no user data, and Activate ignores it.
  if (problems_.empty()) {
    auto* none = new QTreeWidgetItem(QStringList{QText(language.Text(TextKey::NoProblems))});
    list_->addTopLevelItem(none);
    none->setFirstColumnSpanned(true);
  }
  MarkGridRows();
}

void ProblemsPane::MarkGridRows() {
  ChannelGridWidget* grid = window_.Grid();
  const auto rows = ProblemsByRow(problems_, shell_.language);
  // Only rows that no longer have problems lose their mark; rows that still have problems are
  // marked again below.
  for (const int row : markedRows_)
    if (!rows.contains(row)) grid->SetRowMark(row, -1, {});
  markedRows_.clear();
  for (const auto& [row, problems] : rows) {
    grid->SetRowMark(row, static_cast<int>(problems.worst), QText(problems.text));
    markedRows_.insert(row);
  }
}

void ProblemsPane::Activate(QTreeWidgetItem* item) {
  const int index = ProblemIndexOf(item);
  // The isNull check turns away the placeholder row, whose missing data ProblemIndexOf reads as
  // index 0.
  if (index < 0 || index >= static_cast<int>(problems_.size()) || item->data(0, Qt::UserRole).isNull()) return;
  const ProblemPlace place = PlaceOf(problems_[static_cast<std::size_t>(index)]);
  // Row 0 means the problem has no grid cell, so the editor of its section runs instead.
  if (place.gridRow > 0) {
    window_.Grid()->SetCurrentCellAlone(place.gridRow, place.gridColumn);
    window_.Grid()->setFocus();
    return;
  }
  window_.Run(place.editor);
}

ProblemsPane* ConnectProblemsPane(MainWindow& window, const AppState& state, const ShellState& shell) {
  auto* pane = new ProblemsPane(window, state, shell);
  window.addDockWidget(Qt::BottomDockWidgetArea, pane);
  // A few lines high at first: the grid stays the window's main part.
  window.resizeDocks({pane}, {pane->fontMetrics().height() * 9}, Qt::Vertical);
  // The menu item is added only when the View menu exists. It is the dock's own toggle action, so
  // its check mark follows the pane's visibility.
  auto* view = window.findChild<QMenu*>(QStringLiteral("MnuView"));
  if (view != nullptr) {
    QAction* toggle = pane->toggleViewAction();
    toggle->setObjectName(QStringLiteral("MnuViewProblems"));
    view->addAction(toggle);
    // The lambda holds `shell` by reference and runs each time the menu opens, so the caption
    // follows a language change; `shell` must outlive the menu.
    const auto caption = [toggle, &shell] { toggle->setText(QText(shell.language.Text(TextKey::MenuProblems))); };
    caption();
    QObject::connect(view, &QMenu::aboutToShow, toggle, caption);
  }
  return pane;
}

}  // namespace tolvaro
