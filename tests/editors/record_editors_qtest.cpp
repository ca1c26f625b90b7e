// The record editors on an offscreen display, opened from the main window as
// a user opens them: a field is changed, OK or Cancel pressed, and the record
// checked.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QAction>
#include <functional>

#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "core/value_tables.h"
#include "editors/comm_book_dialog.h"
#include "editors/record_editors_qt.h"
#include "editors/record_fields.h"
#include "shell/data_file_actions.h"
#include "shell/main_window.h"
#include "support/shell_fixture.h"
#include "testing/scripted_prompt.h"

using namespace tolvaro;

namespace {

struct Chooser : FileChooser {
  std::optional<std::string> answer;
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return answer; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return answer; }
};

struct Harness : test::ShellFixture {
  Chooser chooser;
  std::unique_ptr<MainWindow> window;

  explicit Harness(LanguageIndex language = LanguageIndex::English) : ShellFixture(PromptAnswer::Ok, language) {
    state.band.SetDataBand(3);  // 136 - 174 MHz
    window = std::make_unique<MainWindow>(state, shell, data, prompt, chooser);
    ConnectRecordEditors(*window, state, shell, prompt, chooser);
  }
  std::string Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)).toStdString(); }
};

// Runs `act` on the modal dialog once it is open (the caller then opens it).
void WhenDialogOpens(std::function<void(QDialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    act(*dialog);
    if (dialog->isVisible()) dialog->reject();  // never leave the test waiting
  });
}

template <typename W>
W* Child(QDialog& dialog, const char* name) {
  auto* w = dialog.findChild<W*>(QString::fromLatin1(name));
  if (!w) qFatal("no child %s", name);
  return w;
}

void Ok(QDialog& d) { Child<QPushButton>(d, "CommandOK")->click(); }
void Cancel(QDialog& d) { Child<QPushButton>(d, "CommandCancel")->click(); }

const ChannelRecord* Find(const AppState& state, int number) {
  const int i = FindChannelIndex(state.channels, number);
  return i < 0 ? nullptr : &state.channels.records[static_cast<std::size_t>(i)];
}

// Channel `number` made as a user makes one: the grid opens the channel
// editor on its row, a receive frequency is typed and OK taken. Its record in
// the list, or null when the editor stored none.
ChannelRecord* MakeChannelInEditor(Harness& h, int number) {
  WhenDialogOpens([](QDialog& d) {
    QTest::keyClicks(Child<QLineEdit>(d, "TextRx"), "145.5");
    Ok(d);
  });
  h.window->OpenChannelEditor(number, 1);
  const int index = FindChannelIndex(h.state.channels, number);
  return index < 0 ? nullptr : &h.state.channels.records[static_cast<std::size_t>(index)];
}

void ClickTreeNode(Harness& h, const char* key) {
  QTreeWidgetItem* root = h.window->Tree()->topLevelItem(0);
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->data(0, Qt::UserRole).toString() == QLatin1String(key)) {
      emit h.window->Tree()->itemClicked(root->child(i), 0);
      return;
    }
  qFatal("no tree node %s", key);
}

}  // namespace

class RecordEditorsTest : public QObject {
  Q_OBJECT
 private slots:
  // Open a data file, edit row 10 from the grid, save, open again.
  void channelEditorEditsTheGridRowAndSurvivesSaveAndOpen() {
    Harness h;
    const std::string file = h.Path("radio.dat");
    QVERIFY(h.data.Save(h.state, file, h.prompt));
    QVERIFY(h.data.Open(h.state, file, h.prompt));
    h.window->ShowListByData();

    WhenDialogOpens([](QDialog& d) {
      QCOMPARE(d.objectName(), QString("FrmCHEdit"));
      QVERIFY(!Child<QComboBox>(d, "ComboStep")->isEnabled());  // empty row
      QTest::keyClicks(Child<QLineEdit>(d, "TextRx"), "145.5x00");  // the letter is refused
      QCOMPARE(Child<QLineEdit>(d, "TextRx")->text(), QString("145.500"));
      QVERIFY(Child<QComboBox>(d, "ComboStep")->isEnabled());
      QTest::keyClicks(Child<QLineEdit>(d, "TextTx"), "145.000");
      QTest::keyClicks(Child<QLineEdit>(d, "TextName0"), "A");
      QTest::keyClicks(Child<QLineEdit>(d, "TextName1"), "B");
      Ok(d);
    });
    h.window->OpenChannelEditor(10, 1);  // the grid's double click on row 10
    QCOMPARE(h.window->Grid()->item(9, 0)->text(), QString("145.50000"));
    QCOMPARE(h.window->Grid()->item(9, 2)->text(), QString("AB"));
    QVERIFY(h.data.IsModified(h.state));  // the title and the close question see it
    QVERIFY(h.data.Save(h.state, file, h.prompt));

    Harness reopened;
    QVERIFY(reopened.data.Open(reopened.state, file, reopened.prompt));
    const ChannelRecord* r = Find(reopened.state, 10);
    QVERIFY(r);
    QCOMPARE(int(r->OffsetDirection), 1);
    QCOMPARE(QString::fromStdString(r->TxOffset.Raw()), QString("000050000"));
    QCOMPARE(QString::fromStdString(r->Name.Raw()), QString("AB     "));
  }

