// Every row of the editor registry against the window the user meets: the
// Edit menu item (object name, caption, order, visibility), the tree node
// (key, caption, order, what a click opens), the undo step the editor's OK
// makes, and the report section the print list and the command line offer.

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/option_settings.h"
#include "print/print_command_qt.h"
#include "print/print_list_dialog.h"
#include "print/print_selection.h"
#include "shell/channel_grid.h"
#include "shell/editor_registry.h"
#include "shell/main_window.h"
#include "support/shell_fixture.h"
#include "support/user_folders.h"
#include "text/qstring_text_qt.h"

using namespace tolvaro;

namespace {

struct NoFileChooser : FileChooser {
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return std::nullopt; }
};

struct Harness : test::ShellFixture {
  NoFileChooser chooser;
  std::unique_ptr<MainWindow> window;

  Harness(FeatureFlags flags, bool testMode, LanguageIndex language = LanguageIndex::English)
      : ShellFixture(PromptAnswer::Cancel, language) {
    state.features = flags;
    state.testModeEnabled = testMode;
    window = std::make_unique<MainWindow>(state, shell, data, prompt, chooser);
  }

  QTreeWidgetItem* Root() const { return window->Tree()->topLevelItem(0); }
  QStringList TreeKeys() const {
    QStringList keys;
    for (int i = 0; i < Root()->childCount(); ++i) keys << Root()->child(i)->data(0, Qt::UserRole).toString();
    return keys;
  }
  QTreeWidgetItem* Node(std::string_view key) const {
    for (int i = 0; i < Root()->childCount(); ++i)
      if (Root()->child(i)->data(0, Qt::UserRole).toString() == QAscii(key)) return Root()->child(i);
    return nullptr;
  }
};

// An editor stand-in whose OK changes the settings.
void ChangeSettings(AppState& state) { state.config.Options->Option1705 = state.config.Options->Option1705 == 5 ? 6 : 5; }

const FeatureFlags kAllFeatures{true, true, true, false};

}  // namespace

class EditorRegistryTest : public QObject {
  Q_OBJECT
  test::OwnUserFolders userFolders_;

 private slots:
  void initTestCase() { QVERIFY(userFolders_.IsValid()); }

  void menuAndTreeFollowTheRows_data() {
    QTest::addColumn<bool>("features");
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<int>("language");
    QTest::newRow("no features") << false << false << 0;
    QTest::newRow("all features, test mode") << true << true << 0;
    QTest::newRow("Chinese, test mode") << false << true << 1;
  }
  void menuAndTreeFollowTheRows() {
    QFETCH(bool, features);
    QFETCH(bool, testMode);
    QFETCH(int, language);
    const FeatureFlags flags = features ? kAllFeatures : FeatureFlags{};
    Harness h(flags, testMode, static_cast<LanguageIndex>(language));
    const Language& lang = h.shell.language;
    auto* edit = h.window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuEdit"));
    QVERIFY(edit);
    const QList<QAction*> editItems = edit->actions();

    QStringList expectedKeys{"N1"};
    qsizetype previous = -1;
    for (const EditorEntry& editor : EditorRegistry()) {
      const QString name = QAscii(editor.menuItem);
      QAction* item = h.window->Action(editor.command);
      QVERIFY2(item, qPrintable(name));
      QCOMPARE(item->objectName(), name);
      QCOMPARE(item->text(), QText(lang.Text(editor.caption)));
      QCOMPARE(item->isVisible(), EditorVisible(editor, flags, testMode));
      // In the Edit menu, in the registry's order.
      const qsizetype at = editItems.indexOf(item);
      QVERIFY2(at > previous, qPrintable(name));
      previous = at;
      if (editor.treeKey.empty()) continue;
      QTreeWidgetItem* node = h.Node(editor.treeKey);
      QCOMPARE(node != nullptr, EditorVisible(editor, flags, testMode));
      if (node == nullptr) continue;
      expectedKeys << QAscii(editor.treeKey);
      QCOMPARE(node->text(0), QText(lang.Text(editor.treeCaption)));
      // A click on the node runs the row's command.
      int opened = 0;
      h.window->SetCommandHandler(editor.command, [&opened] { ++opened; });
      emit h.window->Tree()->itemClicked(node, 0);
      QCOMPARE(opened, 1);
    }
    QCOMPARE(h.TreeKeys(), expectedKeys);
  }

