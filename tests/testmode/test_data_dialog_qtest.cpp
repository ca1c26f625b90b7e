// The test-data dialog as the user meets it: typed characters, the
// swallowed clipboard keys, Enter, OK (which refuses a field holding no
// byte) and Cancel.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include "core/scripted_prompt.h"
#include "testmode/test_data_dialog.h"

namespace tolvaro {

class NoFiles : public FileChooser {
 public:
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return std::nullopt; }
};

class TestDataDialogTest : public QObject {
  Q_OBJECT

 private:
  TestDataState state_;
  Language language_;
  ScriptedPrompt prompt_;
  NoFiles chooser_;

 private slots:
  void init() {
    state_ = TestDataState{};
    state_.live.bytes[2] = 0x7E;
  }

  void showsTheLiveBytes() {
    TestDataDialog dialog(state_, language_, prompt_, chooser_);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Test Data"));
    QCOMPARE(dialog.Field(2)->text(), QStringLiteral("7E"));
    QCOMPARE(dialog.Field(0)->text(), QStringLiteral("00"));
  }

  void typingTakesOnlyHexDigitsInCapitals() {
    TestDataDialog dialog(state_, language_, prompt_, chooser_);
    QLineEdit* field = dialog.Field(5);
    field->clear();
    QTest::keyClicks(field, "aG");
    QCOMPARE(field->text(), QStringLiteral("A"));
    QTest::keyClicks(field, "z9");
    QCOMPARE(field->text(), QStringLiteral("A9"));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);  // cut is swallowed
    QCOMPARE(field->text(), QStringLiteral("A9"));
  }

  void okWritesTheLiveRecordAndCancelDoesNot() {
    {
      TestDataDialog dialog(state_, language_, prompt_, chooser_);
      dialog.Field(3)->setText(QStringLiteral("1F"));
      dialog.reject();
    }
    QCOMPARE(int(state_.live.bytes[3]), 0);
    TestDataDialog dialog(state_, language_, prompt_, chooser_);
    dialog.Field(3)->setText(QStringLiteral("1F"));
    dialog.Field(4)->setText(QStringLiteral("9"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(state_.live.bytes[3]), 0x1F);
    QCOMPARE(int(state_.live.bytes[4]), 0x09);
    QCOMPARE(int(state_.live.bytes[2]), 0x7E);
  }

  // Text that bypasses the typing rule (dropped here; a middle-click paste
  // arrives the same way) or an emptied field is refused on OK: the dialog
  // stays open on that field and the live record keeps its bytes.
  void okRefusesAFieldThatHoldsNoByte() {
    prompt_.Clear();
    TestDataDialog dialog(state_, language_, prompt_, chooser_);
    dialog.show();
    QLineEdit* field = dialog.Field(2);
    field->clear();
    QMimeData mime;
    mime.setText(QStringLiteral("Z9"));
    QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Straight to the field: the application passes a drop on only within a
    // drag it started itself.
    static_cast<QObject*>(field)->event(&drop);
    QCOMPARE(field->text(), QStringLiteral("Z9"));
    dialog.Field(5)->setText(QStringLiteral("44"));
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(int(state_.live.bytes[2]), 0x7E);
    QCOMPARE(int(state_.live.bytes[5]), 0);
    QCOMPARE(prompt_.Messages().size(), std::size_t{1});
    QVERIFY(QApplication::focusWidget() == field || dialog.focusWidget() == field);

    field->clear();
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(int(state_.live.bytes[2]), 0x7E);
    QCOMPARE(prompt_.Messages().size(), std::size_t{2});

    field->setText(QStringLiteral("7"));
    dialog.accept();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(int(state_.live.bytes[2]), 0x07);
    QCOMPARE(int(state_.live.bytes[5]), 0x44);
  }
};

}  // namespace tolvaro

QTEST_MAIN(tolvaro::TestDataDialogTest)
#include "test_data_dialog_qtest.moc"
