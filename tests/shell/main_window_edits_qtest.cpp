// The main window's everyday editing on an offscreen display: the grid's keys
// on several rows, the current cell from the start, Enter on the tree, undo
// of steps that replaced the data file, the Edit menu in either language,
// the menus' keyboard mnemonics, the titles of the CSV file dialogs, and the
// message for many refused rows.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "core/channels.h"
#include "core/scan_settings.h"
#include "testing/scripted_prompt.h"
#include "editors/record_editors_qt.h"
#include "files/snapshot.h"
#include "print/compare_command_qt.h"
#include "shell/main_window.h"
#include "shell/main_window_link_qt.h"
#include "shell/message_box_prompt_qt.h"
#include "shell/model_band_dialog.h"
#include "support/channel_records.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"
#include "support/user_folders.h"
#include "text/language_keys.h"

using namespace tolvaro;

namespace {

// Answers every file dialog with `answer` and keeps the titles it was given.
struct Chooser : FileChooser {
  std::optional<std::string> answer;
  int asked = 0;
  std::vector<std::string> titles;
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override {
    ++asked;
    return answer;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override {
    ++asked;
    return answer;
  }
  std::optional<std::string> OpenFileTitled(const std::string& title, const std::string& filter,
                                            const std::string& preset) override {
    titles.push_back(title);
    return OpenFile(filter, preset);
  }
  std::optional<std::string> SaveFileTitled(const std::string& title, const std::string& filter,
                                            const std::string& preset) override {
    titles.push_back(title);
    return SaveFile(filter, preset);
  }
  // The captions and states of the options offered; `optionAnswer`, when
  // set, is what the user leaves the option at.
  std::vector<std::pair<std::string, bool>> options;
  std::optional<bool> optionAnswer;
  std::optional<std::string> OpenFileWithOption(const std::string& title, const std::string& filter,
                                                const std::string& preset, const std::string& caption,
                                                bool& option) override {
    options.emplace_back(caption, option);
    if (optionAnswer) option = *optionAnswer;
    return OpenFileTitled(title, filter, preset);
  }
};

struct Harness : test::ShellFixture {
  Chooser chooser;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<RadioLink> link;

  explicit Harness(LanguageIndex language = LanguageIndex::English, FeatureFlags flags = {}, bool testMode = false)
      : ShellFixture(PromptAnswer::Cancel, language) {
    shell.settings.link.comPort = std::string(kVirtualRadioPort);
    state.features = flags;
    state.testModeEnabled = testMode;
    window = std::make_unique<MainWindow>(state, shell, data, prompt, chooser);
    link = ConnectRadioLink(*window, state, shell, prompt);
    link->SetVirtualRadioReplyDelay(0);  // exchanges run as fast as the event loop turns
    ConnectChannelTransfer(*window, state, shell);
    ConnectComparing(*window, state, shell, prompt, chooser, *link);
  }
  MainWindow& w() { return *window; }
  ChannelGridWidget* Grid() { return window->Grid(); }
  void ShowWindow() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Grid()->setFocus();
  }
  void SwitchLanguage(LanguageIndex language) {
    shell.SetLanguage(language);
    window->ReloadLanguage();
  }
  QString Cell(int row, int column) { return QString::fromStdString(Grid()->CellText(row, column)); }
  // Selects grid rows first..last (1-based) as Shift+Down does.
  void SelectRows(int first, int last) {
    Grid()->setCurrentCell(first - 1, 0);
    for (int row = first; row < last; ++row) QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
  }
  void RunExchange(Command c) {
    window->Action(c)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!link->Busy(), 60000);
  }
};

// Runs `step` once on the next modal window of type T.
template <typename T>
void OnNextModal(std::function<void(T*)> step) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, step] {
    if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget()); modal && modal->isVisible()) {
      timer->stop();
      timer->deleteLater();
      step(modal);
    }
  });
  timer->start(20);
}

}  // namespace

class MainWindowEditsTest : public QObject {
  Q_OBJECT
  test::OwnUserFolders userFolders_;

 private slots:
  void initTestCase() { QVERIFY(userFolders_.IsValid()); }

