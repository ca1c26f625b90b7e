// The DTMF editor and its special call dialog as the user meets them: opened
// from the tree and the menu, typed into, OK and Cancel, in both languages.

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>

#include "editors/dtmf_editor_dialog.h"
#include "editor_harness.h"
#include "setting_rows_check.h"

namespace tolvaro {

// Each slot builds its own EditorHarness and queues the dialog's actions with WhenShown before it
// triggers the command. The command blocks in the modal dialog, so the queued action must close
// it. If another modal widget turns up instead, WhenShown closes that widget and the `shown` flag
// stays false.
class DtmfEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void everySettingRowHasItsCaptionedWidget() {
    EditorHarness h;
    bool shown = false;
    WhenShown<DtmfEditorDialog>(
        [&h](DtmfEditorDialog* d) {
          CheckSettingRows(d, DtmfSettingRows(), h.shell.language);
          d->reject();
        },
        &shown);
    h.window->Action(Command::ViewDtmf)->trigger();
    QVERIFY(shown);
  }

  void treeNodeOpensTheEditorAndOkWritesTheRecord() {
    EditorHarness h;
    // The key is matched against the data that each child of the tree's first top-level item holds
    // under Qt::UserRole.
    QTreeWidgetItem* node = h.TreeNode(QStringLiteral("N5"));
    QVERIFY(node);
    bool shown = false;
    WhenShown<DtmfEditorDialog>(
        [](DtmfEditorDialog* d) {
          QCOMPARE(d->windowTitle(), QStringLiteral("DTMF"));
          QLineEdit* m1 = d->CodeField(0);
          m1->setFocus();
          m1->clear();
          // The field drops 'e' and '+', and upper-cases 'b', so "1b*e+#" shows as "1B*#".
          QTest::keyClicks(m1, "1b*e+#");
          QCOMPARE(m1->text(), QStringLiteral("1B*#"));
          d->findChild<QComboBox*>(QStringLiteral("ComboGroupCode"))->setCurrentIndex(0);
          d->accept();
        },
        &shown);
    // Emitting the tree's signal directly stands in for a click on the node's first column.
    emit h.window->Tree()->itemClicked(node, 0);
    QVERIFY(shown);
    // The shown '*' and '#' are stored as 'E' and 'F', so "1B*#" is saved as "1BEF" with length 4.
    // List index 0 of the group code saves 255.
    QCOMPARE(QString::fromStdString(h.state.config.Dtmf.Memory[0].Code.Text()), QStringLiteral("1BEF"));
    QCOMPARE(int(h.state.config.Dtmf.Memory[0].Len), 4);
    QCOMPARE(int(h.state.config.Dtmf.GroupCode), 255);
  }

  void cancelLeavesTheRecord() {
    EditorHarness h;
    const DtmfSettings before = h.state.config.Dtmf;
    bool shown = false;
    WhenShown<DtmfEditorDialog>(
        [](DtmfEditorDialog* d) {
          d->CodeField(kDtmfKillField)->setText(QStringLiteral("123"));
          d->SelfIdField()->setText(QStringLiteral("456"));
          // Both fields were changed before Cancel, and the whole record must still equal the copy
          // taken beforehand.
          d->reject();
        },
        &shown);
    h.window->Action(Command::ViewDtmf)->trigger();
    QVERIFY(shown);
    QVERIFY(h.state.config.Dtmf == before);
  }

  void equalKillAndStunKeepTheDialogOpen() {
    EditorHarness h;
    WhenShown<DtmfEditorDialog>([&h](DtmfEditorDialog* d) {
      d->CodeField(kDtmfKillField)->setText(QStringLiteral("123"));
      d->CodeField(kDtmfStunField)->setText(QStringLiteral("123"));
      // With equal kill and stun codes, OK leaves the dialog open after one prompt message.
      // Changing the stun code lets the second OK close the dialog and write the record.
      d->accept();
      QVERIFY(d->isVisible());
      QCOMPARE(h.prompt.Texts().size(), std::size_t{1});
      d->CodeField(kDtmfStunField)->setText(QStringLiteral("124"));
      d->accept();
      QVERIFY(!d->isVisible());
    });
    h.window->Action(Command::ViewDtmf)->trigger();
    QCOMPARE(QString::fromStdString(h.state.config.Dtmf.StunCode.Text()), QStringLiteral("124"));
  }

