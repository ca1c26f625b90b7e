// The special call editor as a new user meets it: the built-in virtual radio
// with every feature is read, the 5-Tone page opened from the tree, an ANI
// call composed for decode entry 4 and a PTT ID call for the begin code; the
// data is written to the radio and read back. Also: Cancel, a short called
// code, and a data call's message limited to what the begin code holds.

#include <QGroupBox>
#include <QLabel>

#include "config/regions.h"
#include "editors/five_tone_editor_dialog.h"
#include "editors/call_composer_dialog.h"
#include "editor_harness.h"
#include "text/language_keys.h"

namespace tolvaro {

class SpecialCallTest : public QObject {
  Q_OBJECT

 private slots:
  void aniCallForEntryFourThroughTheVirtualRadio() {
    EditorHarness h;
    // With no features, the 5-Tone node N7 is absent until a read brings them.
    h.state.features = {};
    h.window->LoadShowTree();
    QVERIFY(!h.TreeNode(QStringLiteral("N7")));
    // The virtual radio reports feature byte 0xE0; after the read, nodes N5 to N7 and the
    // View5Tone action appear.
    h.link->VirtualRadio().Config().identity.features = 0xE0;
    // Prompt answers are queued before the exchange that asks for them.
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProRead);
    for (const char* key : {"N5", "N6", "N7"}) QVERIFY2(h.TreeNode(QString::fromLatin1(key)), key);
    QVERIFY(h.window->Action(Command::View5Tone)->isVisible());

