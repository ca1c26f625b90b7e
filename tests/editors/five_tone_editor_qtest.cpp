// The 5-Tone editor as the user meets it: opened from the tree and the menu,
// a code typed into the decode table, the information-code check, OK and
// Cancel, and every label filled in Chinese.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "editors/five_tone_editor_dialog.h"
#include "editor_harness.h"
#include "setting_rows_check.h"

namespace tolvaro {

class FiveToneEditorTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks the dialog against FiveToneSettingRows in the harness's language, then rejects it so
  // the modal call returns. The shown flag proves that the callback ran at all, because a dialog
  // that never opened would pass every check inside the callback.
  void everySettingRowHasItsCaptionedWidget() {
    EditorHarness h;
    bool shown = false;
    WhenShown<FiveToneEditorDialog>(
        [&h](FiveToneEditorDialog* d) {
          CheckSettingRows(d, FiveToneSettingRows(), h.shell.language);
          d->reject();
        },
        &shown);
    // WhenShown was armed above, before this trigger, so the callback runs while the editor opened
    // by this menu command is on screen.
    h.window->Action(Command::View5Tone)->trigger();
    QVERIFY(shown);
  }

  void typedCodeAndOkWriteTheRecord() {
    EditorHarness h;
    bool shown = false;
    WhenShown<FiveToneEditorDialog>(
        [](FiveToneEditorDialog* d) {
          QCOMPARE(d->windowTitle(), QStringLiteral("5 Tone"));
          QVERIFY(d->StandardInfo()->toPlainText().startsWith(QStringLiteral("ZVEI1")));
          // A five-digit own identity is set first, because OK refuses an identity of any other
          // length and would keep the dialog open.
          d->OwnIdField()->setText(QStringLiteral("11223"));
          // Grid rows are counted from 1 here, while Table() items start at 0: grid row 1 is table
          // row 0 and is stored in Entry[0].
          d->EnterCell(1, kCodeColumn);
          auto* editor = qobject_cast<QLineEdit*>(d->OpenEditor());
          QVERIFY(editor);
          // The letter g is dropped, and a digit that repeats the one before it is stored as E:
          // "12223" becomes 1, 2, E, 2, 3, so the cell reads "12E23".
          QTest::keyClicks(editor, "12g223");
          // Return commits the code and moves the open cell to the standard column of the same
          // row, as the next check shows.
          QTest::keyClick(editor, Qt::Key_Return);
          QCOMPARE(d->Table()->item(0, kCodeColumn)->text(), QStringLiteral("12E23"));
          QCOMPARE(d->Form().OpenCell(), (GridCell{1, kStandardColumn}));
          d->EnterCell(1, kNameColumn);
          QTest::keyClicks(qobject_cast<QLineEdit*>(d->OpenEditor()), "Base");
          d->accept();
        },
        &shown);
    // Opens the editor through the tree's click signal instead of the menu, so this route reaches
    // the same dialog.
    emit h.window->Tree()->itemClicked(h.TreeNode(QStringLiteral("N7")), 0);
    QVERIFY(shown);
    const ToneCodeEntry& e = h.state.config.FiveTone.Entry[0];
    QCOMPARE(QString::fromStdString(e.Code.Text()), QStringLiteral("12E23"));
    // Len is the number of stored characters of the repeat-coded text, so "12E23" gives 5.
    QCOMPARE(int(e.Len), 5);
    // Free stored as 0 marks the entry as in use.
    QCOMPARE(int(e.Free.Stored()), 0);
    QCOMPARE(QString::fromStdString(e.Name.Text()), QStringLiteral("Base"));
    QCOMPARE(QString::fromStdString(h.state.config.FiveTone.SelfId.Text()), QStringLiteral("11223"));
    // An empty prompt log means that neither the code nor OK raised a message.
    QVERIFY(h.prompt.Texts().empty());
  }

