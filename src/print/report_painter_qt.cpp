#include "print/report_painter_qt.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <cstring>
#include <span>

#include "core/atomic_write.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

constexpr double kPointsPerInch = 72.0;

QFont RunFont(const QString& family, const TextRun& run) {
  QFont font(family);
  font.setPointSize(run.pointSize);
  font.setBold(run.bold);
  // No ligatures: text copied or searched in a PDF reads as printed ("Offset" keeps its two letters f).
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

void DrawPage(QPainter& painter, const ReportPage& page, const QString& family, double width, double height) {
  for (const TextRun& run : page.runs) {
    const QString text = QText(run.text);
    QFont font = RunFont(family, run);
    QFontMetricsF metrics(font, painter.device());
    // A centred line wider than the page (the title on narrow paper) is set
    // smaller so that it stays whole.
    if (const double advance = metrics.horizontalAdvance(text); run.centred && advance > width) {
      font.setPointSizeF(run.pointSize * width * 0.98 / advance);
      metrics = QFontMetricsF(font, painter.device());
    }
    painter.setFont(font);
    const double x = run.centred ? (width - metrics.horizontalAdvance(text)) / 2 : run.x * width;
    painter.drawText(QPointF(x, run.y * height + metrics.ascent()), text);
  }
}

}  // namespace

ReportContext ReportContextOf(const QPaintDevice& device) {
  const QDateTime now = QDateTime::currentDateTime();
  ReportContext context;
  context.pageHeightPoints = device.height() * kPointsPerInch / device.logicalDpiY();
  context.date = Utf8Text(now.toString(QStringLiteral("yyyy-MM-dd")));
  context.time = Utf8Text(now.toString(QStringLiteral("HH:mm")));
  return context;
}

bool PaintReport(const ReportBuilder& build, QPagedPaintDevice& device, QString& error) {
  const Report report = build(ReportContextOf(device));
  QPainter painter;
  if (!painter.begin(&device)) {
    error = QStringLiteral("The printer or file cannot be opened for printing.");
    return false;
  }
  const QString family = QText(report.fontFamily);
  const double width = device.width();
  const double height = device.height();
  for (std::size_t p = 0; p < report.pages.size(); ++p) {
    if (p > 0 && !device.newPage()) {
      painter.end();
      error = QStringLiteral("The printer refused page %1.").arg(p + 1);
      return false;
    }
    DrawPage(painter, report.pages[p], family, width, height);
  }
  if (!painter.end()) {
    error = QStringLiteral("The printer could not finish the document.");
    return false;
  }
  return true;
}

bool RenderReportPdf(const ReportBuilder& build, const QPageLayout& layout, QByteArray& bytes, QString& error) {
  bytes.clear();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setPageLayout(layout);
  pdf.setCreator(QStringLiteral("Tolvaro"));
  pdf.setTitle(QStringLiteral("Tolvaro Radio Programming Information"));
  return PaintReport(build, pdf, error);
}

bool WriteReportPdf(const ReportBuilder& build, const QString& path, const QPageLayout& layout, QString& error) {
  QByteArray bytes;
  if (!RenderReportPdf(build, layout, bytes, error)) return false;
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size()));
  WriteFailure failure;
  if (!WriteFileAtomically(PathBytes(path), data, &failure)) {
    error = QStringLiteral("Cannot write \"%1\": ").arg(path);
    error += failure.notAFile ? QStringLiteral("it is not a regular file (a device, a pipe or a folder)")
                              : QSystemText(std::strerror(failure.error != 0 ? failure.error : EIO));
    error += QStringLiteral(".");
    return false;
  }
  return true;
}

QPageLayout DefaultReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
}

}  // namespace tolvaro