  // OK of an editor that changed the settings: a step named by the menu
  // caption, by the channel's label, or none, as the row says.
  void undoStepsAreNamedByTheRows() {
    for (const EditorEntry& editor : EditorRegistry()) {
      Harness h(kAllFeatures, true);
      const QString name = QAscii(editor.menuItem);
      h.window->SetCommandHandler(editor.command, [&h] { ChangeSettings(h.state); });
      h.window->Grid()->setCurrentCell(8, 0);
      h.window->Run(editor.command);
      switch (editor.step) {
        case EditorStep::None:
          QVERIFY2(!h.window->History().CanUndo(), qPrintable(name));
          break;
        case EditorStep::MenuCaption:
          QCOMPARE(h.window->History().UndoName(), StepName(editor.caption));
          break;
        case EditorStep::PerChannel:
          QCOMPARE(h.window->History().UndoName(), StepName(Msg::StepChannel, GridRowLabel(9)));
          break;
      }
      // The Edit menu names the step as the history does.
      if (h.window->History().CanUndo())
        QVERIFY2(h.window->UndoAction()->text().contains(QText(h.window->StepText(h.window->History().UndoName()))),
                 qPrintable(name));
    }
  }

  // Every report section belongs to one row: the print list shows a box for it
  // in section order, and the command line knows it by the row's name.
  void reportSectionsFollowTheRows() {
    Harness h(kAllFeatures, true);
    ConnectPrinting(*h.window, h.state, h.shell, h.prompt);
    std::size_t sections = 0;
    for (const EditorEntry& editor : EditorRegistry()) {
      if (!editor.report) {
        QVERIFY(editor.reportName.empty());
        continue;
      }
      ++sections;
      QCOMPARE(FindEditorByReport(*editor.report), &editor);
      QCOMPARE(SectionName(*editor.report), editor.reportName);
      std::string unknown;
      const auto parsed = ParseSectionList(editor.reportName, &unknown);
      QVERIFY(parsed);
      PrintSelection only;
      only.Set(*editor.report, true);
      QVERIFY(parsed->chosen == only.chosen);
    }
    QCOMPARE(sections, kPrintSectionCount);

    // File > Print: a box per section, in section order, with its caption.
    QStringList names, captions;
    QTimer::singleShot(0, [&names, &captions] {
      auto* dialog = qobject_cast<PrintListDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      for (std::size_t i = 0; i < kPrintSectionCount; ++i) {
        names << dialog->Box(static_cast<PrintSection>(i))->objectName();
        captions << dialog->Box(static_cast<PrintSection>(i))->text();
      }
      dialog->reject();
    });
    h.window->Run(Command::FilePrint);
    QCOMPARE(names.size(), static_cast<qsizetype>(kPrintSectionCount));
    for (std::size_t i = 0; i < kPrintSectionCount; ++i) {
      const auto section = static_cast<PrintSection>(i);
      QCOMPARE(names[i], QStringLiteral("Check%1").arg(i + 1));
      QCOMPARE(captions[i], QText(SectionCaption(section, h.shell.language)));
    }
    // The emergency alert's box is captioned as its tree node.
    QCOMPARE(captions[static_cast<qsizetype>(PrintSection::Alert)],
             QText(h.shell.language.Text(FindEditorByReport(PrintSection::Alert)->treeCaption)));
  }
};

QTEST_MAIN(EditorRegistryTest)
#include "editor_registry_qtest.moc"
