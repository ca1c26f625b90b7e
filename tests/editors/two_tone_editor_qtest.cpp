// The 2-Tone editor as the user meets it: opened from the tree and the menu,
// a tone typed into the decode table and the settings changed, OK and Cancel.

#include <QGroupBox>
#include <QLabel>

#include "core/value_tables.h"
#include "editors/two_tone_editor_dialog.h"
#include "editor_harness.h"
#include "setting_rows_check.h"

namespace tolvaro {

// Each slot builds its own EditorHarness and registers a WhenShown callback that checks and then
// closes the dialog before the editor is opened. The callback runs while the dialog is up. The
// `shown` flag given to WhenShown is checked afterwards, so a dialog that never appears fails the
// slot.
class TwoToneEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void everySettingRowHasItsCaptionedWidget() {
    EditorHarness h;
    bool shown = false;
    WhenShown<TwoToneEditorDialog>(
        [&h](TwoToneEditorDialog* d) {
          // Each row from TwoToneSettingRows must have its widget, its buddy caption in the
          // harness language, and its visibility.
          CheckSettingRows(d, TwoToneSettingRows(), h.shell.language);
          d->reject();
        },
        &shown);
    // The dialog is opened here through the View 2-Tone command, so the callback above runs inside
    // this call.
    h.window->Action(Command::View2Tone)->trigger();
    QVERIFY(shown);
  }

  void tableEditAndOkWriteTheRecord() {
    EditorHarness h;
    h.state.channels.count = 1;
    h.state.channels.records[0] = BlankChannel(1);
    h.state.channels.records[0].OptionalSignal = OptionalSignalling::TwoTone;
    // In blank data entry 9 is free. After OK the slot expects code 0, the lowest entry in use.
    h.state.channels.records[0].TwoToneCode = 9;  // free: repaired on OK
    bool shown = false;
    WhenShown<TwoToneEditorDialog>(
        [](TwoToneEditorDialog* d) {
          QCOMPARE(d->ToneField(0)->text(), QStringLiteral("321.7"));
          QVERIFY(d->ToneField(1)->isEnabled());
          QVERIFY(!d->ToneField(2)->isEnabled());
          d->Pages()->setCurrentIndex(1);
          // Grid row 3 has no tone 1 yet, so entering its name column opens the tone 1 cell
          // instead, as the next check shows.
          d->EnterCell(3, 3);  // no tone 1 yet: the tone 1 cell opens
          QLineEdit* editor = d->OpenEditor();
          QVERIFY(editor);
          QCOMPARE(d->Form().OpenCell(), (GridCell{3, 1}));
          // The trailing x does not reach the committed value. Grid row 3 is table row 2, because
          // table rows count from zero, and the column number is the same.
          QTest::keyClicks(editor, "1000x");
          QTest::keyClick(editor, Qt::Key_Return);
          QCOMPARE(d->Table()->item(2, 1)->text(), QStringLiteral("1000.0"));
          // Return commits the cell and moves along the row to tone 2.
          QCOMPARE(d->Form().OpenCell(), (GridCell{3, 2}));
          d->accept();
        },
        &shown);
    // This opens the editor from the tree node "N6" instead of the menu.
    emit h.window->Tree()->itemClicked(h.TreeNode(QStringLiteral("N6")), 0);
    QVERIFY(shown);
    const TwoToneEntry& e = h.state.config.TwoTone.Entry[2];
    QCOMPARE(e.Free, CheckFlag(false));
    // Tones are stored in tenths of a hertz: 1000.0 Hz becomes 10000, with the count 600 that the
    // form derives for it.
    QCOMPARE(int(e.Tone1), 10000);
    QCOMPARE(int(e.Count1), 600);
    // The 321.7 shown in field A is stored on OK as 3217.
    QCOMPARE(int(h.state.config.TwoTone.ToneA), 3217);
    QCOMPARE(int(h.state.channels.records[0].TwoToneCode), 0);
  }

  void toneFieldLimitsAndCancel() {
    EditorHarness h;
    // This is a snapshot, so the slot can prove that Cancel writes nothing back.
    const ConfigRecord before = h.state.config;
    WhenShown<TwoToneEditorDialog>([](TwoToneEditorDialog* d) {
      QLineEdit* b = d->ToneField(1);
      b->setFocus();
      b->selectAll();
      // 3200 is above the field's limit. Leaving the field clamps it to 3116.0.
      QTest::keyClicks(b, "3200");
      // Focus never leaves the field here, so editingFinished is emitted by hand.
      emit b->editingFinished();
      QCOMPARE(b->text(), QStringLiteral("3116.0"));
      d->SequenceList()->setCurrentIndex(12);
      // setCurrentIndex does not emit activated, the signal of a user pick, so it is emitted
      // explicitly. Long A uses only tone A, which disables field B.
      emit d->SequenceList()->activated(12);  // Long A
      QVERIFY(!d->ToneField(1)->isEnabled());
      d->reject();
    });
    h.window->Action(Command::View2Tone)->trigger();
    // Reject must leave the whole config equal to the snapshot, despite the edited field and the
    // changed sequence.
    QVERIFY(h.state.config == before);
  }

  void everyLabelIsFilledInChinese() {
    EditorHarness h(LanguageIndex::Chinese);
    bool shown = false;
    WhenShown<TwoToneEditorDialog>(
        [](TwoToneEditorDialog* d) {
          QVERIFY(!d->windowTitle().isEmpty());
          for (QLabel* label : d->findChildren<QLabel*>()) QVERIFY(!label->text().isEmpty());
          for (int i = 0; i < d->Pages()->count(); ++i) QVERIFY(!d->Pages()->tabText(i).isEmpty());
          // The decode table has four columns, and every header needs a text.
          for (int c = 0; c < 4; ++c) QVERIFY(!d->Table()->horizontalHeaderItem(c)->text().isEmpty());
          for (QComboBox* list : d->findChildren<QComboBox*>())
            for (int i = 0; i < list->count(); ++i) QVERIFY(!list->itemText(i).isEmpty());
          d->reject();
        },
        &shown);
    h.window->Action(Command::View2Tone)->trigger();
    QVERIFY(shown);
  }
};

}  // namespace tolvaro

QTEST_MAIN(tolvaro::TwoToneEditorTest)
#include "two_tone_editor_qtest.moc"