  void specialCallFillsTheFieldThatHadTheFocus() {
    EditorHarness h;
    h.state.config.Dtmf.SelfId = FixedText<3>::From("123");
    h.state.config.Dtmf.Separator = 15;  // #
    bool special = false;
    WhenShown<DtmfEditorDialog>([&special](DtmfEditorDialog* d) {
      // The dialog is activated and events are processed so that the focus change reaches the form
      // and field 2 becomes its current code field.
      d->activateWindow();
      d->CodeField(2)->setFocus();
      QApplication::processEvents();
      QCOMPARE(d->Form().CurrentCodeField(), 2);
      // This is queued from inside the first action, so it fires in the special dialog's own modal
      // loop, which the button click starts.
      WhenShown<DtmfSpecialDialog>(
          [](DtmfSpecialDialog* s) {
            QCOMPARE(s->windowTitle(), QStringLiteral("DTMF Special Call"));
            s->CalledCode()->setText(QStringLiteral("7"));
            s->accept();
          },
          &special);
      d->SpecialButton()->click();
      // Called code "7" is widened to "700", followed by separator 15 ('#') and identity "123".
      QCOMPARE(d->CodeField(2)->text(), QStringLiteral("700#123"));
      d->accept();
    });
    h.window->Action(Command::ViewDtmf)->trigger();
    QVERIFY(special);
    // '#' is stored as 'F', and the seven characters give length 7.
    QCOMPARE(QString::fromStdString(h.state.config.Dtmf.Memory[2].Code.Text()), QStringLiteral("700F123"));
    QCOMPARE(int(h.state.config.Dtmf.Memory[2].Len), 7);
  }

  void pastedTextFollowsTheTypingRule() {
    EditorHarness h;
    WhenShown<DtmfEditorDialog>([](DtmfEditorDialog* d) {
      QLineEdit* field = d->CodeField(5);
      QApplication::clipboard()->setText(QStringLiteral("1a-e x#"));
      field->clear();
      field->paste();
      // Pasting goes through the same rule as typing: 'a' becomes 'A', while '-', 'e', ' ' and 'x'
      // are dropped.
      QCOMPARE(field->text(), QStringLiteral("1A#"));
      d->reject();
    });
    h.window->Action(Command::ViewDtmf)->trigger();
  }

  void everyLabelIsFilledInChinese() {
    EditorHarness h(LanguageIndex::Chinese);
    bool shown = false;
    WhenShown<DtmfEditorDialog>(
        [](DtmfEditorDialog* d) {
          // Only labels visible within the dialog must have text. A failure names the label by its
          // object name.
          for (QLabel* label : d->findChildren<QLabel*>())
            if (label->isVisibleTo(d)) QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
          for (QGroupBox* box : d->findChildren<QGroupBox*>()) QVERIFY(!box->title().isEmpty());
          for (QComboBox* list : d->findChildren<QComboBox*>())
            for (int i = 0; i < list->count(); ++i) QVERIFY(!list->itemText(i).isEmpty());
          QCOMPARE(d->findChild<QPushButton*>(QStringLiteral("CommandOK"))->text(), QStringLiteral("确定"));
          d->reject();
        },
        &shown);
    h.window->Action(Command::ViewDtmf)->trigger();
    QVERIFY(shown);
  }
};

}  // namespace tolvaro

// The .moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tolvaro::DtmfEditorTest)
#include "dtmf_editor_qtest.moc"