    bool special = false;
    // The handler runs when the dialog is shown; the flag passed with the nested handler is
    // checked after the tree click to prove the special call dialog opened.
    WhenShown<FiveToneEditorDialog>([&](FiveToneEditorDialog* d) {
      d->OwnIdField()->setText(QStringLiteral("11223"));
      // The selected row decides which entry the special call dialog opens on.
      d->Table()->setCurrentCell(4, 0);  // row of entry 4
      WhenShown<SpecialCallDialog>(
          [](SpecialCallDialog* s) {
            QCOMPARE(s->EntryList()->currentText(), QStringLiteral("4"));
            // The data frame shows first; choosing ANI swaps it for the ANI frame, whose called
            // code is filled in as "12345".
            QVERIFY(s->DataFrame()->isVisibleTo(s));
            s->ChooseType(SpecialCallForm::Ani);
            QVERIFY(s->AniFrame()->isVisibleTo(s));
            QVERIFY(!s->DataFrame()->isVisibleTo(s));
            QCOMPARE(s->AniCalledCode()->text(), QStringLiteral("12345"));
            s->SeparatorList()->setCurrentIndex(4);  // D
            s->accept();
          },
          &special);
      d->SpecialButton(SpecialCallTarget::DecodeEntry)->click();
      const ToneCodeEntry& e = d->Form().Working().FiveTone.Entry[4];
      // While editing, the working copy holds the called code, the separator and the six-character
      // placeholder "SelfID": 5 + 1 + 6 = 12 characters, while the table shows only "12345D".
      QCOMPARE(QString::fromStdString(e.Code.Text()), QStringLiteral("12345DSelfID"));
      QCOMPARE(int(e.Len), 12);
      QCOMPARE(d->Table()->item(4, kKindColumn)->text(), QStringLiteral("ANI"));
      QCOMPARE(d->Table()->item(4, kCodeColumn)->text(), QStringLiteral("12345D"));

      // Opened for the begin code, the dialog labels itself with the PTT ID begin option and hides
      // the entry list.
      WhenShown<SpecialCallDialog>([](SpecialCallDialog* s) {
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("LabelEntry"))->text(),
                 QString::fromStdString(
                     Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English).Option(OptionKey::PttIdBegin)));
        QVERIFY(!s->EntryList()->isVisibleTo(s));
        s->ChooseType(SpecialCallForm::PttId);
        s->accept();
      });
      d->SpecialButton(SpecialCallTarget::BeginCode)->click();
      QCOMPARE(d->PttCodeField(0)->text(), QStringLiteral("E61E2E3"));
      d->accept();
    });
    // Clicking node N7 opens the 5-Tone editor and so runs the handlers above.
    emit h.window->Tree()->itemClicked(h.TreeNode(QStringLiteral("N7")), 0);
    QVERIFY(special);
    // OK put the own identity in place of the placeholder.
    const FiveToneSettings& live = h.state.config.FiveTone;
    // The six-character placeholder became the five characters "1E2E3", so the length went from 12
    // to 11.
    QCOMPARE(QString::fromStdString(live.Entry[4].Code.Text()), QStringLiteral("12345D1E2E3"));
    QCOMPARE(int(live.Entry[4].Len), 11);
    QCOMPARE(int(live.Separator), 13);

    h.prompt.Clear();
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProWrite);
    QCOMPARE(h.prompt.Texts().back(), h.shell.language.Text(TextKey::WriteDone));
    // The virtual radio's image is decoded into a fresh state, so these checks see the bytes that
    // were written, not the editor's copy.
    AppState radio;
    radio.image = h.link->VirtualRadio().Image();
    DecodeAllRegions(radio);
    QCOMPARE(QString::fromStdString(radio.config.FiveTone.Entry[4].Code.Text()), QStringLiteral("12345D1E2E3"));
    QCOMPARE(int(radio.config.FiveTone.Entry[4].Free.Stored()), 0);
    QCOMPARE(QString::fromStdString(radio.config.FiveTone.BeginCode.Code.Text()), QStringLiteral("E61E2E3"));
    QCOMPARE(QString::fromStdString(radio.config.FiveTone.SelfId.Text()), QStringLiteral("11223"));

    // Reading back gives the same entries.
    const FiveToneSettings written = h.state.config.FiveTone;
    // Clearing the live settings means only the read can restore them.
    h.state.config.FiveTone = FiveToneSettings{};
    h.prompt.Clear();
    h.prompt.Answer(PromptAnswer::No);  // do not save the changed data first
    h.prompt.Answer(PromptAnswer::Ok);
    h.RunExchange(Command::ProRead);
    QCOMPARE(h.prompt.Texts().back(), h.shell.language.Text(TextKey::ReadDone));
    // Every entry's free flag, code and length must match what was written.
    for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
      QCOMPARE(h.state.config.FiveTone.Entry[j].Free, written.Entry[j].Free);
      QCOMPARE(h.state.config.FiveTone.Entry[j].Code.Text(), written.Entry[j].Code.Text());
      QCOMPARE(h.state.config.FiveTone.Entry[j].Len, written.Entry[j].Len);
    }
  }

  void cancelAndShortCalledCodeChangeNothing() {
    EditorHarness h;
    WhenShown<FiveToneEditorDialog>([&h](FiveToneEditorDialog* d) {
      d->Table()->setCurrentCell(9, 0);
      WhenShown<SpecialCallDialog>([&h](SpecialCallDialog* s) {
        QCOMPARE(s->EntryList()->currentText(), QStringLiteral("9"));
        // A four-digit called code is refused: accept leaves the dialog open with a five-digit
        // message, and the reject that follows leaves entry 9 free with an empty kind cell.
        s->DataCalledCode()->setText(QStringLiteral("1234"));
        s->accept();
        QVERIFY(s->isVisible());
        QCOMPARE(h.prompt.Texts().back(), h.shell.language.Msg(MsgKey::CodesNeedFiveDigits));
        s->reject();
      });
      d->SpecialButton(SpecialCallTarget::DecodeEntry)->click();
      QCOMPARE(int(d->Form().Working().FiveTone.Entry[9].Free.Stored()), 1);
      QVERIFY(d->Table()->item(9, kKindColumn)->text().isEmpty());
      d->reject();
    });
    // Here the 5-Tone editor opens through the View5Tone action, not the tree.
    h.window->Action(Command::View5Tone)->trigger();
  }

  void messageForTheEndCodeStopsAtEightCharacters() {
    EditorHarness h;
    // An own identity is set before the end code is composed.
    h.state.config.FiveTone.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
    WhenShown<FiveToneEditorDialog>([&h](FiveToneEditorDialog* d) {
      WhenShown<SpecialCallDialog>([&h](SpecialCallDialog* s) {
        QLineEdit* message = s->Message();
        message->setFocus();
        // Typed letters are uppercased and the space is dropped, so "abc d" becomes "ABCD".
        QTest::keyClicks(message, "abc d");
        QCOMPARE(message->text(), QStringLiteral("ABCD"));
        h.prompt.Clear();
        // Only four more letters fit, giving eight in all; the refused "I" and "J" each raise a
        // message.
        QTest::keyClicks(message, "efghij");
        QCOMPARE(message->text(), QStringLiteral("ABCDEFGH"));
        QCOMPARE(h.prompt.Texts().size(), std::size_t{2});  // one message per refused character
        QCOMPARE(h.prompt.Texts().front(), h.shell.language.Msg(MsgKey::MessageTooLong));
        s->accept();
      });
      d->SpecialButton(SpecialCallTarget::EndCode)->click();
      // Accepting fills the end code field with 24 characters.
      QCOMPARE(d->PttCodeField(1)->text().size(), 24);
      d->reject();
    });
    h.window->Action(Command::View5Tone)->trigger();
  }
};

}  // namespace tolvaro

// QTEST_MAIN supplies main, which runs each private slot as a test.
QTEST_MAIN(tolvaro::SpecialCallTest)
#include "call_composer_qtest.moc"
