// The main window and its dialogs on an offscreen display: tree and menus for
// each feature combination, the title, grid contents and clipboard keys, the
// file commands, the model dialog, and full exchanges with the virtual radio
// started from the menus.

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "config/regions.h"
#include "config/startup_settings.h"
#include "testing/scripted_prompt.h"
#include "text/ini_file.h"
#include "core/channels.h"
#include "editors/record_editors_qt.h"
#include "files/backup.h"
#include "files/snapshot.h"
#include "shell/about_dialog.h"
#include "shell/data_file_actions.h"
#include "shell/main_window.h"
#include "shell/main_window_link_qt.h"
#include "shell/model_band_dialog.h"
#include "support/channel_records.h"
#include "support/modal_closer.h"
#include "support/shell_fixture.h"
#include "support/user_folders.h"
#include "text/language_keys.h"

using namespace tolvaro;

namespace {

// Qt Test slots that each build a fresh Harness, steer the main window through its actions and
// keys, and check the grid, the undo history, the prompts and the shared AppState afterwards.
// Chooser replaces the file dialogs with one fixed answer: empty means the dialog was cancelled,
// and it counts how often it was asked. Harness owns the window, the radio link on the virtual
// radio port and the channel transfer wiring. Tests give prompt answers before triggering a
// command; any prompt not given an answer gets the fixture's default, Cancel. Exchanges with the
// radio end on the event loop, so RunExchange waits for the link to go idle.
struct Chooser : FileChooser {
  std::optional<std::string> answer;
  int asked = 0;
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override {
    ++asked;
    return answer;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override {
    ++asked;
    return answer;
  }
};

// One main window over its own state, settings folder and scripted prompt.
struct Harness : test::ShellFixture {
  // Shared by the window's open and save commands; a test sets answer to a path before triggering
  // a file command, and leaves it empty to take the cancel path.
  Chooser chooser;
  std::unique_ptr<MainWindow> window;
  // Members are destroyed in reverse order of declaration, so the link is destroyed before the
  // window it was connected to.
  std::unique_ptr<RadioLink> link;

  // Default flags turn every optional signalling feature off; the prompt's default answer Cancel
  // applies to any question a test did not answer.
  explicit Harness(FeatureFlags flags = {}, bool testMode = false, const QString& userFolder = {})
      : ShellFixture(PromptAnswer::Cancel, LanguageIndex::English, userFolder) {
    // Pointing the port at the virtual radio before the link is connected means every read, write
    // and embedded-information exchange talks to the in-process radio, not a serial device.
    shell.settings.link.comPort = std::string(kVirtualRadioPort);
    state.features = flags;
    state.testModeEnabled = testMode;
    // The window is created first because ConnectRadioLink and ConnectChannelTransfer both attach
    // to it; the link's reply delay is set before any exchange can start.
    window = std::make_unique<MainWindow>(state, shell, data, prompt, chooser);
    link = ConnectRadioLink(*window, state, shell, prompt);
    link->SetVirtualRadioReplyDelay(0);  // exchanges run as fast as the event loop turns
    ConnectChannelTransfer(*window, state, shell);
  }
  MainWindow& w() { return *window; }

  // Collects the root's key and then only its direct children's keys, in tree order; deeper items
  // are not visited, so the expected lists in the data table hold one level only.
  QStringList TreeKeys() const {
    QStringList keys;
    QTreeWidgetItem* root = window->Tree()->topLevelItem(0);
    keys << root->data(0, Qt::UserRole).toString();
    for (int i = 0; i < root->childCount(); ++i) keys << root->child(i)->data(0, Qt::UserRole).toString();
    return keys;
  }
  // Reads visibility of the action itself, so it holds even while the window is not shown.
  bool Visible(Command c) const { return window->Action(c)->isVisible(); }
  // Runs a command whose exchange finishes on the event loop.
  void RunExchange(Command c) {
    window->Action(c)->trigger();
    // QTRY re-checks while spinning the event loop, which is what lets the queued exchange steps
    // run; 60000 ms is only a ceiling for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!link->Busy(), 60000);
  }
};

using test::ModalCloser;

}  // namespace

// Qt Test runs the private slots in declaration order, initTestCase first; a slot with a _data
// companion runs once per row of that table.
class MainWindowTest : public QObject {
  Q_OBJECT
  // Settings and backups go to folders of this run only: a test that counts
  // backups must not see those of another test program running beside it.
  test::OwnUserFolders userFolders_;

