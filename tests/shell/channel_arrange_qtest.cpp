// Arranging the channel rows and finding a channel in the main window, on an
// offscreen display: each command by its key is one undo step named after it,
// the selection follows the rows, the settings naming a channel follow it,
// refusals are told and change nothing, and Ctrl+F / F3 find the next row
// showing a name or frequency.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "files/snapshot.h"
#include "shell/channel_arrange_qt.h"
#include "shell/main_window.h"
#include "support/channel_records.h"
#include "support/shell_fixture.h"
#include "support/user_folders.h"

using namespace tolvaro;

namespace {

struct NoFiles : FileChooser {
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return std::nullopt; }
};

ChannelRecord Named(int number, std::string_view rx, std::string_view name) {
  ChannelRecord r = test::ChannelInUse(number, rx);
  r.Name = FixedText<7>::WithNul(name);
  return r;
}

struct Harness : test::ShellFixture {
  NoFiles chooser;
  std::unique_ptr<MainWindow> window;

  explicit Harness(LanguageIndex language = LanguageIndex::English) : ShellFixture(PromptAnswer::Ok, language) {
    // Rows 1, 2, 3 and 5 (the grid's "0", "1", "2", "4").
    test::AddChannel(state, Named(1, "043800000", "Kilo"));
    test::AddChannel(state, Named(2, "043810000", "alpha"));
    test::AddChannel(state, Named(3, "014552500", "Mike"));
    test::AddChannel(state, Named(5, "043820000", "Bravo"));
    state.config.Scan->PriorityChannel1 = 2;
    state.config.Alert->AlarmChannel = 3;
    state.config.Options->OptionChannel = 4;  // slot 4: Number 5
    TakeSnapshot(state);
    window = std::make_unique<MainWindow>(state, shell, data, prompt, chooser);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Grid()->setFocus();
  }
  ChannelGridWidget* Grid() { return window->Grid(); }
  ChannelArrangeCommands* Commands() { return window->findChild<ChannelArrangeCommands*>(); }
  QString Cell(int row, int column) { return QString::fromStdString(Grid()->CellText(row, column)); }
  QString Names(int first, int last) {
    QStringList names;
    for (int row = first; row <= last; ++row) names << Cell(row, 3);
    return names.join(',');
  }
  void SelectRows(int first, int last) {
    Grid()->SetCurrentCellAlone(first, 0);  // as a click on the cell would
    for (int row = first; row < last; ++row) QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Grid(), key, modifiers);
  }
  QString UndoText() { return window->UndoAction()->text(); }
  QString Status() { return window->statusBar()->currentMessage(); }
};

}  // namespace

class ChannelArrangeTest : public QObject {
  Q_OBJECT
  test::OwnUserFolders userFolders_;

 private slots:
  void initTestCase() { QVERIFY(userFolders_.IsValid()); }

  // A click on a row label selects that row, Shift+click extends it; the
  // commands then act on those rows.
  void rowLabelsSelectTheRowsTheCommandsMove() {
    Harness h;
    QHeaderView* labels = h.Grid()->verticalHeader();
    const auto labelCentre = [&](int row) {
      return QPoint(labels->width() / 2, labels->sectionViewportPosition(row - 1) + labels->sectionSize(row - 1) / 2);
    };
    QTest::mouseClick(labels->viewport(), Qt::LeftButton, Qt::NoModifier, labelCentre(2));
    QCOMPARE(h.Grid()->SelectedRows(), (std::pair<int, int>{2, 2}));
    QTest::mouseClick(labels->viewport(), Qt::LeftButton, Qt::ShiftModifier, labelCentre(3));
    QCOMPARE(h.Grid()->SelectedRows(), (std::pair<int, int>{2, 3}));
    h.window->findChild<QAction*>("mnuEditMoveDown")->trigger();
    QCOMPARE(h.Names(1, 5), QString("Kilo,,alpha,Mike,Bravo"));
    QCOMPARE(h.Grid()->SelectedRows(), (std::pair<int, int>{3, 4}));
  }

