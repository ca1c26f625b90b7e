// The Qt side of the text conversions: record bytes keep every byte through
// a QString, and show as the same characters the UTF-8 route gives.

#include <QTest>

#include "text/qstring_text_qt.h"

namespace tolvaro {

class QStringTextTest : public QObject {
  Q_OBJECT

 private slots:
  void everyRecordByteComesBack() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    const QString shown = QRecordText(bytes);
    QCOMPARE(shown.size(), qsizetype{256});
    QCOMPARE(RecordBytes(shown), bytes);
    QCOMPARE(shown, QText(RecordBytesAsUtf8(bytes)));
  }

  void charactersARecordCannotHold() {
    const QString typed = QStringLiteral(u"Caf\u00e9 \u4e2d\u20ac");
    QCOMPARE(RecordBytes(typed), std::string("Caf\xE9 ?\x80"));
    QCOMPARE(StorableRecordBytes(typed), std::string("Caf\xE9 \x80"));
    // A language text goes through UTF-8 unchanged.
    QCOMPARE(Utf8Text(QText("\xE4\xB8\xAD")), std::string("\xE4\xB8\xAD"));
  }
};

}  // namespace tolvaro

QTEST_APPLESS_MAIN(tolvaro::QStringTextTest)
#include "qstring_text_qtest.moc"