 private slots:
  // Every later slot writes settings, backups or traces into these folders, so the run stops here
  // if they could not be made.
  void initTestCase() { QVERIFY(userFolders_.IsValid()); }

  // The four int/bool columns become the FeatureFlags and the test mode; keys is the full expected
  // tree. With only the 2-tone flag set, N6 is the one key added, and test mode appends N14 after
  // the common tail.
  void treeAndMenusFollowFlags_data() {
    QTest::addColumn<int>("five");
    QTest::addColumn<int>("two");
    QTest::addColumn<int>("dtmf");
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<QStringList>("keys");
    const QStringList base{"N0", "N1", "N4"}, tail{"N10", "N11", "N8", "N9"};
    QTest::newRow("none") << 0 << 0 << 0 << false << base + tail;
    QTest::newRow("test mode") << 0 << 0 << 0 << true << base + tail + QStringList{"N14"};
    QTest::newRow("all") << 1 << 1 << 1 << false << base + QStringList{"N5", "N6", "N7"} + tail;
    QTest::newRow("2-tone") << 0 << 1 << 0 << true << base + QStringList{"N6"} + tail + QStringList{"N14"};
  }
  void treeAndMenusFollowFlags() {
    QFETCH(int, five);
    QFETCH(int, two);
    QFETCH(int, dtmf);
    QFETCH(bool, testMode);
    QFETCH(QStringList, keys);
    // The fourth flag is always false in this table.
    Harness h({five != 0, two != 0, dtmf != 0, false}, testMode);
    QCOMPARE(h.TreeKeys(), keys);
    QVERIFY(h.w().Tree()->topLevelItem(0)->isExpanded());
    QCOMPARE(h.Visible(Command::View5Tone), five != 0);
    QCOMPARE(h.Visible(Command::View2Tone), two != 0);
    QCOMPARE(h.Visible(Command::ViewDtmf), dtmf != 0);
    QCOMPARE(h.Visible(Command::TestData), testMode);
    // The scan view is not tied to any flag, so it is visible in every row.
    QVERIFY(h.Visible(Command::ViewScan));
  }

  // The title is built from the default model, its band limits and the untitled file name; the
  // file label is taken from the language so the check does not hard-code that word.
  void titleMenusAndGrid() {
    Harness h;
    QCOMPARE(h.w().windowTitle(),
             QString("Tolvaro[KELVO VZ-47 (UHF):Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)][%1:new.dat]")
                 .arg(QString::fromStdString(h.shell.language.Text(TextKey::FileLabel))));
    QCOMPARE(h.w().Action(Command::FileNew)->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(h.w().Action(Command::FileNew)->text(), QString("&New"));
    // Tool buttons say what their menu items say; the port button borrows the port menu item's caption.
    QCOMPARE(h.w().findChild<QAction*>(QStringLiteral("TNewFile"))->toolTip(), QString("New"));
    QCOMPARE(h.w().findChild<QAction*>(QStringLiteral("TCommPort"))->toolTip(), QString("Serial port..."));
    auto* grid = h.w().Grid();
    // 203 rows: zero-based header 200 is PA and 202 is the VFO row, while CellText counts rows
    // from one, so the VFO row's first cell is CellText(203, 1).
    QCOMPARE(grid->rowCount(), 203);
    QCOMPARE(grid->verticalHeaderItem(200)->text(), QString("PA"));
    QCOMPARE(grid->verticalHeaderItem(202)->text(), QString("VFO"));
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("RX frequency"));
    // Zero-based row 1 is displayed row 2, which gets the alternate background.
    QCOMPARE(grid->item(1, 0)->background().color(), QColor(250, 250, 240));  // row 2 is even
    QVERIFY(grid->isColumnHidden(5));
    // The default data holds the VFO channel only.
    QVERIFY(!grid->CellText(203, 1).empty());
    QVERIFY(grid->CellText(1, 1).empty());
  }

