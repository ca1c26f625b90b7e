#pragma once
// The programming application's main window: the feature tree and the channel
// grid side by side under the menus and the toolbar, the status bar below.
// Commands that belong to other windows (editors, the radio link) are handed
// to handlers registered by the program.

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <utility>

#include "config/app_state.h"
#include "files/edit_history.h"
#include "shell/channel_grid_widget.h"
#include "shell/channel_transfer.h"
#include "shell/file_commands.h"
#include "shell/help_window.h"
#include "shell/main_window_model.h"
#include "shell/shell_state.h"
#include "text/messages.h"

namespace tolvaro {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(AppState& state, ShellState& shell, DataActions& data, Prompt& prompt, FileChooser& chooser,
             QWidget* parent = nullptr);
  // The chooser of the file dialogs (also for the CSV files).

  // Registers what a command does beyond the window itself (editors, radio).
  void SetCommandHandler(Command command, std::function<void()> handler);
  // Runs a command as its menu item does.
  void Run(Command command);
  QAction* Action(Command command) const;
  // Registers how pasted spreadsheet cells and CSV files store channels and
  // how channels become CSV (the channel editor's rules).
  void SetChannelTransfer(ChannelTransfer transfer);

  // Title and the whole grid from the records.
  void ShowListByData();
  // One grid row from the records.
  void ReShowGrid(int row);
  // Menus' visibility and the tree from the feature flags and test mode.
  void LoadShowTree();
  // Language reload: captions, tree and grid.
  void ReloadLanguage();
  // Opens the channel editor for a grid cell when one is registered.
  void OpenChannelEditor(int row, int column);

  // Undo and redo: one step per user action. RecordEdit records a finished
  // action called `name` (nothing when it changed nothing) and updates the
  // Edit menu; Undo and Redo redraw.
  void RecordEdit(StepName name, EditableConfiguration before);
  // Runs `action` as one undo step called `name`: the records as they were
  // before it are kept, and a step is made only when it changed them. Every
  // action that ends before it returns goes through here; one that ends on a
  // later turn of the event loop (a read) records its step with RecordEdit.
  template <typename Action>
  void RunAsStep(StepName name, Action&& action) {
    auto before = CaptureConfiguration(state_);
    std::forward<Action>(action)();
    RecordEdit(std::move(name), std::move(before));
  }
  // A step's name in the current language, as the Edit menu shows it.
  std::string StepText(const StepName& name) const;
  void Undo();
  void Redo();
  const EditHistory& History() const { return history_; }
  QAction* UndoAction() const { return undo_; }
  QAction* RedoAction() const { return redo_; }

  QTreeWidget* Tree() const { return tree_; }
  ChannelGridWidget* Grid() const { return grid_; }
  FileCommands& Files() { return files_; }

 signals:
  // The records may have changed: after every undo step, redraw of the grid
  // or its rows, and change of the features or the language.
  void configurationShown();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void ApplyLanguage();
  void RestoreGeometry();
  void SaveGeometry();
  void OnTreeClicked(QTreeWidgetItem* item);
  void OnClipboardKey(char key, int row);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void OpenHelp();
  void ShowAbout();
  void ChooseLanguage();
  void ChooseModel();
  void ChoosePort();
  void EnterPassword();
  void UpdateClock();
  void BuildUndoItems();
  void BuildFileItems();
  void OpenBackup();
  void ImportChannels();
  void ExportChannels();
  // Tells the user what could not be stored: the heading, then one line each.
  void TellRefused(Msg heading, const std::vector<std::string>& lines, PromptIcon icon = PromptIcon::Warning);
  // An item of the window's own beyond the menu table, its caption a message
  // of the program (kept in step with the language).
  QAction* AddItem(const char* menu, const char* before, const char* name, Msg caption);
  void ClearHistoryAndShow();
  void UpdateUndoItems();
  // The name of an editor's step: its menu caption.
  StepName CommandStep(Command command) const;
  // A caption of the program's own as a dialog's title: no accelerator, no dots.
  std::string CaptionTitle(Msg caption) const;

  AppState& state_;
  ShellState& shell_;
  DataActions& data_;
  Prompt& prompt_;
  FileChooser& chooser_;
  FileCommands files_;
  std::map<Command, QAction*> actions_;
  std::map<Command, std::function<void()>> handlers_;
  ChannelTransfer transfer_;
  std::vector<std::pair<QMenu*, TextKey>> menus_;
  QTreeWidget* tree_ = nullptr;
  ChannelGridWidget* grid_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLabel* statusText_ = nullptr;
  QLabel* dateText_ = nullptr;
  QLabel* timeText_ = nullptr;
  QTimer clock_;
  QPointer<HelpWindow> help_;
  EditHistory history_;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  std::vector<std::pair<QAction*, Msg>> ownItems_;
  // The text the grid last put on the clipboard: pasting it back pastes the
  // copied channel itself; any other text is pasted as spreadsheet cells.
  QString copiedText_;
};

}  // namespace tolvaro
