/*
 * Works out where the window shows a configuration problem: a channel's problem goes to its grid
 * row and data column, and any other problem goes to its section's editor command. ProblemsByRow
 * groups the channel problems by grid row, keeping the most severe level and the joined lines, for
 * the row marks.
 */
#include "shell/problem_places.h"

#include <array>
#include <string_view>

#include "config/problem_text.h"

namespace tolvaro {
namespace {

// One field-to-column pair. Several fields can share a column, as the tone mode, CTCSS index and
// DCS code fields do.
struct ColumnRow {
  std::string_view field;
  int column;
};
// The grid's data column of each channel field (see channel_grid.h); a field
// the grid does not show goes to the first column of its row.
constexpr std::array<ColumnRow, 16> kColumns = {{
    {"RxFreq", 0},        {"TxOffset", 1},       {"Name", 2},          {"StepIndex", 3},
    {"Bandwidth", 4},     {"TxPower", 6},        {"TxToneMode", 7},    {"TxCtcssIndex", 7},
    {"TxDcsCode", 7},     {"RxToneMode", 8},     {"RxCtcssIndex", 8},  {"RxDcsCode", 8},
    {"OptionalSignal", 9}, {"DtmfCode", 9},      {"TwoToneCode", 9},   {"FiveToneCode", 9},
}};

Command EditorOf(ProblemArea area) {
  switch (area) {
    case ProblemArea::Channels: return Command::EditChannel;
    case ProblemArea::Options: return Command::ViewSetMode;
    case ProblemArea::Scan: return Command::ViewScan;
    case ProblemArea::Dtmf: return Command::ViewDtmf;
    case ProblemArea::TwoTone: return Command::View2Tone;
    case ProblemArea::FiveTone: return Command::View5Tone;
    case ProblemArea::CommBook: return Command::CommBook;
    case ProblemArea::Alert: return Command::ViewAlert;
  }
  // Reached only for an area value that the switch does not list.
  return Command::None;
}

}  // namespace

ProblemPlace PlaceOf(const Problem& problem) {
  ProblemPlace place{0, 0, EditorOf(problem.area)};
  // Anything other than a Channel item in the Channels area keeps row 0, which callers take as
  // having no grid cell.
  if (problem.area != ProblemArea::Channels || !problem.item || problem.item->kind != ItemKind::Channel) return place;
  place.gridRow = problem.item->index;
  // The whole table is scanned and the last matching entry wins; a field not in the table leaves
  // column 0.
  for (const ColumnRow& row : kColumns)
    if (row.field == problem.field) place.gridColumn = row.column;
  return place;
}

std::map<int, RowProblems> ProblemsByRow(const std::vector<Problem>& problems, const Language& language) {
  std::map<int, RowProblems> rows;
  for (const Problem& p : problems) {
    const int row = PlaceOf(p).gridRow;
    // Row 0 means the problem is not a channel's, so it gets no row mark.
    if (row == 0) continue;
    RowProblems& r = rows[row];
    // A row's first problem sets worst directly; later ones add a newline first. std::min keeps
    // the smaller level value, which the icon table pairs with the more serious message box.
    if (!r.text.empty()) r.text += "\n";
    else r.worst = p.level;
    r.worst = std::min(r.worst, p.level);
    r.text += LevelText(p.level, language) + ": " + ProblemFieldText(p, language) + ": " + ProblemMessage(p, language);
  }
  return rows;
}

}  // namespace tolvaro
