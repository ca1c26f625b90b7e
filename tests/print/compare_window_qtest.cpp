// The compare window from the main window's menus: File > Compare with
// file... through the file chooser, Program > Compare with radio... against
// the built-in virtual radio; the differences by section with both values,
// "No differences", a double click that shows the channel in the grid, and a
// shown configuration that stays as it was.

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include "config/regions.h"
#include "core/channels.h"
#include "core/option_settings.h"
#include "files/data_file.h"
#include "files/snapshot.h"
#include "print/compare_command_qt.h"
#include "print/compare_window.h"
#include "shell/main_window.h"
#include "shell/main_window_link_qt.h"
#include "support/channel_records.h"
#include "support/modal_closer.h"
#include "support/shell_fixture.h"
#include "support/user_folders.h"
#include "text/language_keys.h"

using namespace tolvaro;

namespace {

// Hands back the preset answer whatever the filter or preset. When answer is empty, that is a
// cancelled chooser.
struct Chooser : FileChooser {
  std::optional<std::string> answer;
  std::vector<std::string> titles;
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return answer; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return answer; }
  std::optional<std::string> OpenFileTitled(const std::string& title, const std::string& filter,
                                            const std::string& preset) override {
    // Records each title, so a test can check the menu item used the chooser's titled form.
    titles.push_back(title);
    return OpenFile(filter, preset);
  }
};

// A main window wired to the virtual radio and the compare command. ConnectComparing takes the
// link, so the link must be connected first.
struct Harness : test::ShellFixture {
  Chooser chooser;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<RadioLink> link;

  explicit Harness(LanguageIndex language = LanguageIndex::English)
      : ShellFixture(PromptAnswer::Ok, language) {
    // Pointing the port at kVirtualRadioPort makes every radio exchange in these tests go to the
    // built-in virtual radio.
    shell.settings.link.comPort = std::string(kVirtualRadioPort);
    window = std::make_unique<MainWindow>(state, shell, data, prompt, chooser);
    link = ConnectRadioLink(*window, state, shell, prompt);
    link->SetVirtualRadioReplyDelay(0);  // exchanges run as fast as the event loop turns
    ConnectComparing(*window, state, shell, prompt, chooser, *link);
  }
  // Menu items are found by their object name; a wrong name gives nullptr, and the trigger then
  // crashes.
  QAction* Item(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
  // Returns nullptr while no compare window is open, which is how the tests check that none was
  // opened.
  CompareWindow* Compare() const { return window->findChild<CompareWindow*>(); }
  // The texts of a branch's lines, columns joined by "|".
  static QStringList Lines(QTreeWidgetItem* branch) {
    QStringList lines;
    for (int i = 0; i < branch->childCount(); ++i)
      lines << branch->child(i)->text(0) + "|" + branch->child(i)->text(1) + "|" + branch->child(i)->text(2);
    return lines;
  }
  // Saves `configuration` as `path` (and its channel file).
  bool Save(AppState configuration, const std::string& path) {
    // Takes the configuration by value, so saving a changed copy leaves the harness's state
    // untouched.
    return SaveDataFileAs(configuration, path, prompt, LanguageIndex::English);
  }
};

using test::ModalCloser;

}  // namespace

class CompareWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The user folders are a member, so they stay in place for every test slot in this class.
  void initTestCase() { QVERIFY(userFolders_.IsValid()); }

  void compareWithFileListsDifferencesAndShowsTheChannel() {
    Harness h;
    // Channel 11 on 014550000, which the grid and compare window show as 145.50000.
    test::AddChannel(h.state, test::ChannelInUse(11, "014550000"));
    h.window->ShowListByData();
    const EditableConfiguration before = CaptureConfiguration(h.state);
    AppState master = h.state;
    master.channels.records[FindChannelIndex(master.channels, 11)].RxFreq = FixedText<9>::From("014552500");
    master.config.Options->Option1705 = 5;
    QTemporaryDir folder;
    const std::string path = folder.filePath("master.dat").toStdString();
    // The saved file differs from the shown configuration in channel 11's RX frequency and in
    // Option1705 only.
    QVERIFY(h.Save(master, path));

    h.chooser.answer = path;
    h.Item("mnuFileCompare")->trigger();
    QCOMPARE(h.chooser.titles, std::vector<std::string>{"Compare with file"});
    CompareWindow* compare = h.Compare();
    QVERIFY(compare != nullptr && compare->isVisible());
    QCOMPARE(compare->windowTitle(), QString("Compare with file - master.dat"));
    QTreeWidget* tree = compare->Tree();
    QCOMPARE(tree->headerItem()->text(1), QString("This configuration"));
    QCOMPARE(tree->headerItem()->text(2), QString("master.dat"));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Channels"));
    // Both the RX and TX lines differ, and the channel is labelled CH 10. Together with the one
    // options line, that gives the summary's 3 differences.
    QCOMPARE(Harness::Lines(tree->topLevelItem(0)),
             QStringList({"CH 10  RX frequency|145.50000|145.52500", "CH 10  TX frequency|145.50000|145.52500"}));
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("Options"));
    QCOMPARE(Harness::Lines(tree->topLevelItem(1)), QStringList({"Squelch level|0|5"}));
    QCOMPARE(compare->SummaryLabel()->text(), QString("3 difference(s)"));
    QVERIFY(QTest::qWaitForWindowExposed(compare));

    // A double click on a channel's line makes it the grid's current row;
    // a line of another section leaves the grid alone.
    QCOMPARE(h.window->Grid()->CurrentGridRow(), 1);
    // The item is scrolled into view first, so its rectangle lies on the viewport. A single click
    // comes before the double click.
    const auto doubleClick = [tree](QTreeWidgetItem* item) {
      tree->scrollToItem(item);
      const QPoint at = tree->visualItemRect(item).center();
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(tree->topLevelItem(0)->child(1));
    QCOMPARE(h.window->Grid()->CurrentGridRow(), 11);
    // After resetting to cell (0, 0), CurrentGridRow reads 1 again, the same as at the start, so
    // an unchanged value shows the options line did nothing.
    h.window->Grid()->setCurrentCell(0, 0);
    doubleClick(tree->topLevelItem(1)->child(0));
    QCOMPARE(h.window->Grid()->CurrentGridRow(), 1);

    // Comparing changed nothing: no edit, no undo step, the same file.
    QCOMPARE(CaptureConfiguration(h.state), before);
    QVERIFY(!h.window->History().CanUndo());
    // The configuration is still untitled, so comparing did not adopt the master file as the
    // current file.
    QVERIFY(h.state.file.FileIsUntitled);
  }

  void equalFileShowsNoDifferences() {
    // Every label comes from the chosen language, so the chooser's title, the header and the
    // no-differences line are checked in the Chinese texts.
    Harness h(LanguageIndex::Chinese);
    QTemporaryDir folder;
    const std::string path = folder.filePath("same.dat").toStdString();
    // Saving the harness's own state makes the file equal to the shown configuration, so the tree
    // holds just the single no-differences line.
    QVERIFY(h.Save(h.state, path));
    h.chooser.answer = path;
    h.Item("mnuFileCompare")->trigger();
    QCOMPARE(h.chooser.titles, std::vector<std::string>{"与文件比较"});
    CompareWindow* compare = h.Compare();
    QVERIFY(compare != nullptr);
    QCOMPARE(compare->Tree()->topLevelItemCount(), 1);
    QCOMPARE(compare->Tree()->topLevelItem(0)->text(0), QString::fromUtf8("没有差异"));
    QCOMPARE(compare->Tree()->headerItem()->text(1), QString::fromUtf8("当前配置"));
  }

  void unreadableFileOpensNoWindow() {
    Harness h;
    QTemporaryDir folder;
    QFile short_(folder.filePath("short.dat"));
    // A three-byte data file, with an empty channel file beside it, cannot be loaded. The compare
    // command reports a file error and opens no window.
    QVERIFY(short_.open(QIODevice::WriteOnly) && short_.write("abc") == 3);
    short_.close();
    QFile channels(folder.filePath("short.fre"));
    QVERIFY(channels.open(QIODevice::WriteOnly));
    channels.close();
    h.chooser.answer = short_.fileName().toStdString();
    h.Item("mnuFileCompare")->trigger();
    QCOMPARE(h.Compare(), nullptr);
    QCOMPARE(h.prompt.Texts().back(), std::string("file error."));
    // A cancelled chooser does nothing at all.
    h.prompt.Clear();
    // With no answer the chooser returns nothing, and no message at all may follow.
    h.chooser.answer.reset();
    h.Item("mnuFileCompare")->trigger();
    QCOMPARE(h.Compare(), nullptr);
    QVERIFY(h.prompt.Messages().empty());
  }

  void compareWithRadioLeavesTheShownConfiguration() {
    Harness h;
    test::AddChannel(h.state, test::ChannelInUse(11, "014550000"));
    h.window->ShowListByData();
    const EditableConfiguration before = CaptureConfiguration(h.state);
    const FeatureFlags features = h.state.features;
    QVERIFY(IsDataModified(h.state));  // yet no save question: nothing is replaced

    h.Item("mnuProCompare")->trigger();
    // Compare with radio runs a whole read on the link; the test waits for the link to be idle
    // before checking.
    QTRY_VERIFY_WITH_TIMEOUT(!h.link->Busy(), 60000);
    QCOMPARE(h.prompt.Messages().front().text, "Read data from radio.\r\nDo you wish continue?");
    QCOMPARE(h.prompt.Texts().back(), h.shell.language.Text(TextKey::ReadDone));
    // Exactly two messages: the read confirmation and the read-done text, with no save question in
    // between.
    QCOMPARE(h.prompt.Messages().size(), std::size_t{2});

    CompareWindow* compare = h.Compare();
    QVERIFY(compare != nullptr);
    QCOMPARE(compare->windowTitle(), QString("Compare with radio"));
    QCOMPARE(compare->Tree()->headerItem()->text(2), QString("Radio"));
    // The demo radio's channel 1 is on 401.02500 where the shown
    // configuration has none.
    QTreeWidgetItem* channels = compare->Tree()->topLevelItem(0);
    QCOMPARE(channels->text(0), QString("Channels"));
    QVERIFY2(Harness::Lines(channels).contains("CH 1  RX frequency|(none)|401.02500"),
             qPrintable(Harness::Lines(channels).join('\n')));

    // The shown configuration, its features, history and grid are as they were.
    QCOMPARE(CaptureConfiguration(h.state), before);
    QCOMPARE(h.state.features, features);
    QVERIFY(!h.window->History().CanUndo());
    // Grid row 1 stays empty and row 11 keeps 145.50000, so the radio's values never reached the
    // grid.
    QCOMPARE(QString::fromStdString(h.window->Grid()->CellText(1, 1)), QString());
    QCOMPARE(QString::fromStdString(h.window->Grid()->CellText(11, 1)), QString("145.50000"));

    // Once the radio has been read, the shown configuration is the radio's.
    compare->close();
    // Waits until the closed window is gone, so the next Compare() can only find the window opened
    // by the later comparison.
    QTRY_COMPARE(h.Compare(), nullptr);
    // After an ordinary read, the shown configuration holds the radio's data, so comparing again
    // must find no differences.
    h.window->Run(Command::ProRead);
    QTRY_VERIFY_WITH_TIMEOUT(!h.link->Busy(), 60000);
    h.Item("mnuProCompare")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!h.link->Busy(), 60000);
    QVERIFY(h.Compare() != nullptr);
    QCOMPARE(h.Compare()->Tree()->topLevelItem(0)->text(0), QString("No differences"));
    QCOMPARE(h.Compare()->Tree()->topLevelItemCount(), 1);
  }

  void failedRadioReadOpensNoWindow() {
    Harness h;
    test::AddChannel(h.state, test::ChannelInUse(11, "014550000"));
    const EditableConfiguration before = CaptureConfiguration(h.state);
    // With a password on the virtual radio, the read asks for it. ModalCloser closes that window,
    // the read fails, and no compare window opens.
    h.link->VirtualRadio().SetPassword("1234");
    ModalCloser closer("FrmPassWord");  // the password window opens; closing it cancels
    h.Item("mnuProCompare")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!h.link->Busy(), 60000);
    QCOMPARE(h.prompt.Texts().back(), h.shell.language.Text(TextKey::ReadFailed));
    QCOMPARE(closer.closed, QString("FrmPassWord"));
    QCOMPARE(h.Compare(), nullptr);
    // A failed read leaves the shown configuration exactly as captured before.
    QCOMPARE(CaptureConfiguration(h.state), before);
  }

 private:
  test::OwnUserFolders userFolders_;
};

// QTEST_MAIN gives this test its own application object, which the main window and compare window
// need.
QTEST_MAIN(CompareWindowTest)
#include "compare_window_qtest.moc"
