// The channel grid edited in place on an offscreen display: F2 or typing
// opens a field over the cell, Enter stores it as one undo step and moves
// down, Escape and refused values leave the channel as it was, and a double
// click still opens the channel editor.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "core/channels.h"
#include "editors/channel_editor_dialog.h"
#include "editors/record_editors_qt.h"
#include "shell/main_window.h"
#include "support/channel_records.h"
#include "support/shell_fixture.h"

using namespace tolvaro;

namespace {

constexpr int kRow9 = 10;  // grid row of channel "9"
enum Column { kRx = 1, kName = 3, kPower = 7 };

struct Chooser : FileChooser {
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return std::nullopt; }
};

struct Harness : test::ShellFixture {
  Chooser chooser;
  std::unique_ptr<MainWindow> window;

  Harness() : ShellFixture(PromptAnswer::Ok) {
    state.band.SetDataBand(3);  // 136 - 174 MHz
    test::AddChannel(state, test::ChannelInUse(kRow9, "014550000"));
    window = std::make_unique<MainWindow>(state, shell, data, prompt, chooser);
    ConnectRecordEditors(*window, state, shell, prompt, chooser);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not shown");
    window->Grid()->setFocus();
  }
  ChannelGridWidget* Grid() { return window->Grid(); }
  const ChannelRecord& Channel9() {
    return state.channels.records[static_cast<std::size_t>(FindChannelIndex(state.channels, kRow9))];
  }
  // Puts the cursor on a cell (grid row and column) and presses F2 there.
  void EditWithF2(int row, int column) {
    Grid()->setCurrentCell(row - 1, column - 1);
    QTest::keyClick(Grid(), Qt::Key_F2);
  }
  template <typename W>
  W* OpenEditor() {
    return qobject_cast<W*>(QApplication::focusWidget());
  }
  QString Status() { return window->statusBar()->currentMessage(); }
  QString Cell(int row, int column) { return QString::fromStdString(Grid()->CellText(row, column)); }
};

}  // namespace

class GridCellEditingTest : public QObject {
  Q_OBJECT
 private slots:
  void f2TextAndEnterStoreOneUndoStepAndMoveDown() {
    Harness h;
    h.EditWithF2(kRow9, kName);
    auto* field = h.OpenEditor<QLineEdit>();
    QVERIFY(field);
    QTest::keyClicks(field, "RPT~");  // "~" is not a name character
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(h.Channel9().Name.View(), std::string_view("RPT    "));
    QCOMPARE(h.window->History().UndoSteps(), std::size_t{1});
    QCOMPARE(h.Cell(kRow9, kName), QStringLiteral("RPT"));
    QCOMPARE(h.Grid()->currentRow(), kRow9);  // the row below, 0-based
    QCOMPARE(h.Grid()->currentColumn(), kName - 1);
    QVERIFY(!h.OpenEditor<QLineEdit>());
    h.window->Undo();
    QCOMPARE(h.Channel9().Name, BlankChannel(kRow9).Name);
  }

  void typingOnACellStartsItsEditorWithTheKey() {
    Harness h;
    h.Grid()->setCurrentCell(kRow9 - 1, kRx - 1);
    QTest::keyClick(h.Grid(), '1');
    auto* field = h.OpenEditor<QLineEdit>();
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("1"));  // the key replaced the shown text
    QCoreApplication::processEvents();  // the field is entered: the typed key stays
    QTest::keyClicks(field, "47.5");
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(h.Channel9().RxFreq.View(), std::string_view("014750000"));
    QCOMPARE(h.window->History().UndoSteps(), std::size_t{1});
    // Typing on a cell that takes no edit (the signalling) does nothing.
    h.Grid()->setCurrentCell(kRow9 - 1, 9);
    QTest::keyClick(h.Grid(), 'D');
    QVERIFY(!h.OpenEditor<QLineEdit>() && !h.OpenEditor<QComboBox>());
    QCOMPARE(h.Grid()->currentRow(), kRow9 - 1);
  }

  void escapeLeavesTheChannelAsItWas() {
    Harness h;
    const ChannelList before = h.state.channels;
    h.EditWithF2(kRow9, kRx);
    auto* field = h.OpenEditor<QLineEdit>();
    QVERIFY(field);
    QTest::keyClicks(field, "150");
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(h.state.channels == before);
    QCOMPARE(h.window->History().UndoSteps(), std::size_t{0});
    QCOMPARE(h.Cell(kRow9, kRx), QStringLiteral("145.50000"));
    QVERIFY(!h.OpenEditor<QLineEdit>());
  }

  void aRefusedValueKeepsTheFieldOpenWithItsReason() {
    Harness h;
    const ChannelList before = h.state.channels;
    h.EditWithF2(kRow9, kRx);
    auto* field = h.OpenEditor<QLineEdit>();
    QVERIFY(field);
    QTest::keyClicks(field, "500");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(h.OpenEditor<QLineEdit>(), field);
    QCOMPARE(field->text(), QStringLiteral("500"));
    QCOMPARE(h.Status(), QStringLiteral("receive 500 MHz is outside the band 136-173.9975 MHz"));
    QVERIFY(h.state.channels == before);
    QCOMPARE(h.window->History().UndoSteps(), std::size_t{0});
    // Corrected, it is stored and the reason goes.
    field->selectAll();
    QTest::keyClicks(field, "146");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(h.Channel9().RxFreq.View(), std::string_view("014600000"));
    QVERIFY(h.Status().isEmpty());
  }

  void aListCellStoresThePickedItem() {
    Harness h;
    h.EditWithF2(kRow9, kPower);
    auto* list = h.OpenEditor<QComboBox>();
    QVERIFY(list);
    QCOMPARE(list->currentIndex(), 0);  // high
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(StoredValue(h.Channel9().TxPower), 1);
    QCOMPARE(h.window->History().UndoSteps(), std::size_t{1});
    QCOMPARE(h.Grid()->currentRow(), kRow9);
  }

  void leavingTheCellStoresIt() {
    Harness h;
    h.EditWithF2(kRow9, kName);
    auto* field = h.OpenEditor<QLineEdit>();
    QVERIFY(field);
    QTest::keyClicks(field, "AB");
    h.Grid()->setCurrentCell(0, 0);
    QCOMPARE(h.Channel9().Name.View(), std::string_view("AB     "));
    QCOMPARE(h.window->History().UndoSteps(), std::size_t{1});
  }

  void doubleClickStillOpensTheChannelEditor() {
    Harness h;
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
      auto* dialog = dynamic_cast<ChannelEditorDialog*>(QApplication::activeModalWidget());
      opened = dialog != nullptr;
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
    });
    QTableWidgetItem* cell = h.Grid()->item(kRow9 - 1, kName - 1);
    const QPoint centre = h.Grid()->visualItemRect(cell).center();
    // A double click as a mouse gives it: the first click, then the second.
    QTest::mouseClick(h.Grid()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(h.Grid()->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(opened);
    QVERIFY(!h.OpenEditor<QLineEdit>());
    QCOMPARE(h.window->History().UndoSteps(), std::size_t{0});
  }
};

QTEST_MAIN(GridCellEditingTest)
#include "grid_cell_editing_qtest.moc"
