// The page device's fitting of a run into its column: a text too long for
// the room up to the next column is set smaller, and cut when even the
// smaller font does not fit; a text that fits is drawn as laid out.

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QtTest>

#include "print/report_painter_qt.h"

namespace tolvaro {

class ReportPainterTest : public QObject {
  Q_OBJECT

  static double Advance(const FittedRun& fitted, const QPaintDevice& device) {
    return QFontMetricsF(fitted.font, &device).horizontalAdvance(fitted.text);
  }

 private slots:
  void runsStayInsideTheirColumn_data() {
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("smaller");
    QTest::addColumn<bool>("cut");
    QTest::newRow("fits") << 5 << false << false;
    QTest::newRow("forty digits") << 40 << true << false;
    QTest::newRow("far too long") << 120 << true << true;
  }
  void runsStayInsideTheirColumn() {
    QFETCH(int, digits);
    QFETCH(bool, smaller);
    QFETCH(bool, cut);
    // A page on which 40 digits at 10 points take a little more than the
    // room between 0.15 and 0.55 of its width.
    QImage page(100, 100, QImage::Format_RGB32);
    const QString family = QStringLiteral("DejaVu Sans");
    QFont font(family);
    font.setPointSize(10);
    const double forty = QFontMetricsF(font, &page).horizontalAdvance(QString(40, QLatin1Char('7')));
    const double width = forty / 0.40 * 0.85;
    TextRun run{0.15, 0.5, std::string(static_cast<std::size_t>(digits), '7'), 10, false, false, 0.55};
    const FittedRun fitted = FitRun(run, family, page, width);
    QCOMPARE(fitted.x, 0.15 * width);
    QVERIFY2(fitted.x + Advance(fitted, page) < 0.55 * width, "the run reaches into the next column");
    QCOMPARE(fitted.font.pointSizeF() < 10.0, smaller);
    QCOMPARE(fitted.text.endsWith(QChar(0x2026)), cut);
    if (!cut) QCOMPARE(fitted.text, QString(digits, QLatin1Char('7')));
  }

  // A centred line is fitted to the whole width and never cut.
  void centredTitleIsOnlySetSmaller() {
    QImage page(300, 400, QImage::Format_RGB32);
    const std::string title = "Radio Programming Information of a long title";
    const TextRun run{0, 0.02, title, 25, true, true};
    const FittedRun fitted = FitRun(run, QStringLiteral("DejaVu Sans"), page, page.width());
    QCOMPARE(fitted.text, QString::fromUtf8(title.c_str()));
    QVERIFY(Advance(fitted, page) <= page.width());
    QVERIFY(fitted.x >= 0);
  }
};

}  // namespace tolvaro

QTEST_MAIN(tolvaro::ReportPainterTest)
#include "report_painter_qtest.moc"
