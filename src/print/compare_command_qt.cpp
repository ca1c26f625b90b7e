#include "print/compare_command_qt.h"

#include <QAction>
#include <algorithm>
#include <QFileInfo>
#include <QMenu>

#include "files/data_file.h"
#include "print/compare_window.h"
#include "shell/dialog_helpers_qt.h"
#include "text/messages.h"
#include "text/qstring_text_qt.h"
#include "textconfig/config_text_file.h"

namespace tolvaro {
namespace {

// An item of `menu` placed before `before` (at the end when there is none),
// its caption a message kept in step with the language as the menu opens.
QAction* AddMenuItem(MainWindow& window, const char* menu, QAction* before, const char* name, Msg caption,
                     const ShellState& shell) {
  auto* parent = window.findChild<QMenu*>(QAscii(menu));
  if (parent == nullptr) return nullptr;
  auto* action = new QAction(parent);
  action->setObjectName(QAscii(name));
  parent->insertAction(parent->actions().contains(before) ? before : nullptr, action);
  const auto text = [&shell, caption] { return QText(MessageText(caption, shell.language.Index())); };
  action->setText(text());
  QObject::connect(parent, &QMenu::aboutToShow, action, [action, text] { action->setText(text()); });
  return action;
}

// Opens a compare window of the shown configuration and `other`; a double
// click on a channel's line makes that channel the grid's current row.
void ShowComparison(MainWindow& window, const AppState& shown, const AppState& other, const std::string& otherCaption,
                    Msg title, const ShellState& shell) {
  const ComparisonForm form(shown, other, otherCaption, shell.language);
  QString caption = QTitle(MessageText(title, shell.language.Index()));
  if (title == Msg::CompareFileTitle) caption += QStringLiteral(" - ") + QText(otherCaption);
  auto* compare = new CompareWindow(form, caption, [&window](int channel) {
    ChannelGridWidget* grid = window.Grid();
    grid->SetCurrentCellAlone(channel, std::max(grid->currentColumn(), 0));
    grid->scrollToItem(grid->currentItem());
    window.activateWindow();
  }, &window);
  compare->setAttribute(Qt::WA_DeleteOnClose);
  compare->show();
}

}  // namespace

void ConnectComparing(MainWindow& window, const AppState& state, const ShellState& shell, Prompt& prompt,
                      FileChooser& chooser, RadioLink& link) {
  if (auto* item = AddMenuItem(window, "mnuFile", window.Action(Command::FilePrint), "mnuFileCompare",
                               Msg::CompareFileMenu, shell)) {
    QObject::connect(item, &QAction::triggered, &window, [&window, &state, &shell, &prompt, &chooser] {
      const auto index = shell.language.Index();
      const auto path = chooser.OpenFileTitled(TitleText(MessageText(Msg::CompareFileTitle, index)),
                                               window.Files().ConfigurationFilters(),
                                               state.file.FileIsUntitled ? std::string() : state.file.DataFileName);
      if (!path) return;
      // Read the way Open reads, into a copy: a file that cannot be read
      // shows "file error." and the shown configuration stays as it is.
      AppState other = state;
      const bool opened = IsConfigurationTextName(*path) ? OpenConfigurationText(other, *path, prompt, index)
                                                         : OpenDataFile(other, *path, prompt, index);
      if (!opened) return;
      ShowComparison(window, state, other, Utf8Text(QFileInfo(QPath(*path)).fileName()), Msg::CompareFileTitle,
                     shell);
    });
  }
  if (auto* item = AddMenuItem(window, "mnuPro", window.Action(Command::ProWrite), "mnuProCompare",
                               Msg::CompareRadioMenu, shell)) {
    QObject::connect(item, &QAction::triggered, &window, [&window, &state, &shell, &link] {
      link.ReadForComparison([&window, &state, &shell](const AppState& radio) {
        ShowComparison(window, state, radio, MessageText(Msg::CompareRadio, shell.language.Index()),
                       Msg::CompareRadioTitle, shell);
      });
    });
  }
}

}  // namespace tolvaro