  // A stored receive frequency or offset that is not digits shows a
  // substitute in its cell; the window says "Not IsNumeric" once per such
  // value whenever it shows the row, and again when the row is copied.
  void gridSaysWhenAStoredFrequencyIsNotDigits() {
    Harness h;
    ChannelRecord odd = test::ChannelInUse(3, "04A800000");
    odd.TxOffset = FixedText<9>::From("00-500000");
    odd.OffsetDirection = OffsetSign::Plus;
    test::AddChannel(h.state, odd);
    test::AddChannel(h.state, test::ChannelInUse(4, "043810000"));
    h.prompt.Clear();
    h.w().ShowListByData();
    QCOMPARE(h.Cell(3, 1), QString("400"));
    QCOMPARE(h.Cell(4, 1), QString("438.10000"));
    const std::vector<std::string> twice(2, "Not IsNumeric");
    QCOMPARE(h.prompt.Texts(), twice);

    h.ShowWindow();
    h.prompt.Clear();
    h.SelectRows(3, 4);
    QTest::keyClick(h.Grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(h.prompt.Texts(), twice);
  }

  // Cut, copy and paste act on all selected rows, each key one undo step.
  void clipboardKeysActOnEverySelectedRow() {
    Harness h;
    test::AddChannel(h.state, test::ChannelInUse(3, "043800000"));
    test::AddChannel(h.state, test::ChannelInUse(4, "043810000"));
    test::AddChannel(h.state, test::ChannelInUse(5, "043820000"));
    TakeSnapshot(h.state);
    h.w().ShowListByData();
    h.ShowWindow();
    const auto steps = [&] { return h.w().History().UndoSteps(); };

    h.SelectRows(3, 5);
    QTest::keyClick(h.Grid(), Qt::Key_C, Qt::ControlModifier);
    h.Grid()->setCurrentCell(19, 0);
    QTest::keyClick(h.Grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.Cell(20, 1), QString("438.00000"));
    QCOMPARE(h.Cell(21, 1), QString("438.10000"));
    QCOMPARE(h.Cell(22, 1), QString("438.20000"));
    QCOMPARE(steps(), std::size_t{1});

    h.SelectRows(3, 5);
    QTest::keyClick(h.Grid(), Qt::Key_X, Qt::ControlModifier);
    for (int row : {3, 4, 5}) QVERIFY2(h.Cell(row, 1).isEmpty(), qPrintable(QString::number(row)));
    QCOMPARE(steps(), std::size_t{2});
    QCOMPARE(h.w().UndoAction()->text(), QString("&Undo Cut"));
    h.w().UndoAction()->trigger();
    QCOMPARE(h.Cell(3, 1), QString("438.00000"));
    QCOMPARE(h.Cell(5, 1), QString("438.20000"));
    h.w().UndoAction()->trigger();
    QVERIFY(h.Cell(20, 1).isEmpty() && h.Cell(22, 1).isEmpty());
    QVERIFY(!IsDataModified(h.state));
  }

  // Edit > Channel... and Enter work before any cell was clicked; Enter on a
  // tree node opens it as a click does; Ctrl+Home and Ctrl+End go to the
  // first and last rows.
  void gridAndTreeKeys() {
    Harness h;
    std::vector<std::pair<int, int>> opened;
    int scans = 0;
    h.w().SetCommandHandler(Command::EditChannel,
                            [&] { opened.emplace_back(h.shell.selectedRow, h.shell.selectedColumn); });
    h.w().SetCommandHandler(Command::ViewScan, [&] { ++scans; });
    h.w().Run(Command::EditChannel);
    QCOMPARE(opened, (std::vector<std::pair<int, int>>{{1, 1}}));
    h.ShowWindow();
    QTest::keyClick(h.Grid(), Qt::Key_Return);
    QCOMPARE(opened.size(), std::size_t{2});

    h.Grid()->setCurrentCell(50, 2);
    QTest::keyClick(h.Grid(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(h.Grid()->currentRow(), 202);
    QCOMPARE(h.Grid()->currentColumn(), 2);
    QTest::keyClick(h.Grid(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(h.Grid()->currentRow(), 0);
    QCOMPARE(h.Grid()->currentColumn(), 2);
    h.Grid()->setCurrentCell(99, 2);
    QTest::keyClick(h.Grid(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(h.Grid()->SelectedRows(), (std::pair<int, int>{100, 203}));

    QTreeWidget* tree = h.w().Tree();
    QTreeWidgetItem* scan = nullptr;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
      if (root->child(i)->data(0, Qt::UserRole).toString() == "N10") scan = root->child(i);
    QVERIFY(scan != nullptr);
    tree->setFocus();
    tree->setCurrentItem(scan);
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(scans, 1);
    QTest::keyClick(tree, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(scans, 2);
  }

  // The title marks the file name with "*" while the data differs from its
  // file: after a step and its redo, not after its undo or a save.
  void titleMarksUnsavedChanges() {
    Harness h;
    const std::string path = h.folder.filePath("t.dat").toStdString();
    QVERIFY(h.data.Save(h.state, path, h.prompt));
    h.w().ShowListByData();
    const QString saved = h.w().windowTitle();
    const QString name = QString::fromStdString(":" + path + "]");
    QVERIFY(saved.endsWith(name));
    const QString marked = QString(saved).replace(name, QString::fromStdString(":*" + path + "]"));
    h.w().RunAsStep(StepName(TextKey::MenuScan), [&] { h.state.config.Scan->ScanMode = ScanModeSetting::On; });
    QCOMPARE(h.w().windowTitle(), marked);
    h.w().UndoAction()->trigger();
    QCOMPARE(h.w().windowTitle(), saved);
    h.w().RedoAction()->trigger();
    QCOMPARE(h.w().windowTitle(), marked);
    h.prompt.Answer(PromptAnswer::Ok);  // replace the file
    h.w().Action(Command::FileSave)->trigger();
    QVERIFY(!IsDataModified(h.state));
    QCOMPARE(h.w().windowTitle(), saved);
  }

  // A model change starts new, untitled data: undone, the data belongs to the
  // file it came from again, and Save writes there without asking for a name.
  void undoOfAModelChangeGivesBackTheFile() {
    Harness h;
    const std::string path = h.folder.filePath("b.dat").toStdString();
    QVERIFY(h.data.Save(h.state, path, h.prompt));
    h.w().ShowListByData();
    const QString titled = h.w().windowTitle();
    QVERIFY(titled.endsWith(QString::fromStdString(":" + path + "]")));

    OnNextModal<ModelBandDialog>([](ModelBandDialog* dialog) {
      dialog->ModelList()->setCurrentIndex(0);
      emit dialog->ModelList()->activated(0);
      dialog->accept();
    });
    h.prompt.Answer(PromptAnswer::Ok);  // the data is cleared
    h.w().Run(Command::ModelInfo);
    QVERIFY(h.state.file.FileIsUntitled);
    QVERIFY(h.w().windowTitle().endsWith(":new.dat]"));

    h.w().UndoAction()->trigger();
    QCOMPARE(h.w().windowTitle(), titled);
    QVERIFY(!h.state.file.FileIsUntitled);
    QVERIFY(!IsDataModified(h.state));
    h.w().RedoAction()->trigger();
    QVERIFY(h.w().windowTitle().endsWith(":new.dat]"));
    QVERIFY(h.state.file.FileIsUntitled);
    h.w().UndoAction()->trigger();

    h.prompt.Clear();
    h.prompt.Answer(PromptAnswer::Ok);  // overwrite b.dat
    h.w().Action(Command::FileSave)->trigger();
    QCOMPARE(h.chooser.asked, 0);
    QCOMPARE(h.prompt.Texts().size(), std::size_t{1});
    QCOMPARE(h.state.file.DataFileName, path);
  }

  // A read makes the data untitled; undone, the file's name is back. The
  // Edit menu names the step in the language chosen since.
  void undoOfAReadGivesBackTheFileAndFollowsTheLanguage() {
    Harness h;
    const std::string path = h.folder.filePath("c.dat").toStdString();
    QVERIFY(h.data.Save(h.state, path, h.prompt));
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProRead);
    QVERIFY(h.state.file.FileIsUntitled);
    QCOMPARE(h.w().UndoAction()->text(), QString("&Undo Read from radio"));

    h.SwitchLanguage(LanguageIndex::Chinese);
    QCOMPARE(h.w().UndoAction()->text(), QString("撤销 从对讲机读取(&U)"));
    QCOMPARE(QString::fromStdString(h.w().StepText(StepName(Msg::StepChannel, "PA"))), QString("信道 PA"));
    QCOMPARE(QString::fromStdString(h.w().StepText(StepName(TextKey::MenuScan))), QString("扫描"));
    h.w().UndoAction()->trigger();
    QCOMPARE(h.state.file.DataFileName, path);
    QVERIFY(!h.state.file.FileIsUntitled);
    QVERIFY(!IsDataModified(h.state));
    QCOMPARE(h.w().RedoAction()->text(), QString("重做 从对讲机读取(&R)"));
    h.SwitchLanguage(LanguageIndex::English);
    QCOMPARE(h.w().RedoAction()->text(), QString("&Redo Read from radio"));
    QCOMPARE(QString::fromStdString(h.w().StepText(StepName(Msg::StepChannel, "PA"))), QString("Channel PA"));
    QCOMPARE(QString::fromStdString(h.w().StepText(StepName(TextKey::MenuScan))), QString("Scan"));
  }

  // No two items of one menu (nor two menus of the bar) share a mnemonic, in
  // either language, with every feature page and test mode shown.
  void noTwoItemsOfAMenuShareAMnemonic() {
    for (const auto language : {LanguageIndex::English, LanguageIndex::Chinese}) {
      Harness h(language, {true, true, true, true}, true);
      std::map<int, QString> bar;
      for (QAction* top : h.w().menuBar()->actions()) {
        QMenu* menu = top->menu();
        QVERIFY(menu != nullptr);
        const auto mnemonic = QKeySequence::mnemonic(top->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(top->text()));
        QVERIFY2(!bar.contains(mnemonic[0].toCombined()),
                 qPrintable(top->text() + " and " + bar[mnemonic[0].toCombined()]));
        bar[mnemonic[0].toCombined()] = top->text();
        emit menu->aboutToShow();  // items that take their caption as the menu opens
        std::map<int, QString> seen;
        for (QAction* action : menu->actions()) {
          if (action->isSeparator() || !action->isVisible()) continue;
          const auto key = QKeySequence::mnemonic(action->text());
          QVERIFY2(!key.isEmpty(), qPrintable(menu->title() + ": " + action->text()));
          const int code = key[0].toCombined();
          QVERIFY2(!seen.contains(code), qPrintable(menu->title() + ": " + action->text() + " and " + seen[code]));
          seen[code] = action->text();
        }
      }
    }
  }

  // The CSV dialogs have titles of their own in both languages.
  void csvFileDialogsHaveTheirTitles() {
    Harness h;
    const auto trigger = [&](const char* name) { h.w().findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    trigger("mnuFileImportChannels");
    trigger("mnuFileExportChannels");
    h.SwitchLanguage(LanguageIndex::Chinese);
    trigger("mnuFileImportChannels");
    trigger("mnuFileExportChannels");
    QCOMPARE(h.chooser.titles,
             (std::vector<std::string>{"Import channels", "Export channels", "导入信道", "导出信道"}));
  }

  // Importing offers to keep the other settings of the channels being
  // replaced, off each time and in the window's language, and the import
  // gets what the user chose.
  void csvImportOffersToKeepOtherSettings() {
    Harness h;
    const tolvaro::testing::TempDir dir;
    const std::string csv = dir.File("list.csv");
    std::ofstream(csv) << "Location,Frequency\n0,145.5\n";
    std::vector<bool> imported;
    h.w().SetChannelTransfer({{},
                              [&](std::string_view text, bool keep) {
                                if (text.starts_with("Location")) imported.push_back(keep);
                                return ChannelTransfer::ImportLines{};
                              },
                              {}});
    h.chooser.answer = csv;
    const auto import = [&] { h.w().findChild<QAction*>(QStringLiteral("mnuFileImportChannels"))->trigger(); };
    import();
    h.chooser.optionAnswer = true;
    import();
    h.SwitchLanguage(LanguageIndex::Chinese);
    import();
    QCOMPARE(imported, (std::vector<bool>{false, true, true}));
    const std::vector<std::pair<std::string, bool>> offered = {
        {"Keep the other settings of the channels being replaced", false},
        {"Keep the other settings of the channels being replaced", false},
        {"保留被替换信道的其他设置", false}};
    QCOMPARE(h.chooser.options, offered);
  }

  // Many refused rows: the message box shows the heading, a few rows and how
  // many more; all rows are in its details; the box stays on the screen.
  void manyRefusedRowsMakeAShortMessage() {
    Harness h;
    std::vector<std::string> refused;
    for (int i = 0; i < 400; ++i) refused.push_back("Row " + std::to_string(i + 1) + ": \"abc\" is not a frequency.");
    h.w().SetChannelTransfer({[&](std::string_view, int, int) { return refused; }, {}, {}});
    h.ShowWindow();
    QGuiApplication::clipboard()->setText("abc");
    QTest::keyClick(h.Grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.prompt.Messages().size(), std::size_t{1});
    const PromptMessage message = h.prompt.Messages().front();
    QVERIFY(QString::fromStdString(message.text).startsWith("These cells were not pasted:"));
    QVERIFY(QString::fromStdString(message.text).count('\n') < 15);
    QCOMPARE(QString::fromStdString(message.details).count('\n'), 400);

    MessageBoxPrompt boxes(&h.w());
    int height = 0;
    OnNextModal<QMessageBox>([&](QMessageBox* box) {
      height = box->frameGeometry().height();
      box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(boxes.Show(message), PromptAnswer::Ok);
    QVERIFY(height > 0);
    QVERIFY2(height <= h.w().screen()->availableGeometry().height(), qPrintable(QString::number(height)));
  }
};

QTEST_MAIN(MainWindowEditsTest)
#include "main_window_edits_qtest.moc"
