// The check of the configuration in the window, offscreen: the Problems pane
// lists the problems, follows every change, jumps to a channel's grid cell or
// opens a section's editor, and marks the grid rows; the window before
// Program > Write lists errors and warnings with Cancel as the default, and
// the write goes on only after "Write anyway". Both languages.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "shell/main_window.h"
#include "shell/main_window_link_qt.h"
#include "shell/problems_pane_qt.h"
#include "shell/write_check_dialog.h"
#include "support/channel_records.h"
#include "support/shell_fixture.h"
#include "support/user_folders.h"
#include "testing/scripted_prompt.h"
#include "text/language_keys.h"

using namespace tolvaro;

namespace {

struct Chooser : FileChooser {
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return std::nullopt; }
};

struct Harness : test::ShellFixture {
  Chooser chooser;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<RadioLink> link;
  ProblemsPane* pane = nullptr;

  explicit Harness(LanguageIndex language = LanguageIndex::English) : ShellFixture(PromptAnswer::Ok, language) {
    shell.settings.link.comPort = std::string(kVirtualRadioPort);
    window = std::make_unique<MainWindow>(state, shell, data, prompt, chooser);
    link = ConnectRadioLink(*window, state, shell, prompt);
    link->SetVirtualRadioReplyDelay(0);
    pane = ConnectProblemsPane(*window, state, shell);
  }
  // The pane's rows as "item|field|text".
  QStringList Rows() const {
    QStringList rows;
    QTreeWidget* list = pane->List();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = list->topLevelItem(i);
      rows << row->text(2) + "|" + row->text(3) + "|" + row->text(4);
    }
    return rows;
  }
  // The first row whose `column` shows `text`.
  QTreeWidgetItem* RowWith(int column, const QString& text) const {
    QTreeWidget* list = pane->List();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->text(column) == text) return list->topLevelItem(i);
    return nullptr;
  }
  QString RowTip(int row) const { return window->Grid()->verticalHeaderItem(row - 1)->toolTip(); }
};

// Runs `step` once on the next modal window of type T; counts the windows.
template <typename T>
void OnNextModal(std::function<void(T*)> step, int* shown = nullptr) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, step, shown] {
    if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget()); modal && modal->isVisible()) {
      timer->stop();
      timer->deleteLater();
      if (shown != nullptr) ++*shown;
      step(modal);
    }
  });
  timer->start(20);
}

// With PROBLEMS_SCREENSHOT_DIR set (a run under Xvfb to look at the windows),
// saves a picture of the window there.
void SaveShot(QWidget* widget, const char* name) {
  const QByteArray folder = qgetenv("PROBLEMS_SCREENSHOT_DIR");
  if (!folder.isEmpty()) widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

}  // namespace

class ProblemsPaneTest : public QObject {
  Q_OBJECT
  test::OwnUserFolders userFolders_;

 private slots:
  void initTestCase() { QVERIFY(userFolders_.IsValid()); }

  // A channel outside the band: listed, its grid row marked; Enter on it
  // makes its cell current; after the fix the pane and the mark are gone.
  void paneFollowsEditsAndJumpsToTheGridCell() {
    Harness h;
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    QCOMPARE(h.pane->Problems().size(), std::size_t{0});
    QCOMPARE(h.pane->List()->topLevelItem(0)->text(0), QStringLiteral("No problems found."));

    h.window->RunAsStep(StepName(TextKey::MenuChannel), [&] { test::AddChannel(h.state, test::ChannelInUse(1, "014500000")); });
    h.window->ReShowGrid(1);
    QTRY_COMPARE(h.Rows(), QStringList{"CH 0|RX frequency|145.00000 MHz lies outside the band (400.00000 to "
                                       "489.99500 MHz)."});
    QVERIFY(h.RowTip(1).contains("outside the band"));
    QVERIFY(h.pane->windowTitle().contains("warnings: 1"));

    QTreeWidgetItem* row = h.RowWith(2, "CH 0");
    QVERIFY(row != nullptr);
    h.pane->List()->setCurrentItem(row);
    h.pane->List()->setFocus();
    QTest::keyClick(h.pane->List(), Qt::Key_Return);
    QCOMPARE(h.window->Grid()->CurrentGridRow(), 1);
    QCOMPARE(h.window->Grid()->currentColumn(), 0);

    h.window->RunAsStep(StepName(TextKey::MenuChannel), [&] {
      h.state.channels.records[static_cast<std::size_t>(FindChannelIndex(h.state.channels, 1))].RxFreq =
          FixedText<9>::From("043000000");
    });
    QTRY_COMPARE(h.pane->Problems().size(), std::size_t{0});
    QVERIFY(h.RowTip(1).isEmpty());
    // Undo brings the problem back.
    h.window->Undo();
    QTRY_COMPARE(h.pane->Problems().size(), std::size_t{1});
  }