  // Every command by its key or item: the rows, the selection, the settings
  // that name a channel, and one undo step each; undoing them all gives the
  // saved records back.
  void eachCommandIsOneStepAndTheReferencesFollow() {
    Harness h;
    const AppState saved = h.state;
    const auto steps = [&] { return h.window->History().UndoSteps(); };
    const auto selected = [&] { return h.Grid()->SelectedRows(); };

    h.SelectRows(2, 3);
    h.Key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(h.Names(1, 5), QString("alpha,Mike,Kilo,,Bravo"));
    QCOMPARE(selected(), (std::pair<int, int>{1, 2}));
    QCOMPARE(h.state.config.Scan->PriorityChannel1, std::uint8_t{1});
    QCOMPARE(h.state.config.Alert->AlarmChannel, std::uint8_t{2});
    QCOMPARE(steps(), std::size_t{1});
    QCOMPARE(h.UndoText(), QString("&Undo Move up"));

    h.Key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(h.Names(1, 5), QString("Kilo,alpha,Mike,,Bravo"));
    QCOMPARE(selected(), (std::pair<int, int>{2, 3}));
    QCOMPARE(h.UndoText(), QString("&Undo Move down"));

    h.SelectRows(1, 2);
    h.Key(Qt::Key_Insert);
    QCOMPARE(h.Names(1, 7), QString(",,Kilo,alpha,Mike,,Bravo"));
    QCOMPARE(selected(), (std::pair<int, int>{1, 2}));
    QCOMPARE(h.state.config.Options->OptionChannel, std::int16_t{6});
    QCOMPARE(h.state.config.Scan->PriorityChannel1, std::uint8_t{4});
    QCOMPARE(h.UndoText(), QString("&Undo Insert empty row"));

    h.SelectRows(1, 3);
    h.Key(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(h.Names(1, 5), QString("alpha,Mike,,Bravo,"));
    QCOMPARE(selected(), (std::pair<int, int>{1, 1}));
    QCOMPARE(h.state.config.Options->OptionChannel, std::int16_t{3});
    QCOMPARE(h.UndoText(), QString("&Undo Delete rows"));

    // A sort with one row selected sorts every channel row.
    h.window->findChild<QAction*>("mnuEditSortFrequency")->trigger();
    QCOMPARE(h.Names(1, 5), QString("Mike,alpha,,Bravo,"));
    QCOMPARE(h.Cell(1, 1), QString("145.52500"));
    QCOMPARE(selected(), (std::pair<int, int>{1, 1}));
    QCOMPARE(h.UndoText(), QString("&Undo Sort by frequency"));
    h.window->findChild<QAction*>("mnuEditSortName")->trigger();
    QCOMPARE(h.Names(1, 5), QString("alpha,Bravo,,Mike,"));
    QCOMPARE(h.state.config.Alert->AlarmChannel, std::uint8_t{4});  // Mike
    QCOMPARE(h.UndoText(), QString("&Undo Sort by name"));
    QCOMPARE(steps(), std::size_t{6});

    for (int i = 0; i < 6; ++i) h.window->UndoAction()->trigger();
    QCOMPARE(h.Names(1, 5), QString("Kilo,alpha,Mike,,Bravo"));
    QVERIFY(h.state.channels == saved.channels);
    QVERIFY(h.state.config == saved.config);
    QVERIFY(!IsDataModified(h.state));
  }

  // Refusals change nothing and make no step: the rows PA, PB and VFO and a
  // channel in the way of an insert are told in a message, a move past the
  // top in the status bar. Keys typed into a cell's editor move no rows. A
  // sort of rows already in order makes no step.
  void refusalsAreToldAndChangeNothing() {
    Harness h;
    const AppState saved = h.state;
    h.SelectRows(203, 203);
    h.Key(Qt::Key_Insert);
    QCOMPARE(h.prompt.Texts().size(), std::size_t{1});
    QVERIFY(h.prompt.Texts().back().find("PA, PB and VFO") != std::string::npos);
    QVERIFY(h.state.channels == saved.channels && h.state.config == saved.config);

    test::AddChannel(h.state, Named(200, "043900000", "Last"));
    TakeSnapshot(h.state);
    const AppState withLast = h.state;
    h.SelectRows(10, 10);
    h.Key(Qt::Key_Insert);
    QCOMPARE(h.prompt.Texts().size(), std::size_t{2});
    QVERIFY(h.prompt.Texts().back().find("channel 199 would be pushed") != std::string::npos);

    h.SelectRows(1, 2);
    h.Key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(h.Status(), QString("The rows are already at the top."));
    QCOMPARE(h.prompt.Texts().size(), std::size_t{2});

    // While a cell is edited in place its editor has the keys.
    {
      QLineEdit editor(h.Grid()->viewport());
      editor.show();
      editor.setFocus();
      QTest::keyClick(&editor, Qt::Key_Insert);
      QTest::keyClick(&editor, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QVERIFY(h.state.channels == withLast.channels);

    h.SelectRows(4, 5);  // an empty row, then Bravo: in order by name
    h.window->findChild<QAction*>("mnuEditSortName")->trigger();
    QVERIFY(h.state.channels == withLast.channels && h.state.config == withLast.config);
    QCOMPARE(h.window->History().UndoSteps(), std::size_t{0});
    QCOMPARE(h.Grid()->SelectedRows(), (std::pair<int, int>{4, 5}));
  }

  // Ctrl+F asks for a text and selects the next row whose name or displayed
  // frequencies hold it (letters in either case); F3 finds the next one,
  // going round past the last row; a text no row shows is told in the
  // status bar and leaves the selection.
  void findSelectsTheNextMatchingRow() {
    Harness h;
    std::vector<std::string> shownLast;
    std::optional<std::string> answer = "438.1";
    h.Commands()->askFindText = [&](const std::string& last) {
      shownLast.push_back(last);
      return answer;
    };
    h.Grid()->setCurrentCell(0, 2);
    h.Key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(h.Grid()->CurrentGridRow(), 2);
    QCOMPARE(h.Grid()->currentColumn(), 2);

    answer = "O";  // Kilo and Bravo, by name only
    h.Key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(h.Grid()->CurrentGridRow(), 5);
    h.Key(Qt::Key_F3);
    QCOMPARE(h.Grid()->CurrentGridRow(), 1);  // round past the last row
    h.Key(Qt::Key_F3);
    QCOMPARE(h.Grid()->CurrentGridRow(), 5);
    QCOMPARE(shownLast, (std::vector<std::string>{"", "438.1"}));

    answer = "146.";  // Mike's transmit frequency once it has an offset
    h.Key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(h.Status(), QString("\"146.\" was not found."));
    QCOMPARE(h.Grid()->CurrentGridRow(), 5);
    ChannelRecord& mike = h.state.channels.records[static_cast<std::size_t>(FindChannelIndex(h.state.channels, 3))];
    mike.TxOffset = FixedText<9>::From("000060000");
    mike.OffsetDirection = OffsetSign::Plus;
    h.window->ShowListByData();
    h.Key(Qt::Key_F3);
    QCOMPARE(h.Grid()->CurrentGridRow(), 3);
    QVERIFY(h.Status().isEmpty());

    answer = std::nullopt;  // Cancel keeps the text for F3
    h.Key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(h.Grid()->CurrentGridRow(), 3);
    QCOMPARE(h.window->History().UndoSteps(), std::size_t{0});
  }

  // The real question: a line dialog titled "Find" that shows the last text.
  void findAsksInALineDialog() {
    Harness h;
    QString title, shown;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      title = dialog->windowTitle();
      shown = dialog->textValue();
      dialog->setTextValue("mike");
      dialog->accept();
    });
    h.Key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(title, QString("Find"));
    QCOMPARE(shown, QString());
    QCOMPARE(h.Grid()->CurrentGridRow(), 3);
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      shown = dialog->textValue();
      dialog->reject();
    });
    h.Key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(shown, QString("mike"));
  }

  // The items and the step names speak Chinese too.
  void chineseCaptions() {
    Harness h(LanguageIndex::Chinese);
    auto* edit = h.window->menuBar()->findChild<QMenu*>("mnuEdit");
    emit edit->aboutToShow();
    QCOMPARE(h.window->findChild<QAction*>("mnuEditMoveUp")->text(), QString("上移(&P)"));
    QCOMPARE(h.window->findChild<QAction*>("mnuEditFind")->shortcut(), QKeySequence(QKeySequence::Find));
    h.SelectRows(2, 2);
    h.Key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(h.UndoText(), QString("撤销 下移(&U)"));
  }
};

QTEST_MAIN(ChannelArrangeTest)
#include "channel_arrange_qtest.moc"
