/*
 * Searches the grid rows for a text in the receive frequency, transmit frequency or name cell, as
 * the grid shows them, ignoring case for ASCII letters. The search starts after a given row, wraps
 * round, and returns the first row that matches.
 */
#include "shell/channel_find.h"

#include <algorithm>
#include <string>

#include "shell/channel_grid.h"

namespace tolvaro {
namespace {

// The first row texts: receive frequency, transmit frequency, name.
constexpr int kSearchedColumns = 3;

// Only ASCII a to z are folded; other bytes, including those of UTF-8 letters, must match exactly.
char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Contains(std::string_view cell, std::string_view text) {
  const auto same = [](char a, char b) { return Folded(a) == Folded(b); };
  return std::search(cell.begin(), cell.end(), text.begin(), text.end(), same) != cell.end();
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // Only spaces and tabs are trimmed; an all-blank text becomes empty.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

int FindChannelRow(const AppState& state, const Language& language, std::string_view text, int after) {
  text = Trimmed(text);
  if (text.empty()) return 0;
  const GridContext context = MakeGridContext(state, language);
  // `after` is clamped to 0..`kGridRows`; 0 starts the search at row 1.
  const int start = std::clamp(after, 0, kGridRows);
  for (int step = 1; step <= kGridRows; ++step) {
    // With `after` 5 the rows go 6, 7, … `kGridRows`, then 1 … 5, so `after` itself comes last.
    const int row = (start + step - 1) % kGridRows + 1;
    const auto cells = GridRowTexts(state, row, context);
    for (int column = 0; column < kSearchedColumns && column < static_cast<int>(cells.size()); ++column)
      if (Contains(cells[static_cast<std::size_t>(column)], text)) return row;
  }
  return 0;
}

}  // namespace tolvaro