  // A name byte from 0x80 up shows as its character in the grid and the
  // editor, and OK without a change leaves the byte as it was.
  void channelNameBytesFromEightyUpAreShownAndKept() {
    Harness h;
    ChannelRecord* channel = MakeChannelInEditor(h, 10);
    QVERIFY(channel);
    channel->Name = FixedText<7>::From("Caf\xE9");
    h.window->ShowListByData();
    QCOMPARE(h.window->Grid()->item(9, 2)->text(), QStringLiteral(u"Caf\u00e9"));

    WhenDialogOpens([](QDialog& d) {
      QCOMPARE(Child<QLineEdit>(d, "TextName3")->text(), QStringLiteral(u"\u00e9"));
      Ok(d);
    });
    h.window->OpenChannelEditor(10, 1);
    QCOMPARE(Find(h.state, 10)->Name.Raw(), std::string("Caf\xE9   "));
    QCOMPARE(h.window->Grid()->item(9, 2)->text(), QStringLiteral(u"Caf\u00e9"));
  }

  void channelEditorCancelChangesNothingAndEditMenuUsesTheCurrentCell() {
    Harness h;
    const ChannelList before = h.state.channels;
    WhenDialogOpens([](QDialog& d) {
      QTest::keyClicks(Child<QLineEdit>(d, "TextRx"), "150");
      Cancel(d);
    });
    h.window->Grid()->setCurrentCell(4, 2);
    h.window->Run(Command::EditChannel);
    QCOMPARE(h.shell.selectedRow, 5);
    QVERIFY(h.state.channels == before);

    // Enter in the grid opens the editor on the current row, too.
    int openedRow = 0;
    WhenDialogOpens([&openedRow, &h](QDialog& d) {
      openedRow = h.shell.selectedRow;
      Cancel(d);
    });
    h.window->Grid()->setCurrentCell(6, 1);
    QTest::keyClick(h.window->Grid(), Qt::Key_Return);
    QCOMPARE(openedRow, 7);
  }

  // Picking the item a list already shows (Enter on it in the open list)
  // runs no reaction: the receive tone stays, Dual watch stays on.
  void rePickingTheShownItemChangesNothing() {
    Harness h;
    ChannelRecord* made = MakeChannelInEditor(h, 10);
    QVERIFY(made);
    ChannelRecord& channel = *made;
    channel.RxToneMode = ToneMode::Ctcss;
    const ComboList tones = CtcssToneList();
    channel.RxCtcssIndex = static_cast<std::uint16_t>(std::find(tones.begin(), tones.end(), "97.4") - tones.begin());
    const ChannelRecord before = channel;
    WhenDialogOpens([](QDialog& d) {
      auto* type = Child<QComboBox>(d, "ComboRxToneType");
      QCOMPARE(type->currentText(), QString("CTCSS"));
      emit type->activated(type->currentIndex());
      QCOMPARE(Child<QComboBox>(d, "ComboRxCtcss")->currentText(), QString("97.4"));
      Ok(d);
    });
    h.window->OpenChannelEditor(10, 1);
    QVERIFY(*Find(h.state, 10) == before);

    SetField(h.state.config.Options->Option1702, 0);  // display mode "Frequency"
    SetField(h.state.config.Options->Option1703, 1);  // Dual watch "On"
    const OptionSettings options = h.state.config.Options;
    WhenDialogOpens([](QDialog& d) {
      auto* mode = Child<QComboBox>(d, "Combo1_0");
      emit mode->activated(mode->currentIndex());
      QCOMPARE(Child<QComboBox>(d, "Combo1_1")->currentIndex(), 1);
      // A real change still runs its rule.
      QTest::keyClick(mode, Qt::Key_Down);
      QCOMPARE(mode->currentIndex(), 1);
      QVERIFY(!Child<QComboBox>(d, "Combo1_1")->isEnabled());
      Cancel(d);
    });
    h.window->Action(Command::ViewSetMode)->trigger();
    QVERIFY(h.state.config.Options == options);
    WhenDialogOpens([](QDialog& d) {
      auto* mode = Child<QComboBox>(d, "Combo1_0");
      emit mode->activated(mode->currentIndex());
      Ok(d);
    });
    h.window->Action(Command::ViewSetMode)->trigger();
    QVERIFY(h.state.config.Options == options);
  }

