// The test-data dialog as the user meets it: typed characters, the
// swallowed clipboard keys, Enter, OK and Cancel.

#include <QApplication>
#include <QTest>

#include "testing/scripted_prompt.h"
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
    dialog.Field(4)->setText(QString());
    dialog.accept();
    QCOMPARE(int(state_.live.bytes[3]), 0x1F);
    QCOMPARE(int(state_.live.bytes[4]), 0);
    QCOMPARE(int(state_.live.bytes[2]), 0x7E);
  }
};

}  // namespace tolvaro

QTEST_MAIN(tolvaro::TestDataDialogTest)
#include "test_data_dialog_qtest.moc"
