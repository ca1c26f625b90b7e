/*
 * Joins a tree of features, a channel grid, menus, a toolbar and a status bar to the shared
 * AppState and ShellState. Menu items, toolbar buttons, tree nodes and Enter in the tree all end
 * in Run, which handles file and dialog commands itself and hands the rest to handlers registered
 * with SetCommandHandler, running editors through RunAsStep under their menu caption. After data
 * changes, ShowListByData or ReShowGrid redraws grid rows, reports cells that could not be shown
 * and emits configurationShown. Menus and toolbar must be built before ApplyLanguage, which reads
 * each caption's text key back from the action's data.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTreeWidgetItemIterator>

#include "shell/about_dialog.h"
#include "shell/channel_arrange_qt.h"
#include "shell/channel_grid.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/editor_registry.h"
#include "shell/grid_sheet.h"
#include "shell/language_dialog.h"
#include "shell/language_font_qt.h"
#include "shell/model_band_dialog.h"
#include "shell/password_dialog.h"
#include "shell/port_dialog.h"
#include "shell/qt_translations_qt.h"
#include "shell/startup.h"
#include "files/backup.h"
#include "files/data_file.h"
#include "files/snapshot.h"
#include "core/atomic_write.h"
#include "core/file_read.h"
#include "shell/refusal_message.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

// Sizes are given in twips and turned into pixels at 15 per pixel: 3000 twips gives a 200 px
// minimum window, 30 gives 2 + 2 = 4 px for the tree and 2400 gives 160 px for the first tree
// pane.
constexpr int kTwipsPerPixel = 15;
constexpr int kMinWindowWidth = 3000 / kTwipsPerPixel;
constexpr int kMinTreeWidth = 30 / kTwipsPerPixel + 2;
constexpr int kInitialSplitter = 2400 / kTwipsPerPixel;

// The title text also depends on whether the data differs from its file, so it is refreshed after
// every change, save, undo and redo.
void ShowTitle(QWidget& window, const AppState& state, const Language& language) {
  window.setWindowTitle(QText(WindowTitle(state, language, IsDataModified(state))));
}

// Looks up the themed icon by name; when the theme has none, the style's standard pixmap listed
// for that name is used, and any unlisted name gets the file icon.
QIcon ToolIcon(std::string_view name, QStyle* style) {
  struct Fallback { std::string_view name; QStyle::StandardPixmap pixmap; };
  static constexpr Fallback kFallbacks[] = {
      {"document-new", QStyle::SP_FileIcon},          {"document-open", QStyle::SP_DialogOpenButton},
      {"document-save", QStyle::SP_DialogSaveButton}, {"go-down", QStyle::SP_ArrowDown},
      {"go-up", QStyle::SP_ArrowUp},                  {"preferences-system", QStyle::SP_ComputerIcon},
      {"help-about", QStyle::SP_MessageBoxInformation},
  };
  QStyle::StandardPixmap fallback = QStyle::SP_FileIcon;
  for (const auto& f : kFallbacks)
    if (f.name == name) fallback = f.pixmap;
  return QIcon::fromTheme(QAscii(name), style->standardIcon(fallback));
}

// The client area: the background picture stretched over it, the panes on top.
class BackgroundArea : public QWidget {
 public:
  // Zero margins let the splitter fill the whole area, so the picture shows only where the panes
  // leave it visible.
  BackgroundArea(const QString& picture, QWidget* content) : picture_(picture) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A picture that failed to load leaves the pixmap null, and nothing is drawn.
    if (picture_.isNull()) return;
    QPainter(this).drawPixmap(rect(), picture_);
  }

 private:
  QPixmap picture_;
};

// A stored frequency or offset that is not digits shows a substitute in its
// cell; the window says so, once per value, for the rows it just showed.
void TellRowProblems(Prompt& prompt, const AppState& state, int first, int last, const GridContext& context) {
  // Both ends are included, so a single row is passed as first == last.
  for (int row = first; row <= last; ++row)
    for (const std::string& problem : GridRowProblems(state, row, context)) prompt.Tell(problem);
}

}  // namespace

// files_ is built on the same references as the window, so both work on one state. The steps below
// run in order: the widgets must exist before the menus are filled, and geometry, language and
// tree must be set before the tree width is measured.
MainWindow::MainWindow(AppState& state, ShellState& shell, DataActions& data, Prompt& prompt, FileChooser& chooser,
                       QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      shell_(shell),
      data_(data),
      prompt_(prompt),
      chooser_(chooser),
      files_(state, shell, data, prompt, chooser) {
  setObjectName(QStringLiteral("frmMain"));
  setMinimumWidth(kMinWindowWidth);
  setWindowIcon(ToolIcon("go-down", style()));

  tree_ = new QTreeWidget;
  tree_->setObjectName(QStringLiteral("tvTreeView"));
  tree_->setHeaderHidden(true);
  tree_->setMinimumWidth(kMinTreeWidth);
  grid_ = new ChannelGridWidget;

  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->setObjectName(QStringLiteral("imgSplitter"));
  splitter_->addWidget(tree_);
  splitter_->addWidget(grid_);
  splitter_->setChildrenCollapsible(false);
  splitter_->setStretchFactor(1, 1);
  splitter_->setHandleWidth(150 / kTwipsPerPixel);
  // The tree may take at most half the window.
  connect(splitter_, &QSplitter::splitterMoved, this, [this](int pos, int) {
    // With a window 800 px wide, dragging the handle to 500 snaps the panes back to 400 and 400.
    const int limit = width() / 2;
    if (pos > limit) splitter_->setSizes({limit, width() - limit});
  });
  // The picture is read from the data folder; if it is missing, the area simply shows no picture.
  setCentralWidget(new BackgroundArea(QPath(shell_.dataFolder + "/Background.jpg"), splitter_));

  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  // Edit menu items that arrange the channel rows and find a channel.
  new ChannelArrangeCommands(*this, state_, shell_, prompt_);

  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { OnTreeClicked(item); });
  // Enter on a node opens it as a click does.
  tree_->installEventFilter(this);
  // The grid reports its cell as 1-based row and column, which OpenChannelEditor checks before
  // anything opens.
  connect(grid_, &ChannelGridWidget::editorRequested, this, &MainWindow::OpenChannelEditor);
  connect(grid_, &ChannelGridWidget::clipboardKey, this, &MainWindow::OnClipboardKey);

  // The restored width is what the splitter sizes below are split from.
  RestoreGeometry();
  ApplyLanguage();
  LoadShowTree();
  ShowListByData();
  // The tree starts wide enough for its longest caption, measured in the
  // language's font (open widgets take a new application font on the event
  // loop, so the tree's own font may still be the previous one here).
  const QFontMetrics metrics(QApplication::font());
  int textWidth = 0;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it)
    textWidth = std::max(textWidth, metrics.horizontalAdvance((*it)->text(0)));
  // With an indentation of 20 px and a longest caption of 150 px the tree gets 210 px (more than
  // 160); in a 1000 px window the grid keeps 790.
  const int treeWidth = std::max(kInitialSplitter, textWidth + 3 * tree_->indentation());
  splitter_->setSizes({treeWidth, std::max(1, width() - treeWidth)});
}

// Each action stores its caption's text key in its data, so ApplyLanguage can set the text later;
// an entry keyed Blank is a separator. actions_ maps each command to its action for Run, Action
// and LoadShowTree. The extra items are added after all menus exist, because they find their menus
// by object name.
void MainWindow::BuildMenus() {
  for (const auto& menuDef : MainMenus()) {
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(QAscii(menuDef.name));
    menus_.emplace_back(menu, menuDef.key);
    for (const auto& entry : menuDef.entries) {
      if (entry.key == TextKey::Blank) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString());
      action->setObjectName(QAscii(entry.name));
      action->setData(QVariant::fromValue(entry.key));
      if (!entry.shortcut.empty())
        action->setShortcut(QKeySequence(QAscii(entry.shortcut)));
      const Command command = entry.command;
      connect(action, &QAction::triggered, this, [this, command] { Run(command); });
      actions_[command] = action;
    }
  }
  BuildUndoItems();
  BuildFileItems();
  for (Command c : {Command::ViewToolBar, Command::ViewStatusBar}) {
    actions_[c]->setCheckable(true);
    actions_[c]->setChecked(true);
  }
}

// Undo and Redo head the Edit menu. Redo answers both Ctrl+Shift+Z and Ctrl+Y.
void MainWindow::BuildUndoItems() {
  // Without an Edit menu, undo_ stays unset and UpdateUndoItems stops after refreshing the title.
  auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("mnuEdit"));
  if (edit == nullptr) return;
  QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().front();
  undo_ = new QAction(this);
  undo_->setObjectName(QStringLiteral("mnuEditUndo"));
  undo_->setShortcut(QKeySequence::Undo);
  redo_ = new QAction(this);
  redo_->setObjectName(QStringLiteral("mnuEditRedo"));
  redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // Each insert goes before the menu's former first item, so the order is Undo, Redo, separator,
  // then the old items; an empty menu gets them appended.
  edit->insertAction(first, undo_);
  edit->insertAction(first, redo_);
  edit->insertSeparator(first);
  connect(undo_, &QAction::triggered, this, &MainWindow::Undo);
  connect(redo_, &QAction::triggered, this, &MainWindow::Redo);
}

// Inserts a new item before the one named `before`, or at the end when no item has that name. The
// caption is kept in ownItems_ so ApplyLanguage can translate it. Returns null when the menu does
// not exist, so every caller checks before connecting.
QAction* MainWindow::AddItem(const char* menuName, const char* before, const char* name, Msg caption) {
  auto* menu = menuBar()->findChild<QMenu*>(QAscii(menuName));
  if (menu == nullptr) return nullptr;
  QAction* next = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == QAscii(before)) next = a;
  auto* action = new QAction(this);
  action->setObjectName(QAscii(name));
  menu->insertAction(next, action);
  ownItems_.emplace_back(action, caption);
  return action;
}

// File > Open backup... follows Open.
void MainWindow::BuildFileItems() {
  // Inserted before Save, which places it after whatever precedes Save.
  QAction* backup = AddItem("mnuFile", "mnuFileSave", "mnuFileOpenBackup", Msg::OpenBackup);
  if (backup) connect(backup, &QAction::triggered, this, &MainWindow::OpenBackup);
  // Import and Export of channels as CSV follow Save As.
  QAction* import = AddItem("mnuFile", "mnuFilePrint", "mnuFileImportChannels", Msg::ImportChannels);
  if (import) connect(import, &QAction::triggered, this, &MainWindow::ImportChannels);
  // Both items go before Print in turn, so Import comes first and Export follows it.
  QAction* exportItem = AddItem("mnuFile", "mnuFilePrint", "mnuFileExportChannels", Msg::ExportChannels);
  if (exportItem) connect(exportItem, &QAction::triggered, this, &MainWindow::ExportChannels);
  // A separator is put after Export, between it and the item that follows, if any.
  if (auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile")); file && exportItem) {
    const auto items = file->actions();
    const auto next = items.indexOf(exportItem) + 1;
    if (next < items.size()) file->insertSeparator(items[next]);
  }
}

// An empty list shows nothing, so callers can pass their results without checking.
void MainWindow::TellRefused(Msg heading, const std::vector<std::string>& lines, PromptIcon icon) {
  if (lines.empty()) return;
  prompt_.Show(RefusalMessage(heading, lines, icon, shell_.language.Index()));
}

// A menu caption such as "Import channels..." becomes the dialog title "Import channels".
std::string MainWindow::CaptionTitle(Msg caption) const {
  std::string title = TitleText(MessageText(caption, shell_.language.Index()));
  while (title.ends_with('.')) title.pop_back();
  return title;
}

// Does nothing until SetChannelTransfer has supplied an import function. The option starts off for
// every import and is set only by the file dialog.
void MainWindow::ImportChannels() {
  if (!transfer_.importCsv) return;
  const auto index = shell_.language.Index();
  // Off unless asked for each import: a row makes a new channel.
  bool keepOtherSettings = false;
  const auto path = chooser_.OpenFileWithOption(CaptionTitle(Msg::ImportChannels), MessageText(Msg::CsvFilter, index),
                                                state_.file.DataFileName,
                                                shell_.language.Text(TextKey::KeepOtherChannelSettings),
                                                keepOtherSettings);
  if (!path) return;
  // A file far larger than a CSV of channels is refused before it is read.
  const auto read = ReadFileUpTo(*path, kCsvFileLimit);
  if (read.error == FileReadError::TooLarge) {
    prompt_.Tell(FileTooLargeText(*path, read.size, kCsvFileLimit, index), PromptIcon::Warning);
    return;
  }
  if (!read.Ok()) {
    ShowFileError(prompt_, index, *path + "\n" + UnreadableText(*path, read, false, index));
    return;
  }
  ChannelTransfer::ImportLines lines;
  // The import runs through RunAsStep under the import caption; the grid is then redrawn and
  // refusals shown before notices.
  RunAsStep(Msg::ImportChannels, [&] {
    lines = transfer_.importCsv(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()),
                                keepOtherSettings);
  });
  ShowListByData();
  TellRefused(Msg::ImportRefused, lines.refused);
  TellRefused(Msg::ImportNotices, lines.notices, PromptIcon::Information);
}

void MainWindow::ExportChannels() {
  if (!transfer_.exportCsv) return;
  const auto index = shell_.language.Index();
  std::string preset = state_.file.DataFileName;
  // "radio.dat" becomes "radio.csv" as the suggested name; any other name is offered as it is.
  if (preset.ends_with(".dat")) preset.replace(preset.size() - 3, 3, "csv");
  const auto path =
      chooser_.SaveFileTitled(CaptionTitle(Msg::ExportChannels), MessageText(Msg::CsvFilter, index), preset);
  if (!path) return;
  const std::string text = transfer_.exportCsv();
  WriteFailure failure;
  // Only a failed write reports anything, with the failure's details; success is silent.
  if (!WriteFileAtomically(*path, text, &failure)) {
    prompt_.Show({MessageText(Msg::CsvExportFailed, index) + *path, PromptButtons::Ok, PromptIcon::Critical, {},
                  WriteFailureDetails(failure, index)});
  }
}

// The backup folder is created if absent before it is handed on; mkpath also succeeds when it
// exists. Only a backup that was opened clears the undo history.
void MainWindow::OpenBackup() {
  const std::string folder = DefaultBackupFolder();
  QDir().mkpath(QPath(folder));
  if (files_.OpenBackup(folder)) ClearHistoryAndShow();
}

// The title is refreshed even when no Undo item exists. Each caption uses the plain text when its
// step has no name, and otherwise the named text with "%1" replaced by the step's text.
void MainWindow::UpdateUndoItems() {
  // Every step, undo and redo may change whether the data differs from its file.
  ShowTitle(*this, state_, shell_.language);
  if (undo_ == nullptr) return;
  const auto language = shell_.language.Index();
  const auto caption = [this, language](Msg plain, Msg named, const StepName& name) {
    if (name.Empty()) return QText(MessageText(plain, language));
    return QText(MessageText(named, language)).replace(QStringLiteral("%1"), QText(StepText(name)));
  };
  undo_->setText(caption(Msg::Undo, Msg::UndoStep, history_.UndoName()));
  redo_->setText(caption(Msg::Redo, Msg::RedoStep, history_.RedoName()));
  undo_->setEnabled(history_.CanUndo());
  redo_->setEnabled(history_.CanRedo());
}

// The history is given the configuration from before the edit together with the current state.
void MainWindow::RecordEdit(StepName name, EditableConfiguration before) {
  history_.Record(std::move(name), std::move(before), state_);
  UpdateUndoItems();
  emit configurationShown();
}

// The grid is redrawn only when the history actually moved; the menu items are updated either way.
void MainWindow::Undo() {
  if (history_.Undo(state_)) ShowListByData();
  UpdateUndoItems();
}

void MainWindow::Redo() {
  if (history_.Redo(state_)) ShowListByData();
  UpdateUndoItems();
}

// The first menu entry with this command names the step; a command that is on no menu gives an
// empty name, which shows the plain Undo caption.
StepName MainWindow::CommandStep(Command command) const {
  for (const auto& menu : MainMenus())
    for (const auto& entry : menu.entries)
      if (entry.command == command) return StepName(entry.key);
  return {};
}

// A caption held as a string is used as it is, with its suffix and without trimming; only captions
// from text keys and messages lose trailing dots and spaces.
std::string MainWindow::StepText(const StepName& name) const {
  const auto language = shell_.language.Index();
  std::string text;
  if (const auto* key = std::get_if<TextKey>(&name.caption)) {
    text = TitleText(shell_.language.Text(*key));
  } else if (const auto* message = std::get_if<Msg>(&name.caption)) {
    text = TitleText(MessageText(*message, language));
  } else {
    return std::get<std::string>(name.caption) + name.suffix;
  }
  // Menu captions lose their dots ("Scan..." is the step "Scan"); a caption
  // that leads a suffix keeps its space ("Channel " and the label).
  while (!text.empty() && (text.back() == '.' || (name.suffix.empty() && text.back() == ' '))) text.pop_back();
  return text + name.suffix;
}

// An empty button name marks a separator. Each button keeps its tooltip key in its data for
// ApplyLanguage.
void MainWindow::BuildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("tbToolBar"));
  toolBar_->setObjectName(QStringLiteral("tbToolBar"));
  toolBar_->setMovable(false);
  // The toolbar is shown and hidden only through the View menu command, so its own toggle action
  // and the window's context menu are turned off.
  toolBar_->toggleViewAction()->setVisible(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  for (const auto& button : MainToolButtons()) {
    if (button.name.empty()) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* action = toolBar_->addAction(ToolIcon(button.icon, style()), QString());
    action->setObjectName(QAscii(button.name));
    action->setData(QVariant::fromValue(button.tooltipKey));
    const Command command = button.command;
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
  }
}

// The clock is set once before the timer starts, so the labels are not empty for the first second;
// after that it ticks every 1000 ms.
void MainWindow::BuildStatusBar() {
  statusText_ = new QLabel(QStringLiteral("Status"));
  dateText_ = new QLabel;
  timeText_ = new QLabel;
  statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
  statusBar()->addWidget(statusText_, 1);
  statusBar()->addPermanentWidget(dateText_);
  statusBar()->addPermanentWidget(timeText_);
  UpdateClock();
  connect(&clock_, &QTimer::timeout, this, &MainWindow::UpdateClock);
  clock_.start(1000);
}

void MainWindow::UpdateClock() {
  const auto now = QDateTime::currentDateTime();
  // The date follows the locale's short format; the time is always 24-hour with seconds.
  dateText_->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
  timeText_->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

// Font and Qt translations are set first; then every caption is read again from the keys stored
// when the widgets were built. UpdateUndoItems comes last so the undo captions and the title are
// in the new language.
void MainWindow::ApplyLanguage() {
  const Language& lang = shell_.language;
  ApplyLanguageFont(lang);
  ApplyQtTranslations(lang.Index());
  for (auto& [menu, key] : menus_) menu->setTitle(QText(lang.Text(key)));
  for (auto& [command, action] : actions_) action->setText(QText(lang.Text(action->data().value<TextKey>())));
  for (QAction* action : toolBar_->actions()) {
    // The port button has no tooltip key of its own; it says what the menu says.
    const TextKey key =
        action->objectName() == QStringLiteral("TCommPort") ? TextKey::MenuSerialPort : action->data().value<TextKey>();
    // A button whose key is Blank keeps its current tooltip.
    if (key != TextKey::Blank) action->setToolTip(QTitle(lang.Text(key)));
  }
  grid_->SetTitles(GridTitles(lang), lang.Text(TextKey::ChannelRowTitle));
  for (auto& [action, caption] : ownItems_) action->setText(QText(MessageText(caption, lang.Index())));
  UpdateUndoItems();
}

// A second handler for the same command replaces the first.
void MainWindow::SetCommandHandler(Command command, std::function<void()> handler) {
  handlers_[command] = std::move(handler);
}

void MainWindow::SetChannelTransfer(ChannelTransfer transfer) {
  transfer_ = std::move(transfer);
}

QAction* MainWindow::Action(Command command) const {
  const auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

// Commands handled here return at once; any other command falls through to its registered handler.
void MainWindow::Run(Command command) {
  switch (command) {
    // New and Open start a history of their own.
    case Command::FileNew:
      // Only a successful New, Initial setup or Open clears the history; Save and Save As keep it
      // and just redraw the title and grid.
      if (files_.New()) ClearHistoryAndShow();
      return;
    case Command::SetInit:
      if (files_.InitialSetup()) ClearHistoryAndShow();
      return;
    case Command::FileOpen:
      if (files_.Open()) ClearHistoryAndShow();
      return;
    case Command::FileSave:
      files_.Save();
      ShowListByData();
      return;
    case Command::FileSaveAs:
      files_.SaveAs();
      ShowListByData();
      return;
    case Command::FileExit:
      close();
      return;
    case Command::ModelInfo:
      RunAsStep(CommandStep(command), [this] { ChooseModel(); });
      return;
    case Command::EditChannel: {
      // The grid's current cell is 0-based and -1 when none is current, so no cell gives row or
      // column 0 and nothing opens.
      const int row = grid_->currentRow() + 1, column = grid_->currentColumn() + 1;
      if (row >= 1 && column >= 1) OpenChannelEditor(row, column);
      return;
    }
    case Command::SetCom: ChoosePort(); return;
    case Command::SetLanguage: ChooseLanguage(); return;
    case Command::ProPassword: EnterPassword(); return;
    case Command::ViewToolBar:
      toolBar_->setVisible(actions_[command]->isChecked());
      return;
    case Command::ViewStatusBar:
      statusBar()->setVisible(actions_[command]->isChecked());
      return;
    case Command::HelpContent: OpenHelp(); return;
    case Command::HelpAbout: ShowAbout(); return;
    default: break;
  }
  // A command with no handler, or an empty one, does nothing.
  const auto it = handlers_.find(command);
  if (it == handlers_.end() || !it->second) return;
  // An editor's OK is one step named by its menu item, when its row says so;
  // Cancel changes nothing and makes none.
  const EditorEntry* editor = FindEditor(command);
  if (editor == nullptr || editor->step != EditorStep::MenuCaption) {
    it->second();
    ShowTitle(*this, state_, shell_.language);  // an editor without a step may still change the data
    return;
  }
  RunAsStep(CommandStep(command), it->second);
}

// The history is cleared before the items are updated, so Undo and Redo come out disabled.
void MainWindow::ClearHistoryAndShow() {
  history_.Clear();
  UpdateUndoItems();
  ShowListByData();
}

// The cell is stored in shell_ before the channel handler runs; afterwards only that row is
// redrawn.
void MainWindow::OpenChannelEditor(int row, int column) {
  if (row < 1 || column < 1) return;
  shell_.selectedRow = row;
  shell_.selectedColumn = column;
  if (const auto it = handlers_.find(Command::EditChannel); it != handlers_.end() && it->second) {
    RunAsStep(StepName(Msg::StepChannel, GridRowLabel(row)), it->second);
    ReShowGrid(row);
  }
}

// Each node's key was stored in its data by LoadShowTree. The node keyed "N1" only moves focus to
// the grid; other keys map to a command, and a key with none is ignored.
void MainWindow::OnTreeClicked(QTreeWidgetItem* item) {
  const auto key = Utf8Text(item->data(0, Qt::UserRole).toString());
  if (key == "N1") {
    grid_->setFocus();
    return;
  }
  const Command command = TreeNodeCommand(key);
  if (command != Command::None) Run(command);
}

// Returning true consumes Enter, so the tree does not act on it as well.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && tree_->currentItem() != nullptr) {
      OnTreeClicked(tree_->currentItem());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Menu items are shown or hidden by features and test mode before the tree is rebuilt. The first
// node from FeatureTree becomes the root and every other node its child, so the list needs at
// least one node.
void MainWindow::LoadShowTree() {
  for (auto& [command, action] : actions_)
    action->setVisible(CommandVisible(command, state_.features, state_.testModeEnabled));
  tree_->clear();
  const auto nodes = FeatureTree(state_.features, state_.testModeEnabled, shell_.language);
  auto* root = new QTreeWidgetItem(tree_, QStringList(QText(nodes.front().text)));
  root->setData(0, Qt::UserRole, QText(nodes.front().key));
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    auto* child = new QTreeWidgetItem(root, QStringList(QText(nodes[i].text)));
    child->setData(0, Qt::UserRole, QText(nodes[i].key));
  }
  root->setExpanded(true);
  emit configurationShown();
}

// Updates are off while all kGridRows rows are filled, so the grid repaints once; problems are
// reported after the rows are drawn.
void MainWindow::ShowListByData() {
  ShowTitle(*this, state_, shell_.language);
  const GridContext context = MakeGridContext(state_, shell_.language);
  grid_->setUpdatesEnabled(false);
  for (int row = 1; row <= kGridRows; ++row) grid_->SetRowTexts(row, GridRowTexts(state_, row, context));
  grid_->setUpdatesEnabled(true);
  TellRowProblems(prompt_, state_, 1, kGridRows, context);
  emit configurationShown();
}

// Redraws and checks a single row, which is cheaper than a full ShowListByData after one channel's
// editor.
void MainWindow::ReShowGrid(int row) {
  const GridContext context = MakeGridContext(state_, shell_.language);
  grid_->SetRowTexts(row, GridRowTexts(state_, row, context));
  TellRowProblems(prompt_, state_, row, row, context);
  emit configurationShown();
}

// With rows 3 to 5 selected, the keys act on 3 to 5; with no selection (first below 1) and row 7
// current, on 7 alone.
void MainWindow::OnClipboardKey(char key, int row) {
  // The keys act on the selected rows (the current row when none is selected).
  const auto selected = grid_->SelectedRows();
  const int first = selected.first < 1 ? row : selected.first;
  const int last = selected.first < 1 ? row : selected.second;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (key == 'C' || key == 'X') {
    // The selected rows also go to the clipboard as spreadsheet text.
    const GridContext context = MakeGridContext(state_, shell_.language);
    copiedText_ = QText(GridRowsAsTsv(state_, first, last, context));
    TellRowProblems(prompt_, state_, first, last, context);
    clipboard->setText(copiedText_);
  } else if (key == 'V') {
    // Clipboard text that differs from this window's last copy is pasted as a sheet at the first
    // row and the current column (at least 1). Text equal to the last copy falls through to
    // GridClipboardKey below, which uses the window's own clipboard flag.
    const QString text = clipboard->text();
    if (!text.isEmpty() && text != copiedText_ && transfer_.pasteSheet) {
      std::vector<std::string> problems;
      RunAsStep(Msg::StepPaste, [&] {
        problems = transfer_.pasteSheet(Utf8Text(text), first, std::max(1, grid_->currentColumn() + 1));
      });
      ShowListByData();
      TellRefused(Msg::PasteRefused, problems);
      return;
    }
  }
  bool changed = false;
  RunAsStep(key == 'X' ? Msg::StepCut : Msg::StepPaste,
            [&] { changed = GridClipboardKey(state_, shell_.clipboardFilled, key, first, last); });
  // The grid is redrawn only if the key changed the data.
  if (changed) ShowListByData();
}

// The tree captions and grid texts come from the language, so both are rebuilt after the captions
// are reapplied.
void MainWindow::ReloadLanguage() {
  ApplyLanguage();
  LoadShowTree();
  ShowListByData();
}

// Cancel keeps the current language; OK switches it and redraws everything.
void MainWindow::ChooseLanguage() {
  LanguageDialog dialog(shell_.language, this);
  if (dialog.exec() != QDialog::Accepted) return;
  shell_.SetLanguage(dialog.Chosen());
  ReloadLanguage();
}

// Accept is given a callback that starts new data and empties the window's clipboard; the grid is
// redrawn only when Accept returns true.
void MainWindow::ChooseModel() {
  ModelBandDialog dialog(state_, shell_.language, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (dialog.Form().Accept(state_, prompt_, shell_.language.Index(),
                           [this] { data_.NewData(state_, shell_, false); shell_.clipboardFilled = false; }))
    ShowListByData();
}

// The chosen port is written to the setup file at once, not only at close.
void MainWindow::ChoosePort() {
  PortDialog dialog(shell_.settings.link.comPort, shell_.language, this);
  if (dialog.exec() != QDialog::Accepted) return;
  shell_.settings.link.comPort = dialog.Chosen();
  SaveLinkSettings(shell_.SetupFilePath(), shell_.settings.link);
}

// Cancel keeps the password entered before.
void MainWindow::EnterPassword() {
  PasswordDialog dialog(shell_.enteredPassword, shell_.language, this);
  if (dialog.exec() == QDialog::Accepted) shell_.enteredPassword = dialog.Password();
}

// A help window built for another language is deleted and built again; one in the current language
// is only pointed at the current page. Either way it is shown, raised and activated.
void MainWindow::OpenHelp() {
  // One help window; opening it again shows the guide of the current language.
  if (help_ && help_->Language() != shell_.language.Index()) delete help_.data();
  if (!help_) {
    help_ = new HelpWindow(shell_.HelpPagePath(), shell_.language.Index(), this);
  } else {
    help_->ShowPage(shell_.HelpPagePath());
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void MainWindow::ShowAbout() {
  AboutDialog dialog(shell_.language, this);
  dialog.exec();
}

// Values are stored in twips: a MainWidth of 15000 gives 1000 px. With no stored values the window
// sits at 0,0 and takes the screen's available size, or 1024 by 768 without a screen; width is
// kept at least 200 px and height at least 200.
void MainWindow::RestoreGeometry() {
  QSettings settings(QPath(shell_.WindowStatePath()), QSettings::IniFormat);
  settings.beginGroup(QStringLiteral("Settings"));
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
  const int left = settings.value(QStringLiteral("MainLeft"), 0).toInt() / kTwipsPerPixel;
  const int top = settings.value(QStringLiteral("MainTop"), 0).toInt() / kTwipsPerPixel;
  const int w = settings.value(QStringLiteral("MainWidth"), screen.width() * kTwipsPerPixel).toInt() / kTwipsPerPixel;
  const int h = settings.value(QStringLiteral("MainHeight"), screen.height() * kTwipsPerPixel).toInt() / kTwipsPerPixel;
  resize(std::max(w, kMinWindowWidth), std::max(h, 200));
  move(left, top);
}

// Nothing is written while minimized, so the last saved normal geometry is kept. A width of 1000
// px is stored as 15000.
void MainWindow::SaveGeometry() {
  if (isMinimized()) return;
  QSettings settings(QPath(shell_.WindowStatePath()), QSettings::IniFormat);
  settings.beginGroup(QStringLiteral("Settings"));
  settings.setValue(QStringLiteral("MainLeft"), x() * kTwipsPerPixel);
  settings.setValue(QStringLiteral("MainTop"), y() * kTwipsPerPixel);
  settings.setValue(QStringLiteral("MainWidth"), width() * kTwipsPerPixel);
  settings.setValue(QStringLiteral("MainHeight"), height() * kTwipsPerPixel);
}

// When the window shrinks, the tree is cut back to half: at 600 px wide a 400 px tree becomes 300,
// with 300 for the grid.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const auto sizes = splitter_->sizes();
  if (!sizes.isEmpty() && sizes.front() > width() / 2) splitter_->setSizes({width() / 2, width() - width() / 2});
}

// Other open top-level windows are closed first; geometry and the remaining state are saved only
// once closing is confirmed.
void MainWindow::closeEvent(QCloseEvent* event) {
  // Changed data is never lost silently: Yes saves, No discards, Cancel stays.
  if (!files_.ConfirmClose()) {
    event->ignore();
    return;
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->close();
  SaveGeometry();
  SaveOnClose(state_, shell_);
  event->accept();
}

}  // namespace tolvaro
