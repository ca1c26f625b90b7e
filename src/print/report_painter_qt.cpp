#include "print/report_painter_qt.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cerrno>
#include <span>

#include "core/atomic_write.h"
#include "core/platform_files.h"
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

// A run that is too long for its room is set smaller, down to this share of
// its size, and then cut.
constexpr double kSmallestScale = 0.7;
// The gap kept before the next column, fraction of the room.
constexpr double kColumnGap = 0.02;

void DrawPage(QPainter& painter, const ReportPage& page, const QString& family, double width, double height) {
  for (const TextRun& run : page.runs) {
    const FittedRun fitted = FitRun(run, family, *painter.device(), width);
    const QFontMetricsF metrics(fitted.font, painter.device());
    painter.setFont(fitted.font);
    painter.drawText(QPointF(fitted.x, run.y * height + metrics.ascent()), fitted.text);
  }
}

}  // namespace

FittedRun FitRun(const TextRun& run, const QString& family, const QPaintDevice& device, double width) {
  FittedRun fitted{RunFont(family, run), QText(run.text), 0.0};
  // A centred line wider than the page (the title on narrow paper) may use
  // the whole width and is only set smaller; other runs end where their
  // column does.
  const double room = run.centred ? width : std::max(0.0, (run.right - run.x) * width * (1.0 - kColumnGap));
  const double advance = QFontMetricsF(fitted.font, &device).horizontalAdvance(fitted.text);
  if (advance > room && advance > 0) {
    // Glyph widths do not shrink exactly with the size: step down until the
    // text fits or the smallest size is reached.
    const double floor = run.centred ? 0.0 : kSmallestScale;
    double scale = std::max(floor, room * 0.98 / advance);
    for (int step = 0; step < 20; ++step) {
      fitted.font.setPointSizeF(run.pointSize * scale);
      if (QFontMetricsF(fitted.font, &device).horizontalAdvance(fitted.text) <= room || scale <= floor) break;
      scale = std::max(floor, scale * 0.97);
    }
    const QFontMetricsF smaller(fitted.font, &device);
    if (smaller.horizontalAdvance(fitted.text) > room && !run.centred)
      fitted.text = smaller.elidedText(fitted.text, Qt::ElideRight, room);
  }
  const QFontMetricsF metrics(fitted.font, &device);
  fitted.x = run.centred ? (width - metrics.horizontalAdvance(fitted.text)) / 2 : run.x * width;
  return fitted;
}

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
                              : QSystemText(platform::ErrorText(failure.error != 0 ? failure.error : EIO));
    error += QStringLiteral(".");
    return false;
  }
  return true;
}

QPageLayout DefaultReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
}

}  // namespace tolvaro
