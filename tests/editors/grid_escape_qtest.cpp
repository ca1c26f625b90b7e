// Escape in an open cell of the 2-Tone, 5-Tone and book grids gives up what
// was typed into that cell only: the dialog stays open, and the cells stored
// before reach the record on OK.

#include <QComboBox>
#include <QLineEdit>

#include "editors/comm_book_dialog.h"
#include "editors/five_tone_editor_dialog.h"
#include "editors/two_tone_editor_dialog.h"
#include "editor_harness.h"

namespace tolvaro {

namespace {

// Types `text` into the open text editor, then Escape: the editor is still
// open over its cell, holds the text it opened with, and the dialog is open.
void TypeThenEscape(QDialog& dialog, QLineEdit* editor, const char* text) {
  QVERIFY(editor);
  const QString opened = editor->text();
  QTest::keyClicks(editor, text);
  QVERIFY(editor->text() != opened);
  QTest::keyClick(editor, Qt::Key_Escape);
  QVERIFY(dialog.isVisible());
  QCOMPARE(editor->text(), opened);
}

}  // namespace

class GridEscapeTest : public QObject {
  Q_OBJECT

 private slots:
  void twoTone() {
    EditorHarness h;
    TwoToneEditorDialog d(h.state, h.shell.language);
    d.show();
    d.Pages()->setCurrentIndex(1);
    d.EnterCell(3, 1);
    QTest::keyClicks(d.OpenEditor(), "1000");
    QTest::keyClick(d.OpenEditor(), Qt::Key_Return);  // stored; tone 2 opens
    const QString tone2 = d.Table()->item(2, 2)->text();
    TypeThenEscape(d, d.OpenEditor(), "555");
    QTest::keyClick(d.OpenEditor(), Qt::Key_Return);
    QCOMPARE(d.Table()->item(2, 2)->text(), tone2);
    d.accept();
    QCOMPARE(int(h.state.config.TwoTone.Entry[2].Tone1), 10000);
  }

  void fiveTone() {
    EditorHarness h;
    FiveToneSettings& tones = h.state.config.FiveTone;
    tones.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
    for (const std::size_t i : {0U, 1U}) {
      tones.Entry[i].Free = false;
      tones.Entry[i].Code = FixedText<kFiveToneCodeWidth>::WithNul("123");
      tones.Entry[i].Len = 3;
    }
    FiveToneEditorDialog d(h.state, h.shell.language, h.prompt);
    d.show();
    d.EnterCell(1, kNameColumn);
    QTest::keyClicks(qobject_cast<QLineEdit*>(d.OpenEditor()), "Base");
    d.EnterCell(2, kNameColumn);  // stores the first name
    TypeThenEscape(d, qobject_cast<QLineEdit*>(d.OpenEditor()), "Far");
    // A list has no typing to give up; Escape leaves it and the dialog open.
    d.EnterCell(2, kStandardColumn);
    auto* standards = qobject_cast<QComboBox*>(d.OpenEditor());
    QVERIFY(standards);
    QTest::keyClick(standards, Qt::Key_Escape);
    QVERIFY(d.isVisible());
    d.accept();
    QCOMPARE(QString::fromStdString(tones.Entry[0].Name.Text()), QStringLiteral("Base"));
    QCOMPARE(QString::fromStdString(tones.Entry[1].Name.Text()), QString());
    QVERIFY(h.prompt.Texts().empty());
  }

  void book() {
    EditorHarness h;
    // A name the typing rule would write in capitals: given back, it keeps its bytes.
    h.state.config.Book[1].Name = FixedText<7>::WithNul("low");
    CommBookDialog d(h.state, h.shell.language, h.prompt, h.chooser);
    d.show();
    d.Grid()->setCurrentCell(1, 1);
    QTest::keyClicks(d.EditBox(), "42");
    d.Grid()->setCurrentCell(1, 2);  // stores the call ID
    QLineEdit* name = d.EditBox();
    TypeThenEscape(d, name, "ab");
    QCOMPARE(d.EditBox(), name);
    d.Grid()->setCurrentCell(0, 0);
    QCOMPARE(d.Grid()->item(1, 2)->text(), QStringLiteral("low"));
    d.accept();
    QCOMPARE(QString::fromStdString(h.state.config.Book[0].CallId.Text()), QStringLiteral("42"));
    QCOMPARE(QString::fromStdString(h.state.config.Book[0].Name.Text()), QStringLiteral("low"));
  }
};

}  // namespace tolvaro

QTEST_MAIN(tolvaro::GridEscapeTest)
#include "grid_escape_qtest.moc"