  // setCurrentCell is zero-based and CellText one-based: the channel added as number 5 sits at
  // cell (4, 1) and reads back as CellText(5, 1).
  void clipboardKeysOnTheGrid() {
    Harness h;
    test::AddChannel(h.state, test::ChannelInUse(5, "043850000"));
    h.w().ShowListByData();
    auto* grid = h.w().Grid();
    grid->setFocus();
    grid->setCurrentCell(8, 1);  // row 9, empty
    // Paste with an empty clipboard buffer must leave the target row empty.
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);  // nothing copied yet
    QVERIFY(grid->CellText(9, 1).empty());
    grid->setCurrentCell(4, 1);
    // Because Ctrl+Shift+C copies nothing, the following paste still has nothing to place, and row
    // 9 stays empty.
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);  // not a clipboard key
    grid->setCurrentCell(8, 1);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(grid->CellText(9, 1).empty());
    grid->setCurrentCell(4, 1);
    // Cut empties channel 5's row; the cut channel is then pasted onto the PA row, where
    // "043850000" shows as 438.50000, and the paste marks the data modified.
    QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(grid->CellText(5, 1).empty());
    grid->setCurrentCell(200, 1);  // PA
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(grid->CellText(201, 1)), QString("438.50000"));
    QVERIFY(IsDataModified(h.state));
  }

  void undoAndRedoFollowTheGridAndTheRead() {
    Harness h;
    test::AddChannel(h.state, test::ChannelInUse(5, "043850000"));
    // The snapshot makes the current data the saved state, so undoing back to it clears
    // IsDataModified.
    TakeSnapshot(h.state);
    h.w().ShowListByData();
    QAction* undo = h.w().UndoAction();
    QAction* redo = h.w().RedoAction();
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    auto* grid = h.w().Grid();
    // The window is shown and exposed so the key presses reach the grid with focus and the
    // shortcuts fire.
    h.w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.w()));
    grid->setFocus();
    grid->setCurrentCell(4, 1);
    QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
    grid->setCurrentCell(200, 1);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    // The undo caption names the last step, and after one undo the redo caption names the step
    // just undone.
    QCOMPARE(undo->text(), QString("&Undo Paste"));
    // Ctrl+Z twice: back to the saved state, so no unsaved changes.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(grid->CellText(201, 1).empty());
    QCOMPARE(undo->text(), QString("&Undo Cut"));
    QCOMPARE(redo->text(), QString("&Redo Paste"));
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(grid->CellText(5, 1)), QString("438.50000"));
    // After the second undo the data equals the snapshot again, so it counts as unmodified and
    // nothing is left to undo.
    QVERIFY(!IsDataModified(h.state));
    QVERIFY(!undo->isEnabled());
    // Ctrl+Y and Ctrl+Shift+Z both redo.
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    // Two redos re-apply the cut and then the paste, bringing the channel back to the PA row.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QString::fromStdString(grid->CellText(201, 1)), QString("438.50000"));
    QVERIFY(IsDataModified(h.state));

    // A read is one step: undone, the grid shows the data from before it.
    h.prompt.Answer(PromptAnswer::No);
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProRead);
    QCOMPARE(QString::fromStdString(grid->CellText(1, 3)), QString("CALL"));
    QCOMPARE(undo->text(), QString("&Undo Read from radio"));
    // Undoing the read restores the data from before it, including the earlier paste on the PA
    // row.
    undo->trigger();
    QVERIFY(grid->CellText(1, 3).empty());
    QCOMPARE(QString::fromStdString(grid->CellText(201, 1)), QString("438.50000"));
    // New starts afresh.
    h.prompt.Answer(PromptAnswer::No);
    h.prompt.Answer(PromptAnswer::Ok);
    h.w().Action(Command::FileNew)->trigger();
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
  }

  // The pasted text uses tabs between cells and CRLF between rows, as a spreadsheet puts it on the
  // clipboard.
  void spreadsheetPasteAndCsvFilesAreUndoableSteps() {
    Harness h;
    h.w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.w()));
    auto* grid = h.w().Grid();
    grid->setFocus();
    // Three rows from a spreadsheet, one cell of which cannot be stored.
    QGuiApplication::clipboard()->setText(
        "438.500\t\tONE\r\n439.000\t431.400\tTWO\t\t12.5K\r\n440.000\t\tTHREE\t\t\tHigh\t77.7\r\n");
    // Pasting at zero-based (9, 0) fills displayed rows 10 to 12 from the first column; an empty
    // field between tabs leaves that cell empty, so only the second row gets a TX frequency.
    grid->setCurrentCell(9, 0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(grid->CellText(10, 3)), QString("ONE"));
    QCOMPARE(QString::fromStdString(grid->CellText(11, 2)), QString("431.40000"));
    QCOMPARE(QString::fromStdString(grid->CellText(12, 3)), QString("THREE"));
    // Exactly one prompt: the cell that could not be stored is reported with its text in quotes,
    // and the other cells of that row are still pasted.
    QCOMPARE(h.prompt.Texts().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(h.prompt.Texts().front()).contains("\"77.7\""));
    QCOMPARE(h.w().UndoAction()->text(), QString("&Undo Paste"));
    // Copy puts the grid's texts on the clipboard for a spreadsheet.
    grid->setCurrentCell(10, 0);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Copy from displayed row 11 writes the cells tab-separated, in the grid's own formatting with
    // five decimals.
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("439.00000\t431.40000\tTWO\t"));
    // The whole three-row paste is one undo step: a single Undo empties both rows 10 and 12, and
    // Redo brings them back for the export below.
    h.w().Undo();
    QVERIFY(grid->CellText(10, 3).empty() && grid->CellText(12, 3).empty());
    h.w().Redo();

    // Export, change a frequency as a text editor would, import it back.
    const std::string csv = h.folder.filePath("channels.csv").toStdString();
    h.chooser.answer = csv;
    h.w().findChild<QAction*>(QStringLiteral("mnuFileExportChannels"))->trigger();
    QFile file(QString::fromStdString(csv));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(file.readAll());
    file.close();
    QVERIFY(text.startsWith("Location,Name,Frequency,Duplex,Offset,Tone,"));
    // Grid row 10 is exported with Location 9, which is how the edited line is found and changed
    // from 438.5 to 438.75 MHz.
    QVERIFY(text.contains("\r\n9,ONE,438.500000,"));
    text.replace("9,ONE,438.500000,", "9,ONE,438.750000,");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toLatin1());
    file.close();
    // Clearing the prompt record first lets the check below prove the import raised no message at
    // all.
    h.prompt.Clear();
    h.w().findChild<QAction*>(QStringLiteral("mnuFileImportChannels"))->trigger();
    QVERIFY(h.prompt.Messages().empty());
    QCOMPARE(QString::fromStdString(grid->CellText(10, 1)), QString("438.75000"));
    QCOMPARE(h.w().UndoAction()->text(), QString("&Undo Import channels"));
    h.w().Undo();
    QCOMPARE(QString::fromStdString(grid->CellText(10, 1)), QString("438.50000"));

    // A file far larger than a CSV of channels is refused unread, with the
    // sizes; the data and the undo history stay as they were.
    const QString huge = h.folder.filePath("huge.csv");
    {
      QFile sparse(huge);
      QVERIFY(sparse.open(QIODevice::WriteOnly));
      // qint64{100} << 30 is 100 × 1073741824 = 107374182400 bytes, the figure the refusal message
      // must quote; the size is set by resize, with no rows written.
      QVERIFY(sparse.resize(qint64{100} << 30));
    }
    h.chooser.answer = huge.toStdString();
    h.prompt.Clear();
    const QString undoBefore = h.w().UndoAction()->text();
    h.w().findChild<QAction*>(QStringLiteral("mnuFileImportChannels"))->trigger();
    QCOMPARE(h.prompt.Texts().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(h.prompt.Texts().front()).contains("is too large: 107374182400 bytes"));
    // The refused import adds no undo step and leaves grid row 10 at its restored 438.50000.
    QCOMPARE(h.w().UndoAction()->text(), undoBefore);
    QCOMPARE(QString::fromStdString(grid->CellText(10, 1)), QString("438.50000"));

    // 100 000 refused rows: ten of them in the message, every one in its
    // details.
    const QString many = h.folder.filePath("many.csv");
    {
      QFile out(many);
      QVERIFY(out.open(QIODevice::WriteOnly));
      QByteArray rows = "Location,Frequency\n";
      // Every row has the location "x", so all 100000 rows are refused.
      for (int i = 0; i < 100000; ++i) rows += "x,530\n";
      out.write(rows);
    }
    h.chooser.answer = many.toStdString();
    h.prompt.Clear();
    h.w().findChild<QAction*>(QStringLiteral("mnuFileImportChannels"))->trigger();
    QCOMPARE(h.prompt.Messages().size(), std::size_t{1});
    const PromptMessage& refused = h.prompt.Messages().front();
    // Ten refused rows are listed in the text and the rest summed up, 100000 − 10 = 99990; the
    // details hold one line per refused row, 100000 newlines.
    QCOMPARE(std::count(refused.text.begin(), refused.text.end(), '\n'), 11);
    QVERIFY(QString::fromStdString(refused.text).endsWith("... and 99990 more: the full list is under Show Details."));
    QCOMPARE(std::count(refused.details.begin(), refused.details.end(), '\n'), 100000);
  }

  void fileCommandsAndTheirCancelPaths() {
    Harness h;
    // New on unchanged data: only the clear question; Cancel keeps the data.
    h.w().Action(Command::FileNew)->trigger();
    QCOMPARE(h.prompt.Texts(), std::vector<std::string>{"All data will be cleared."});
    // Save of untitled data goes to the save dialog; cancelling writes nothing.
    h.prompt.Clear();
    // chooser.answer is still empty here, which the chooser reports as a cancelled dialog.
    h.w().Action(Command::FileSave)->trigger();
    QCOMPARE(h.chooser.asked, 1);
    QVERIFY(h.prompt.Messages().empty());
    // Save As to a file, then Open it back.
    const std::string path = h.folder.filePath("club.dat").toStdString();
    h.chooser.answer = path;
    h.w().Action(Command::FileSaveAs)->trigger();
    // The title ends with the full saved path, and the save clears the modified state.
    QVERIFY(h.w().windowTitle().endsWith(QString::fromStdString(":" + path + "]")));
    QVERIFY(!IsDataModified(h.state));
    // The chooser still answers the same path, so Open loads the file just written.
    h.w().Action(Command::FileOpen)->trigger();
    QVERIFY(h.prompt.Messages().empty());
    QCOMPARE(h.state.file.DataFileName, path);
    // Save of a titled file asks before overwriting.
    h.w().Action(Command::FileSave)->trigger();
    // The message text, spacing included, is compared as the language gives it.
    QCOMPARE(h.prompt.Texts(), std::vector<std::string>{"\"club.dat\"file will be Overwrite,Continue?"});
  }

  void closingWithChangesAsks() {
    Harness h;
    h.w().show();
    // Setting the channel count to zero differs from the default data, which holds the VFO
    // channel, so closing has changes to ask about.
    h.state.channels.count = 0;  // a change
    h.prompt.Answer(PromptAnswer::Cancel);
    // Cancel to the save question keeps the window open; No then closes without saving.
    QVERIFY(!h.w().close());
    QCOMPARE(h.prompt.Texts().front(), h.shell.language.Msg(MsgKey::SaveChangesFirst));
    h.prompt.Answer(PromptAnswer::No);
    QVERIFY(h.w().close());
  }

  // Each Harness is scoped so the window closes and settings are written before the file is
  // checked and before the next run starts.
  void geometryIsKeptInTwipsAcrossRuns() {
    QTemporaryDir folder;
    {
      Harness h({}, false, folder.path());
      h.w().resize(900, 600);
      h.w().show();
      QVERIFY(QTest::qWaitForWindowExposed(&h.w()));
      QVERIFY(h.w().close());
    }
    // Kept with the other settings in the user's settings folder.
    const QString file = folder.filePath(QStringLiteral("Tolvaro.conf"));
    QVERIFY(QFile::exists(file));
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Settings"));
    // Sizes are stored multiplied by 15: a 900 by 600 window is kept as 13500 by 9000.
    QCOMPARE(settings.value(QStringLiteral("MainWidth")).toInt(), 900 * 15);
    QCOMPARE(settings.value(QStringLiteral("MainHeight")).toInt(), 600 * 15);
    {
      Harness h({}, false, folder.path());
      // A new window on the same folder gets its size back from the stored values divided by 15.
      QCOMPARE(h.w().size(), QSize(900, 600));
      h.w().showMinimized();
      h.w().resize(500, 400);
      QVERIFY(h.w().close());  // minimised: the stored geometry stays
    }
    // The closed minimised window did not write its 500 by 400 size; the stored width is still
    // 13500.
    QCOMPARE(settings.value(QStringLiteral("MainWidth")).toInt(), 900 * 15);
  }

  void modelDialogSwitchesBand() {
    Harness h;
    ModelBandDialog dialog(h.state, h.shell.language);
    QCOMPARE(dialog.ModelList()->currentText(), QString("KELVO VZ-47 (UHF)"));
    QCOMPARE(dialog.BandList()->count(), 8);
    dialog.ModelList()->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so the
    // signal is sent by hand to make the dialog refill the band list.
    emit dialog.ModelList()->activated(0);
    QCOMPARE(dialog.BandList()->count(), 5);
    QCOMPARE(dialog.BandList()->currentText(), QString("Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)"));
    h.prompt.Answer(PromptAnswer::Ok);
    // Accept needs the Ok answer to go ahead; the callback resets the data for the new model,
    // after which the stored band code is the one expected for the first model's first band.
    QVERIFY(dialog.Form().Accept(h.state, h.prompt, LanguageIndex::English, [&] { h.data.NewData(h.state, h.shell, false); }));
    QCOMPARE(h.state.band.DataBandCode, std::int16_t{3});
  }

  void readAndWriteThroughTheVirtualRadio() {
    Harness h;
    // Read: confirm, then the success message; the radio's channels appear.
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProRead);
    QCOMPARE(h.prompt.Texts().back(), h.shell.language.Text(TextKey::ReadDone));
    // The first message is the read's confirmation and the last text the success message; the grid
    // then shows the radio's channels.
    QCOMPARE(h.prompt.Messages().front().text, "Read data from radio.\r\nDo you wish continue?");
    QCOMPARE(QString::fromStdString(h.w().Grid()->CellText(1, 3)), QString("CALL"));
    QCOMPARE(QString::fromStdString(h.w().Grid()->CellText(2, 1)), QString("401.02500"));
    // After the exchange the progress display is hidden but keeps its final value of 100%.
    QVERIFY(!h.link->Progress().isVisible());
    QCOMPARE(h.link->Progress().ValueText(), QString("100%"));
    // The demo radio's features show every signalling page and menu.
    QVERIFY(h.TreeKeys().contains("N5") && h.TreeKeys().contains("N6") && h.TreeKeys().contains("N7"));
    QVERIFY(h.Visible(Command::View2Tone));

    // Write a renamed channel: the radio's memory holds it afterwards.
    const int i = FindChannelIndex(h.state.channels, 1);
    QVERIFY(i >= 0);
    // "RENAMED" is seven characters, the full width of the name field.
    h.state.channels.records[i].Name = FixedText<7>::From("RENAMED");
    h.prompt.Clear();
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProWrite);
    QCOMPARE(h.prompt.Messages().front().text, "Write data to radio.\r\nDo you wish continue?");
    QCOMPARE(h.prompt.Texts().back(), h.shell.language.Text(TextKey::WriteDone));
    // The radio's memory image is decoded into a fresh AppState, so the check reads what the radio
    // holds and not the window's own state.
    AppState radio;
    radio.image = h.link->VirtualRadio().Image();
    DecodeAllRegions(radio);
    const int j = FindChannelIndex(radio.channels, 1);
    QVERIFY(j >= 0);
    QCOMPARE(radio.channels.records[j].Name.Text(), std::string("RENAMED"));
  }

  void verifyAfterWriteIsRememberedAndCatchesABadBlock() {
    Harness h;
    auto* verify = h.w().findChild<QAction*>(QStringLiteral("MnuVerifyAfterWrite"));
    QVERIFY(verify != nullptr && verify->isCheckable() && !verify->isChecked());
    // Triggering toggles the checkable item on, and the setting is written to the setup file at
    // once, before any write runs.
    verify->trigger();
    IniFile ini = IniFile::Load(h.shell.SetupFilePath()).value_or(IniFile{});
    QCOMPARE(ini.Get(kSetupSection, "VerifyAfterWrite").value_or(""), std::string("1"));
    // The virtual radio is set to corrupt a written block, so the read-back check after the write
    // has something to catch.
    h.link->VirtualRadio().Config().corruptWrite = 2;
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProWrite);
    const auto texts = h.prompt.Texts();
    QCOMPARE(texts.back(), h.shell.language.Text(TextKey::WriteFailed));
    // The text before the failure message names the offending block's address.
    QVERIFY(QString::fromStdString(texts[texts.size() - 2]).contains("0x0110"));
    // Written again, the radio holds it and the check passes.
    h.prompt.Clear();
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProWrite);
    QCOMPARE(h.prompt.Texts().back(), h.shell.language.Text(TextKey::WriteDone));
  }

  void readsAndWritesLeaveBackupsThatOpen() {
    Harness h;
    // The backup folder is emptied first so the counts below are only this test's backups.
    QDir(QString::fromStdString(DefaultBackupFolder())).removeRecursively();
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProRead);
    auto backups = ListBackups(DefaultBackupFolder());
    QCOMPARE(backups.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(backups.back()).endsWith("_read.img"));
    const ChannelList read = h.state.channels;
    // A change after the read makes the write carry data different from the read backup.
    h.state.channels.records[0].Name = FixedText<7>::From("CHANGED");
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProWrite);
    backups = ListBackups(DefaultBackupFolder());
    QCOMPARE(backups.size(), std::size_t{2});
    QVERIFY(QString::fromStdString(backups.back()).endsWith("_write.img"));

    // File > Open backup: the read's data file pair, opened untitled.
    std::string readBackup = backups.front();
    // Replacing the last three characters turns "…_read.img" into "…_read.dat", the data file
    // saved beside the image.
    readBackup.replace(readBackup.size() - 3, 3, "dat");
    h.chooser.answer = readBackup;
    // The open asks about the unsaved change; No discards it so the backup loads.
    h.prompt.Answer(PromptAnswer::No);  // discard the change
    auto* open = h.w().findChild<QAction*>(QStringLiteral("mnuFileOpenBackup"));
    QVERIFY(open != nullptr);
    QCOMPARE(open->text(), QString("Open &backup..."));
    open->trigger();
    // The backup holds the channels as read, before the rename; opened untitled and with an empty
    // undo history, it cannot be saved over the backup by mistake.
    QVERIFY(h.state.channels == read);
    QVERIFY(h.state.file.FileIsUntitled);
    QVERIFY(!h.w().History().CanUndo());
  }

  void cancelledReadKeepsData() {
    Harness h;
    // Cancelling the confirmation ends the command before any exchange, so the only prompt is that
    // question and the grid stays empty.
    h.prompt.Answer(PromptAnswer::Cancel);
    h.RunExchange(Command::ProRead);
    QCOMPARE(h.prompt.Texts().size(), std::size_t{1});
    QVERIFY(h.w().Grid()->CellText(1, 1).empty());
  }

  void embeddedInformationRead() {
    Harness h;
    // The closer dismisses the information window when it opens, so the exchange can finish
    // without a user.
    ModalCloser closer("FrmEMG");
    h.RunExchange(Command::EmbeddedInfo);
    QCOMPARE(closer.closed, QString("FrmEMG"));
    // Only the identity fields of the state change; the values checked are those the virtual radio
    // reports.
    QVERIFY(h.prompt.Messages().empty());  // no confirmation, no failure
    QCOMPARE(h.state.identity.BandCode, std::int16_t{0x31});
    QVERIFY(!h.state.identity.SerialNumber.Text().empty());
    QVERIFY(!h.state.identity.Seller.Text().empty());
  }

  void helpOpensTheGuideInItsOwnWindow() {
    Harness h;
    h.w().Action(Command::HelpContent)->trigger();
    auto* help = h.w().findChild<HelpWindow*>();
    QVERIFY(help && help->isVisible() && help->PageFound());
    // Changing the language and asking again reuses the one help window, now showing the guide in
    // the new language.
    h.shell.SetLanguage(LanguageIndex::Chinese);
    h.w().Action(Command::HelpContent)->trigger();
    help = h.w().findChild<HelpWindow*>();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->Language(), LanguageIndex::Chinese);
    QCOMPARE(h.w().findChildren<HelpWindow*>().size(), 1);
  }

  // Settings > Serial trace: off at start; on, every exchange goes to a file
  // in the user's data folder, named in the status bar; off again, nothing
  // more is written.
  void serialTraceFromTheSettingsMenu() {
    Harness h;
    auto* item = h.w().findChild<QAction*>(QStringLiteral("MnuSerialTrace"));
    auto* status = h.w().findChild<QLabel*>(QStringLiteral("sbSerialTrace"));
    QVERIFY(item != nullptr && status != nullptr);
    // Tracing starts off and its status label is hidden until it is switched on.
    QVERIFY(item->isCheckable() && !item->isChecked() && status->isHidden());
    QCOMPARE(item->text(), QStringLiteral("Serial &trace"));

    item->trigger();
    QVERIFY(item->isChecked() && !status->isHidden());
    // The trace folder is the tolvaro folder under XDG_DATA_HOME, which points into this run's own
    // folders.
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tolvaro");
    const QString prefix = QStringLiteral("Serial trace: ");
    QVERIFY2(status->text().startsWith(prefix + folder + QStringLiteral("/serial-trace-")), qPrintable(status->text()));
    // The file's path is taken from the status text after the prefix, so the test reads exactly
    // the file the window named.
    const QString path = status->text().mid(prefix.size());

    ModalCloser closer("FrmEMG");
    h.RunExchange(Command::EmbeddedInfo);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray trace = file.readAll();
    file.close();
    // The trace opens with a header naming the exchange, then one line per transfer with its time,
    // direction and bytes in hex.
    QVERIFY(trace.startsWith("# embedded information\n"));
    QVERIFY(trace.contains(" ms  TX  50 52 4F 47 52 41 4D\n"));
    QVERIFY(trace.contains(" ms  RX  50 52 4F 47 52 41 4D 5A 54 06\n"));

    item->trigger();
    QVERIFY(!item->isChecked() && status->isHidden());
    h.RunExchange(Command::EmbeddedInfo);
    // With tracing off, a second exchange leaves the file at the size it had before.
    QCOMPARE(QFileInfo(path).size(), qint64(trace.size()));
    QFile::remove(path);
  }

  void wrongPasswordFailsTheRead() {
    Harness h;
    // With a password set, the read brings up the password window, and closing it makes the read
    // fail.
    h.link->VirtualRadio().SetPassword("1234");
    h.prompt.Answer(PromptAnswer::Ok);
    ModalCloser closer("FrmPassWord");  // the password window opens; closing it cancels
    h.RunExchange(Command::ProRead);
    QCOMPARE(h.prompt.Texts().back(), h.shell.language.Text(TextKey::ReadFailed));
    QCOMPARE(closer.closed, QString("FrmPassWord"));
    QVERIFY(h.w().Grid()->CellText(1, 1).empty());  // the data stays as it was
  }

  void languageReloadChangesCaptions() {
    Harness h;
    h.shell.SetLanguage(LanguageIndex::Chinese);
    // ReloadLanguage updates menu captions, tree texts and grid headers already on screen.
    h.w().ReloadLanguage();
    QCOMPARE(h.w().Action(Command::FileNew)->text(), QString::fromUtf8("新建(&N)"));
    QCOMPARE(h.w().Tree()->topLevelItem(0)->child(1)->text(0), QString::fromUtf8("功能设置"));
    QCOMPARE(h.w().Grid()->horizontalHeaderItem(0)->text(), QString::fromUtf8("接收频率"));
    // Captions used as titles lose their accelerators, bracketed ones whole.
    AboutDialog about(h.shell.language, &h.w());
    QCOMPARE(about.windowTitle(), QString::fromUtf8("关于 Tolvaro"));
    // Tool tips come from menu captions, so each must have its accelerator removed.
    for (QAction* action : h.w().findChildren<QToolBar*>().value(0)->actions())
      QVERIFY2(!action->toolTip().contains('&'), qPrintable(action->toolTip()));
  }

  // The language's font reaches the dialogs the window opens, and windows with
  // no parent at all, not only the main window; a switch replaces it.
  void languageFontReachesDialogs() {
    Harness h;
    const auto family = [](const QWidget& w) { return w.font().families().value(0); };
    // English comes second so the check also proves a switch replaces the earlier font instead of
    // keeping it.
    for (LanguageIndex index : {LanguageIndex::Chinese, LanguageIndex::English}) {
      h.shell.SetLanguage(index);
      h.w().ReloadLanguage();
      const QString wanted = QString::fromStdString(h.shell.language.Text(TextKey::FontFamily));
      // The expected point size comes from the language's own text, so each language is checked
      // against its own value.
      const int size = std::stoi(h.shell.language.Text(TextKey::FontSize));
      // Windows that are already open follow on the event loop.
      QTRY_COMPARE(family(h.w()), wanted);
      QCOMPARE(h.w().font().pointSize(), size);
      AboutDialog owned(h.shell.language, &h.w());
      QWidget orphan;
      // A dialog with the window as parent and a widget with no parent, both created after the
      // switch, get the font at once.
      for (const QWidget* w : std::initializer_list<const QWidget*>{&owned, &orphan}) {
        QCOMPARE(family(*w), wanted);
        QCOMPARE(w->font().pointSize(), size);
      }
    }
  }
};

// Creates the application object the widgets need and runs every slot of MainWindowTest.
QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