  void optionEditorOpensFromMenuAndTreeAndStoresOnOk() {
    Harness h;
    WhenDialogOpens([](QDialog& d) {
      QCOMPARE(d.objectName(), QString("FrmOption"));
      auto* mode = Child<QComboBox>(d, "Combo1_0");
      mode->setCurrentIndex(1);
      emit mode->activated(1);
      QVERIFY(!Child<QComboBox>(d, "Combo1_1")->isEnabled());
      QVERIFY(!Child<QComboBox>(d, "Combo1_18")->isHidden());
      Child<QLineEdit>(d, "Text1_0")->selectAll();  // as entering the box does
      QTest::keyClicks(Child<QLineEdit>(d, "Text1_0"), "Z");
      Ok(d);
    });
    h.window->Action(Command::ViewSetMode)->trigger();
    QCOMPARE(int(h.state.config.Options->Option1702), 1);
    QCOMPARE(int(h.state.config.Options->Option1703), 1);
    QCOMPARE(QString::fromStdString(h.state.config.Options->PowerOnMessage.Raw()), QString("Zelcome"));

    const OptionSettings before = h.state.config.Options;
    WhenDialogOpens([](QDialog& d) {
      auto* mode = Child<QComboBox>(d, "Combo1_0");
      mode->setCurrentIndex(2);
      emit mode->activated(2);
      Cancel(d);
    });
    ClickTreeNode(h, "N4");
    QVERIFY(h.state.config.Options == before);
  }

  void scanEditorStoresOnOkAndKeepsOnlyItsNormalisationsOnCancel() {
    Harness h;
    h.state.config.Scan->ScanEntryTone = 3;  // normalised on opening, even when cancelled
    WhenDialogOpens([](QDialog& d) {
      QCOMPARE(d.objectName(), QString("FrmScan"));
      QVERIFY(!Child<QComboBox>(d, "Combo1_7")->isEnabled());  // scan off
      auto* mode = Child<QComboBox>(d, "Combo1_0");
      mode->setCurrentIndex(1);
      emit mode->activated(1);
      QVERIFY(Child<QComboBox>(d, "Combo1_7")->isEnabled());
      Cancel(d);
    });
    h.window->Action(Command::ViewScan)->trigger();
    QCOMPARE(h.state.config.Scan->ScanMode, ScanModeSetting::Off);
    QCOMPARE(int(h.state.config.Scan->ScanEntryTone), 0);

    WhenDialogOpens([](QDialog& d) {
      auto* mode = Child<QComboBox>(d, "Combo1_0");
      mode->setCurrentIndex(1);
      emit mode->activated(1);
      Child<QCheckBox>(d, "Check1")->setChecked(true);
      Ok(d);
    });
    ClickTreeNode(h, "N10");
    QCOMPARE(h.state.config.Scan->ScanMode, ScanModeSetting::On);
    QCOMPARE(int(h.state.config.Scan->ScanEntryTone), 1);
  }

  void alertEditorStoresOnOkOnly() {
    Harness h;
    const AlertSettings before = h.state.config.Alert;
    WhenDialogOpens([](QDialog& d) {
      QCOMPARE(d.objectName(), QString("FrmAlert"));
      auto* mode = Child<QComboBox>(d, "Combo1_0");
      mode->setCurrentIndex(2);
      emit mode->activated(2);
      QVERIFY(!Child<QComboBox>(d, "Combo1_3")->isEnabled());
      Cancel(d);
    });
    ClickTreeNode(h, "N11");
    QVERIFY(h.state.config.Alert == before);

    WhenDialogOpens([](QDialog& d) {
      auto* mode = Child<QComboBox>(d, "Combo1_0");
      mode->setCurrentIndex(2);
      emit mode->activated(2);
      Child<QCheckBox>(d, "Check1")->setChecked(true);
      QVERIFY(Child<QComboBox>(d, "Combo2_1")->isEnabled());
      Ok(d);
    });
    h.window->Action(Command::ViewAlert)->trigger();
    QCOMPARE(int(h.state.config.Alert->AlarmMode), 2);
    QCOMPARE(h.state.config.Alert->LoneWorker, ByteCheckFlag(true));
    QCOMPARE(int(h.state.config.Alert->AlarmTime), 0);  // shown as "1", not picked: kept
  }

