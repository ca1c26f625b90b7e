#pragma once
// Draws a report on a page device with QPainter: a printer in the
// application, a PDF file in the application and on the command line. Needs
// Qt Gui only, so the command line can print without Widgets.

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>
#include <functional>

#include "print/report_layout.h"

namespace tolvaro {

// Lays the report out for a page device of the given context.
using ReportBuilder = std::function<Report(const ReportContext&)>;

// The device's printable height and the current date and time (ISO date,
// 24-hour time).
ReportContext ReportContextOf(const QPaintDevice& device);

// Builds the report for the device and draws every page on it. False, with
// the reason in `error`, when the device cannot be drawn on or a page cannot
// be started.
bool PaintReport(const ReportBuilder& build, QPagedPaintDevice& device, QString& error);

// Draws the report into the bytes of a PDF with this page layout.
bool RenderReportPdf(const ReportBuilder& build, const QPageLayout& layout, QByteArray& bytes, QString& error);

// Draws the report into a PDF with this page layout and writes the file
// atomically: a failure leaves any earlier file at `path` as it was, and a
// path that is no regular file (a device, a pipe) is refused.
bool WriteReportPdf(const ReportBuilder& build, const QString& path, const QPageLayout& layout, QString& error);

// How one run is drawn on a device whose printable width is `width` device
// units: its font (set smaller when the text is too long for its room), its
// text (cut with an ellipsis when even the smaller font does not fit) and its
// left edge.
struct FittedRun {
  QFont font;
  QString text;
  double x;
};
FittedRun FitRun(const TextRun& run, const QString& family, const QPaintDevice& device, double width);

// The page layout of a report on A4 paper with 8 mm margins.
QPageLayout DefaultReportPageLayout();

}  // namespace tolvaro