  // Names hold single bytes; one from 0x80 up shows as its character and
  // goes back as the same byte, also when the name is edited.
  void nameBytesFromEightyUpSurviveOk() {
    EditorHarness h;
    FiveToneSettings& tones = h.state.config.FiveTone;
    tones.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
    tones.Entry[0].Free = false;
    tones.Entry[0].Code = FixedText<kFiveToneCodeWidth>::WithNul("12345");
    tones.Entry[0].Len = 5;
    tones.Entry[0].Name = FixedText<kFiveToneNameWidth>::WithNul("Caf\xE9");
    tones.InfoCode[0].Function = InfoFunction::IndividualCall;
    tones.InfoCode[0].Name = FixedText<kFiveToneNameWidth>::WithNul("\xC4nna");
    const auto infoName = tones.InfoCode[0].Name;
    WhenShown<FiveToneEditorDialog>([](FiveToneEditorDialog* d) {
      QCOMPARE(d->Table()->item(0, kNameColumn)->text(), QStringLiteral(u"Caf\u00e9"));
      // TextInfoName shows the information code name, where the single byte 0xC4 appears as the
      // character U+00C4.
      QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("TextInfoName"))->text(), QStringLiteral(u"\u00c4nna"));
      d->EnterCell(1, kNameColumn);
      auto* editor = qobject_cast<QLineEdit*>(d->OpenEditor());
      QVERIFY(editor);
      QCOMPARE(editor->text(), QStringLiteral(u"Caf\u00e9"));
      // end(false) moves the cursor to the end without selecting, so the typed "s" is appended
      // instead of replacing "Café".
      editor->end(false);
      QTest::keyClicks(editor, "s");
      d->accept();
    });
    h.window->Action(Command::View5Tone)->trigger();
    // The edited name is saved as single bytes again: "Café" plus "s" gives the byte 0xE9 followed
    // by 's'.
    QCOMPARE(tones.Entry[0].Name.Text(), std::string("Caf\xE9s"));
    QVERIFY(tones.InfoCode[0].Name == infoName);
  }

  // A new identity typed and OK clicked at once: every code carrying the
  // identity follows it, as it does when the field is left by Tab.
  void okRightAfterANewIdentityMovesTheCodes() {
    EditorHarness h;
    FiveToneSettings& tones = h.state.config.FiveTone;
    tones.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("90817");
    tones.IdLen = 5;
    const auto code = [](const char* digits) {
      ToneCodeEntry e;
      e.Free = false;
      e.Code = FixedText<kFiveToneCodeWidth>::WithNul(digits);
      e.Len = static_cast<std::uint8_t>(std::string_view(digits).size());
      return e;
    };
    tones.BeginCode = code("E690817");
    tones.EndCode = code("12345B90817");
    tones.Entry[0] = code("12345D90817");
    WhenShown<FiveToneEditorDialog>([](FiveToneEditorDialog* d) {
      QLineEdit* id = d->OwnIdField();
      // Focus and selectAll make the typed digits replace 90817 entirely, as a user overwriting
      // the field would.
      id->setFocus();
      id->selectAll();
      QTest::keyClicks(id, "45678");
      // The real OK button is clicked with no Tab first, so the identity change reaches the record
      // only through OK.
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CommandOK")), Qt::LeftButton);
    });
    h.window->Action(Command::View5Tone)->trigger();
    QCOMPARE(QString::fromStdString(tones.SelfId.Text()), QStringLiteral("45678"));
    // Only the trailing identity changes: each prefix (E6, 12345B, 12345D) stays and 90817 becomes
    // 45678.
    QCOMPARE(QString::fromStdString(tones.BeginCode.Code.Text()), QStringLiteral("E645678"));
    QCOMPARE(QString::fromStdString(tones.EndCode.Code.Text()), QStringLiteral("12345B45678"));
    QCOMPARE(QString::fromStdString(tones.Entry[0].Code.Text()), QStringLiteral("12345D45678"));
    QVERIFY(h.prompt.Texts().empty());
  }

  // The grid's list editors: a standard picked in the row's list sets the
  // row's tone length at once, a tone length chosen closes the list, and OK
  // writes both. An editor scrolled out of sight stays open over its cell and
  // its text is taken when the user moves on.
  void gridListsAndScrolledEditors() {
    EditorHarness h;
    FiveToneSettings& tones = h.state.config.FiveTone;
    tones.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
    tones.Entry[1].Free = false;
    tones.Entry[1].Code = FixedText<kFiveToneCodeWidth>::WithNul("123");
    tones.Entry[1].Len = 3;
    // ToneLength 7 is stored in tens of milliseconds (70 ms), so the list below has something
    // other than the EEA value to replace.
    tones.Entry[1].ToneLength = 7;
    WhenShown<FiveToneEditorDialog>([](FiveToneEditorDialog* d) {
      d->EnterCell(2, kStandardColumn);
      auto* standards = qobject_cast<QComboBox*>(d->OpenEditor());
      QVERIFY(standards);
      QCOMPARE(standards->currentText(), QStringLiteral("ZVEI1"));
      standards->setCurrentIndex(9);  // EEA: 40 ms
      // setCurrentIndex alone emits no activated signal, so the signal is emitted by hand, as a
      // user's pick would.
      emit standards->activated(9);
      // Activating the standard list closes it: no cell is open afterwards.
      QCOMPARE(d->Form().OpenCell(), GridCell{});
      QCOMPARE(d->Table()->item(1, kStandardColumn)->text(), QStringLiteral("EEA"));
      QCOMPARE(d->Table()->item(1, kToneLengthColumn)->text(), QStringLiteral("40"));
      // The cell shows milliseconds and the entry stores tens of them: 40 ms is shown as "40" and
      // stored as 4.
      QCOMPARE(int(d->Form().Working().FiveTone.Entry[1].ToneLength), 4);
      d->EnterCell(2, kToneLengthColumn);
      auto* lengths = qobject_cast<QComboBox*>(d->OpenEditor());
      QVERIFY(lengths);
      QCOMPARE(lengths->currentText(), QStringLiteral("40"));
      lengths->setCurrentIndex(6);  // 90 ms
      emit lengths->activated(6);
      QCOMPARE(d->Table()->item(1, kToneLengthColumn)->text(), QStringLiteral("90"));

      d->EnterCell(2, kNameColumn);
      auto* name = qobject_cast<QLineEdit*>(d->OpenEditor());
      QVERIFY(name);
      QTest::keyClicks(name, "Far");
      // Scrolling the grid must not close the name editor; the next check confirms that the same
      // widget is still open.
      d->Table()->scrollToBottom();
      QCOMPARE(d->OpenEditor(), static_cast<QWidget*>(name));
      // Entering another cell commits the text of the open editor first, so "Far" lands in row 1
      // before row 100 opens.
      d->EnterCell(100, kCodeColumn);
      QCOMPARE(d->Table()->item(1, kNameColumn)->text(), QStringLiteral("Far"));
      // "99" in row 100 is repeat-coded to "9E" and saved in Entry[99] on OK.
      QTest::keyClicks(qobject_cast<QLineEdit*>(d->OpenEditor()), "99");
      d->accept();
    });
    h.window->Action(Command::View5Tone)->trigger();
    QCOMPARE(int(tones.Entry[1].Standard), 9);
    // Length item 6 is 90 ms, so the stored value is 9.
    QCOMPARE(int(tones.Entry[1].ToneLength), 9);
    QCOMPARE(QString::fromStdString(tones.Entry[1].Name.Text()), QStringLiteral("Far"));
    QCOMPARE(QString::fromStdString(tones.Entry[99].Code.Text()), QStringLiteral("9E"));
    // Changing the standard and the tone length leaves the code and its length of 3 untouched.
    QCOMPARE(int(tones.Entry[1].Len), 3);
    QVERIFY(h.prompt.Texts().empty());
  }

  // Picking the standard a list already shows (Enter on it, or a click on it
  // in the open list) is no choice: the tone length set beside it stays.
  void rePickedStandardKeepsTheToneLength() {
    EditorHarness h;
    FiveToneSettings& tones = h.state.config.FiveTone;
    tones.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
    // ToneLength 10 means 100 ms, which differs from ZVEI1's 70 ms, so a reset to the standard's
    // length would show.
    tones.Standard = 0;  // ZVEI1, 70 ms unless set otherwise
    tones.ToneLength = 10;
    tones.BeginCode.Standard = 0;
    tones.BeginCode.ToneLength = 10;
    tones.Entry[1].Free = false;
    tones.Entry[1].Code = FixedText<kFiveToneCodeWidth>::WithNul("123");
    tones.Entry[1].Len = 3;
    tones.Entry[1].ToneLength = 10;
    WhenShown<FiveToneEditorDialog>([](FiveToneEditorDialog* d) {
      // Each standard list, found by its object name, is re-activated on the item it already
      // shows.
      for (const char* name : {"ComboStandard", "ComboPttStandard0"}) {
        auto* standard = d->findChild<QComboBox*>(QString::fromLatin1(name));
        QVERIFY2(standard, name);
        QCOMPARE(standard->currentText(), QStringLiteral("ZVEI1"));
        emit standard->activated(standard->currentIndex());
      }
      d->EnterCell(2, kStandardColumn);
      auto* cell = qobject_cast<QComboBox*>(d->OpenEditor());
      QVERIFY(cell);
      QCOMPARE(cell->currentText(), QStringLiteral("ZVEI1"));
      emit cell->activated(cell->currentIndex());
      // The grid still shows 100 ms after the re-pick, not the 70 ms that a real change to ZVEI1
      // would set.
      QCOMPARE(d->Table()->item(1, kToneLengthColumn)->text(), QStringLiteral("100"));
      d->accept();
    });
    h.window->Action(Command::View5Tone)->trigger();
    QCOMPARE(int(tones.ToneLength), 10);
    QCOMPARE(int(tones.BeginCode.ToneLength), 10);
    QCOMPARE(int(tones.Entry[1].ToneLength), 10);
  }

  void cancelLeavesTheRecord() {
    EditorHarness h;
    // The whole record is copied before opening, so the check after Cancel covers every field and
    // not only the ones edited here.
    const ConfigRecord before = h.state.config;
    WhenShown<FiveToneEditorDialog>([](FiveToneEditorDialog* d) {
      d->EnterCell(3, kCodeColumn);
      QTest::keyClicks(qobject_cast<QLineEdit*>(d->OpenEditor()), "123");
      // The decode time list is changed as well, so Cancel has to drop both grid and field edits.
      d->findChild<QComboBox*>(QStringLiteral("ComboDecodeTime"))->setCurrentIndex(9);
      d->reject();
    });
    h.window->Action(Command::View5Tone)->trigger();
    QVERIFY(h.state.config == before);
    QVERIFY(h.prompt.Texts().empty());
  }

  void informationCodeCheckKeepsTheDialogOpen() {
    EditorHarness h;
    h.state.config.FiveTone.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
    WhenShown<FiveToneEditorDialog>([&h](FiveToneEditorDialog* d) {
      d->InfoFunction()->setCurrentIndex(3);
      emit d->InfoFunction()->activated(3);  // kill, with an empty code
      // accept() runs the information code check, finds two faults and keeps the dialog open
      // instead of closing it.
      d->accept();
      QVERIFY(d->isVisible());
      const auto texts = h.prompt.Texts();
      // The two messages come in a fixed order: the missing wake-up code first, then the clash of
      // equal codes.
      QCOMPARE(texts.size(), std::size_t{2});
      QCOMPARE(texts[0], h.shell.language.Option(OptionKey::WakeUpCodeMissing));
      QCOMPARE(texts[1], h.shell.language.Option(OptionKey::InfoCodesClash));
      d->reject();
    });
    h.window->Action(Command::View5Tone)->trigger();
    // The kill function chosen before Cancel never reaches the record.
    QCOMPARE(int(h.state.config.FiveTone.InfoCode[0].Function), 0);
  }

  void leavingTheOwnIdentity() {
    EditorHarness h;
    h.state.config.FiveTone.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
    h.state.config.FiveTone.Entry[2].Free = false;
    // 11223 repeat-coded is "1E2E3", so this code is E6 followed by the own identity.
    h.state.config.FiveTone.Entry[2].Code = FixedText<kFiveToneCodeWidth>::WithNul("E61E2E3");
    h.state.config.FiveTone.Entry[2].Len = 7;
    WhenShown<FiveToneEditorDialog>([&h](FiveToneEditorDialog* d) {
      QLineEdit* id = d->OwnIdField();
      id->setText(QStringLiteral("123"));
      emit id->editingFinished();
      // A three-digit identity raises exactly one message when the field is left.
      QCOMPARE(h.prompt.Texts().size(), std::size_t{1});
      QCOMPARE(h.prompt.Texts()[0], h.shell.language.Msg(MsgKey::CodesNeedFiveDigits));
      id->setText(QStringLiteral("45678"));
      emit id->editingFinished();
      // The valid identity adds no message, so the count stays at 1.
      QCOMPARE(h.prompt.Texts().size(), std::size_t{1});
      // The working copy follows the new identity at once: 45678 has no repeated digits, giving
      // "E645678".
      QCOMPARE(QString::fromStdString(d->Form().Working().FiveTone.Entry[2].Code.Text()), QStringLiteral("E645678"));
      QCOMPARE(d->Table()->item(2, kKindColumn)->text(), QStringLiteral("PTTID"));
      d->reject();
    });
    h.window->Action(Command::View5Tone)->trigger();
    // Reject drops the working copy, so the record keeps the code built from the old identity.
    QCOMPARE(QString::fromStdString(h.state.config.FiveTone.Entry[2].Code.Text()), QStringLiteral("E61E2E3"));
  }

  void everyLabelIsFilledInChinese() {
    EditorHarness h(LanguageIndex::Chinese);
    bool shown = false;
    WhenShown<FiveToneEditorDialog>(
        [](FiveToneEditorDialog* d) {
          // Only a label that has a buddy must carry text; labels without a buddy may stay empty.
          for (QLabel* label : d->findChildren<QLabel*>()) QVERIFY(!label->text().isEmpty() || !label->buddy());
          for (QGroupBox* box : d->findChildren<QGroupBox*>()) QVERIFY(!box->title().isEmpty());
          for (int c = 0; c < d->Table()->columnCount(); ++c)
            QVERIFY(!d->Table()->horizontalHeaderItem(c)->text().isEmpty());
          for (QComboBox* list : d->findChildren<QComboBox*>())
            for (int i = 0; i < list->count(); ++i) QVERIFY(!list->itemText(i).isEmpty());
          QCOMPARE(d->findChild<QPushButton*>(QStringLiteral("CommandOK"))->text(), QStringLiteral("确定"));
          d->reject();
        },
        &shown);
    h.window->Action(Command::View5Tone)->trigger();
    QVERIFY(shown);
  }
};

}  // namespace tolvaro

// QTEST_MAIN supplies main() for this class, and the .moc include is needed because a Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(tolvaro::FiveToneEditorTest)
#include "five_tone_editor_qtest.moc"