  void commBookEditsACellInPlaceAndSortsOnClose() {
    Harness h;
    WhenDialogOpens([](QDialog& d) {
      QCOMPARE(d.objectName(), QString("FrmCommuBook"));
      auto* grid = Child<GridTableView>(d, "MSFlexGrid1");
      auto* dialog = dynamic_cast<CommBookDialog*>(&d);
      QVERIFY(dialog);
      grid->setCurrentCell(1, 1);
      QLineEdit* box = Child<QLineEdit>(d, "Text1");
      QCOMPARE(dialog->EditBox(), box);
      QVERIFY(box->isVisible());
      QTest::keyClicks(box, "4x2");  // the letter is refused
      grid->setCurrentCell(1, 2);  // commits the call ID, opens the name
      QCOMPARE(grid->item(1, 1)->text(), QString("42"));
      box = Child<QLineEdit>(d, "Text1");
      box->insert("ab");
      emit box->textEdited(box->text());
      grid->setCurrentCell(0, 0);
      QVERIFY(dialog->EditBox() == nullptr);
      QCOMPARE(grid->item(1, 2)->text(), QString("AB"));
      // Scrolling keeps the box over its cell; moving on commits it.
      grid->setCurrentCell(2, 2);
      box = Child<QLineEdit>(d, "Text1");
      QTest::keyClicks(box, "cd");
      grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
      QCOMPARE(dialog->EditBox(), box);
      grid->setCurrentCell(127, 0);
      QCOMPARE(grid->item(2, 2)->text(), QString("CD"));
      Ok(d);
    });
    ClickTreeNode(h, "N8");
    // Sorted on close: the only entry with a call ID comes first.
    QCOMPARE(QString::fromStdString(h.state.config.Book[0].CallId.Text()), QString("42"));
    QCOMPARE(QString::fromStdString(h.state.config.Book[0].Name.Text()), QString("AB"));
    QCOMPARE(QString::fromStdString(h.state.config.Book[2].Name.Text()), QString("CD"));

    const CommBook before = h.state.config.Book;
    WhenDialogOpens([](QDialog& d) {
      auto* grid = Child<GridTableView>(d, "MSFlexGrid1");
      grid->setCurrentCell(5, 1);
      QTest::keyClicks(Child<QLineEdit>(d, "Text1"), "7");
      Cancel(d);
    });
    h.window->Action(Command::CommBook)->trigger();
    QVERIFY(h.state.config.Book == before);
  }

  // The program's one call also gives the grid its spreadsheet paste and the
  // File menu its CSV export, both by the channel editor's rules.
  void channelTransferComesWithTheEditors() {
    Harness h;
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    auto* grid = h.window->Grid();
    grid->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("150.000\t\tPASTED\r\n"));
    grid->setCurrentCell(4, 0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(grid->CellText(5, 3)), QString("PASTED"));
    QCOMPARE(h.window->UndoAction()->text(), QString("&Undo Paste"));

    h.chooser.answer = h.Path("channels.csv");
    h.window->findChild<QAction*>(QStringLiteral("mnuFileExportChannels"))->trigger();
    QFile file(QString::fromStdString(*h.chooser.answer));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromLatin1(file.readAll()).contains(QStringLiteral(",PASTED,150.000000,")));
  }

  // Every editor opens from its tree node in Chinese with a title, every
  // shown label and check box captioned and every shown list filled.
  void editorsOpenInChineseWithEveryLabelFilled() {
    Harness h(LanguageIndex::Chinese);
    h.state.features = {true, true, true, false};
    h.window->LoadShowTree();
    ChannelRecord memory = BlankChannel(4);
    memory.InUse = ChannelUse::Defined;
    h.state.channels.records[static_cast<std::size_t>(h.state.channels.count++)] = memory;
    for (const char* node : {"N4", "N10", "N11", "N8"}) {
      WhenDialogOpens([node](QDialog& d) {
        QVERIFY2(!d.windowTitle().isEmpty(), node);
        for (auto* label : d.findChildren<QLabel*>())
          if (label->isVisible()) QVERIFY2(!label->text().isEmpty(), qPrintable(d.objectName()));
        for (auto* box : d.findChildren<QCheckBox*>())
          if (box->isVisible()) QVERIFY2(!box->text().isEmpty(), qPrintable(box->objectName()));
        for (auto* list : d.findChildren<QComboBox*>())
          for (int i = 0; list->isVisible() && i < list->count(); ++i)
            QVERIFY2(!list->itemText(i).isEmpty(), qPrintable(list->objectName()));
        Cancel(d);
      });
      ClickTreeNode(h, node);
    }
    WhenDialogOpens([](QDialog& d) {
      QCOMPARE(d.windowTitle(), QString::fromUtf8("信道"));
      for (auto* label : d.findChildren<QLabel*>())
        if (label->isVisible()) QVERIFY(!label->text().isEmpty());
      Cancel(d);
    });
    h.window->OpenChannelEditor(1, 1);
  }
};

QTEST_MAIN(RecordEditorsTest)
#include "record_editors_qtest.moc"
