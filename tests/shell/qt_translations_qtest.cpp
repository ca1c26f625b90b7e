// Qt's own texts follow the program's language: message-box buttons and the
// file dialog read Chinese with Chinese chosen, and English again after a
// switch back.

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "shell/qt_translations_qt.h"

using namespace tolvaro;

namespace {

QString ButtonText(QMessageBox& box, QMessageBox::StandardButton which) {
  return box.button(which)->text().remove(QLatin1Char('&'));
}

}  // namespace

class QtTranslationsTest : public QObject {
  Q_OBJECT
 private slots:
  void messageBoxAndFileDialogFollowTheLanguage() {
    QVERIFY(ApplyQtTranslations(LanguageIndex::Chinese));
    {
      QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                      QMessageBox::Ok | QMessageBox::Cancel);
      QCOMPARE(ButtonText(box, QMessageBox::Ok), QString::fromUtf8("确定"));
      QCOMPARE(ButtonText(box, QMessageBox::Cancel), QString::fromUtf8("取消"));
    }
    QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));

    // Choosing again does not stack translators; English removes them.
    QVERIFY(ApplyQtTranslations(LanguageIndex::Chinese));
    QVERIFY(ApplyQtTranslations(LanguageIndex::English));
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(ButtonText(box, QMessageBox::Ok), QStringLiteral("OK"));
    QCOMPARE(ButtonText(box, QMessageBox::Cancel), QStringLiteral("Cancel"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_qtest.moc"
