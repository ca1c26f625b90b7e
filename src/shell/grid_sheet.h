#pragma once
// The channel grid as a spreadsheet sees it: the columns that travel, and the
// grid's rows as tab-separated text for the clipboard (one line per row, the
// cell texts as the grid shows them).

#include <array>
#include <string>

#include "config/app_state.h"
#include "shell/channel_grid.h"

namespace tolvaro {

// The grid columns a spreadsheet sees, in order: 1..10 without the hidden
// aux-mode column 6.
inline constexpr std::array<int, 9> kSheetColumns = {1, 2, 3, 4, 5, 7, 8, 9, 10};

// Grid rows first..last (1..203) as tab-separated text, one line per row
// ending in "\n"; an empty row gives empty cells.
std::string GridRowsAsTsv(const AppState& state, int firstRow, int lastRow, const GridContext& context);

}  // namespace tolvaro
