// The editors' typing rules on an offscreen display: what a field takes
// when text is typed or pasted, what it keeps, and where Enter goes.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "editors/typed_fields_qt.h"

namespace tolvaro {

namespace {

// Types `text` key by key; QTest's own key clicks know ASCII only.
void Type(QLineEdit& field, const QString& text) {
  // Each character goes out as a key press with Key_unknown and the character as its text, so the
  // field's own input handling receives it. No key release is sent.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&field, &press);
  }
}

}  // namespace

class TypingRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // For each case the stored text is set first, then typed, then inserted. QLineEdit::insert skips
  // key events, so the rule has to cover pastes as well.
  void fieldsTakeWhatTheirFilterTakes() {
    struct Case {
      const char* what;
      KeyFilter filter;
      int maxLength;
      QString before;
      QString typed;   // typed at the end, key by key
      QString pasted;  // then inserted at the end, as a paste or a drop arrives
      QString after;
    };
    // In the first case, "1a-g" typed keeps 1 and A and drops - and g. The pasted "bx" then adds
    // only B, which gives "1AB". In the last case, "1234" stops at the width of 3 and the pasted 5
    // is dropped.
    const Case cases[] = {
        {"letters become capitals", HexDigitKey, 24, "", "1a-g", "bx", "1AB"},
        {"refused characters are dropped, not the text", BookNameKey, 7, "", "ab-1", "c.d", "AB1CD"},
        {"characters from 128 up are refused", PrintableKey, 7, "", QStringLiteral(u"A\u00e9\u4e2d"), QStringLiteral(u"\u00e9B"), "AB"},
        {"stored characters from 128 up stay", PrintableKey, 7, QStringLiteral(u"Caf\u00e9"), "s", "!", QStringLiteral(u"Caf\u00e9s!")},
        {"at most the field's width", DigitKey, 3, "", "1234", "5", "123"},
    };
    for (const auto& c : cases) {
      // Every case gets a new field, so no rule or text carries over from one case to the next.
      QLineEdit field;
      ApplyTypingRule(&field, c.filter, c.maxLength);
      // setText is not filtered, so stored characters from 128 up remain. Only typed and pasted
      // text must pass the filter.
      field.setText(c.before);
      Type(field, c.typed);
      field.insert(c.pasted);
      QVERIFY2(field.text() == c.after, qPrintable(QString::fromLatin1(c.what) + ": " + field.text()));
    }
  }

  void aRefusedKeyIsNoEdit() {
    QLineEdit field;
    ApplyTypingRule(&field, DigitKey, 5);
    field.setText(QStringLiteral("12"));
    // textEdited counts user edits. A refused key must not emit it.
    const QSignalSpy edits(&field, &QLineEdit::textEdited);
    Type(field, QStringLiteral("x"));
    QCOMPARE(edits.count(), 0);
    Type(field, QStringLiteral("3"));
    QCOMPARE(edits.count(), 1);
    QCOMPARE(field.text(), QStringLiteral("123"));
  }

  void enterMovesToTheNextFieldOrRunsTheFieldsAction() {
    EditorDialog dialog;
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("one"), QStringLiteral("two")});
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    int actions = 0;
    ApplyTypingRule(first, DigitKey, 5);
    // Only the second field gets an action, so Return runs the action there and moves focus on
    // from the other widgets.
    ApplyTypingRule(second, DigitKey, 5, [&actions] { ++actions; });
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : {static_cast<QWidget*>(list), static_cast<QWidget*>(first), static_cast<QWidget*>(second)})
      layout->addWidget(w);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Key focus is tested offscreen, so the dialog must be active before any key is sent.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    list->setFocus();
    // Return in the combo box moves to the next field instead of being swallowed.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), second);
    // Return in a field with an action runs the action once and keeps focus. It does not close the
    // dialog.
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(actions, 1);
    QCOMPARE(QApplication::focusWidget(), second);
    QVERIFY(dialog.isVisible());
  }
};

}  // namespace tolvaro

QTEST_MAIN(tolvaro::TypingRulesTest)
#include "typing_rules_qtest.moc"