  // A problem of another section opens that section's editor.
  void aSettingsProblemOpensItsEditor() {
    Harness h;
    int opened = 0;
    h.window->SetCommandHandler(Command::ViewSetMode, [&] { ++opened; });
    h.window->RunAsStep(StepName(TextKey::MenuOptions), [&] { h.state.config.Options->OptionChannel = 150; });
    QTRY_VERIFY(h.RowWith(3, "Power-on channel") != nullptr);
    QTreeWidgetItem* row = h.RowWith(3, "Power-on channel");
    QCOMPARE(row->text(4), QStringLiteral("Channel 150 does not exist."));
    emit h.pane->List()->itemActivated(row, 0);
    QCOMPARE(opened, 1);
  }

  // In Chinese: the View menu item, the pane's title and its texts.
  void paneSpeaksChinese() {
    Harness h(LanguageIndex::Chinese);
    auto* item = h.window->findChild<QAction*>(QStringLiteral("MnuViewProblems"));
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("问题(&P)"));
    QVERIFY(item->isCheckable());
    h.window->RunAsStep(StepName(TextKey::MenuOptions), [&] { h.state.config.Options->OptionChannel = 150; });
    QTRY_VERIFY(h.RowWith(4, QStringLiteral("信道 150 不存在。")) != nullptr);
    QVERIFY(h.pane->windowTitle().startsWith(QStringLiteral("问题")));
    QCOMPARE(h.RowWith(4, QStringLiteral("信道 150 不存在。"))->text(0), QStringLiteral("警告"));
    // The language switch follows at once.
    h.shell.SetLanguage(LanguageIndex::English);
    h.window->ReloadLanguage();
    QTRY_VERIFY(h.RowWith(4, "Channel 150 does not exist.") != nullptr);
    QCOMPARE(h.RowWith(4, "Channel 150 does not exist.")->text(0), QStringLiteral("warning"));
  }

  // Program > Write with a warning: the window lists it with Cancel as the
  // default and nothing is written; "Write anyway" writes. Notes only show
  // on request, and without errors or warnings no window comes.
  void writeShowsProblemsFirst() {
    Harness h;
    h.window->RunAsStep(StepName(TextKey::MenuOptions), [&] {
      h.state.config.Options->OptionChannel = 150;
      h.state.config.Scan->PriorityChannel1 = 1;  // a note: kept while scan is off
    });
    int shown = 0;
    OnNextModal<WriteCheckDialog>(
        [](WriteCheckDialog* dialog) {
          auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CancelWrite"));
          QVERIFY(cancel != nullptr && cancel->isDefault());
          auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("WriteCheckList"));
          QCOMPARE(list->topLevelItemCount(), 2);
          QVERIFY(!list->topLevelItem(0)->isHidden());  // the warning
          QVERIFY(list->topLevelItem(1)->isHidden());   // the note
          auto* notes = dialog->findChild<QCheckBox*>(QStringLiteral("ShowNotes"));
          QVERIFY(notes->isVisibleTo(dialog));
          SaveShot(dialog, "write_check_en.png");
          notes->setChecked(true);
          QVERIFY(!list->topLevelItem(1)->isHidden());
          QTest::keyClick(dialog, Qt::Key_Return);  // the default button: Cancel
        },
        &shown);
    h.prompt.Clear();
    h.window->Action(Command::ProWrite)->trigger();
    QCOMPARE(shown, 1);
    QVERIFY(!h.link->Busy());
    QVERIFY(h.prompt.Texts().empty());

    OnNextModal<WriteCheckDialog>(
        [](WriteCheckDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("WriteAnyway"))->click(); }, &shown);
    h.window->Action(Command::ProWrite)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!h.link->Busy(), 60000);
    QCOMPARE(shown, 2);
    QVERIFY(!h.prompt.Texts().empty());
    QCOMPARE(QString::fromStdString(h.prompt.Texts().back()), QString::fromStdString(h.shell.language.Text(TextKey::WriteDone)));
    const std::size_t messagesOfAWrite = h.prompt.Texts().size();

    // Only the note left: written without a window.
    h.state.config.Options->OptionChannel = 0;
    h.prompt.Clear();
    h.window->Action(Command::ProWrite)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!h.link->Busy(), 60000);
    QCOMPARE(shown, 2);
    QCOMPARE(h.prompt.Texts().size(), messagesOfAWrite);
  }

  void writeWindowSpeaksChinese() {
    Harness h(LanguageIndex::Chinese);
    h.state.config.Book[0].CallId = FixedText<5>::WithNul("12A");
    h.state.config.Options->OptionChannel = 150;
    bool checked = false;
    OnNextModal<WriteCheckDialog>([&checked](WriteCheckDialog* dialog) {
      QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("WriteAnyway"))->text(), QStringLiteral("仍然写入"));
      QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("WriteCheckQuestion"))->text().contains(QStringLiteral("1 个错误")));
      checked = true;
      SaveShot(dialog, "write_check_zh.png");
      dialog->reject();
    });
    QVERIFY(!ConfirmWriteDespiteProblems(h.state, h.shell.language, h.window.get()));
    QVERIFY(checked);
  }
};

QTEST_MAIN(ProblemsPaneTest)
#include "problems_pane_qtest.moc"
