#pragma once
// The printed report as an abstract, device-free layout: pages of text runs
// placed at fractions of the printable width and height, with their font size
// and weight. The Qt page device draws it on a printer or a PDF file; tests
// read it directly.
//
// Every page carries the common header (title, date and time, model, band,
// file) and the footer "- n -", numbered from 1 over the whole report. The
// chosen sections follow in a fixed order (see PrintSection). Their captions
// and texts come from the editors' form models, built on a copy of the state,
// and channels from their records and the channel editor's lists
// (ChannelLines), so the report shows what the editors show and printing
// changes nothing.

#include <string>
#include <vector>

#include "config/app_state.h"
#include "print/print_selection.h"
#include "text/language.h"

namespace tolvaro {

struct TextRun {
  double x = 0;  // left edge, fraction of the printable width (unused when centred)
  double y = 0;  // top of the line, fraction of the printable height
  std::string text;
  int pointSize = 10;
  bool bold = false;
  bool centred = false;  // centred across the printable width
  // Where the run must end, fraction of the printable width: the next
  // column's left edge, else the right margin. A text too long for its
  // column is set smaller, and cut if it still does not fit, so it never runs
  // into the next column.
  double right = 1.0;
};

struct ReportPage {
  std::vector<TextRun> runs;
};

struct Report {
  std::vector<ReportPage> pages;
  std::string fontFamily;  // the language's font (TextKey::FontFamily)
};

// What the report needs to know of the page device and the moment of printing.
struct ReportContext {
  double pageHeightPoints = 790;  // printable height of the page in points
  std::string date;               // the system's short date
  std::string time;               // the system's short time
};

inline constexpr int kReportTitleSize = 25;
inline constexpr int kReportTextSize = 10;

// Lays out the chosen sections. The state is only read: every editor works on
// a copy of it.
Report BuildReport(const AppState& state, const Language& language, const PrintSelection& selection,
                   const ReportContext& context);

// The spacing of lines, as a multiple of the font size, that the report uses
// on a page of this height: the natural spacing, or less on a page too short
// for a page of five channel blocks below the header.
double ReportLineSpacing(double pageHeightPoints);

}  // namespace tolvaro
