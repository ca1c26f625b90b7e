#pragma once
// The channel grid and spreadsheets: copied rows go to the clipboard as
// tab-separated text with the grid's cell texts (one line per row, the
// visible columns from receive frequency to optional signalling), and
// tab-separated text pasted into the grid fills rows from the cursor, each
// cell checked by the channel editor's rules.

#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "shell/channel_grid.h"
#include "text/language.h"

namespace tolvaro {

// Grid rows first..last (1..203) as tab-separated text, one line per row
// ending in "\n"; an empty row gives empty cells.
std::string GridRowsAsTsv(const AppState& state, int firstRow, int lastRow, const GridContext& context);

// Pastes tab-separated text with its first cell at grid row `row` (1..203)
// and grid column `column` (1..10; the hidden column is skipped). Every cell
// that could be stored is; the others are listed ("Row 9, Step "7K": ...").
// Rows beyond the grid's last are listed as well.
std::vector<std::string> PasteTsv(AppState& state, const Language& language, std::string_view text, int row,
                                  int column);

// Splits tab-separated text into rows of cells ("\r\n" or "\n"; a final line
// break ends the last row).
std::vector<std::vector<std::string>> SplitTsv(std::string_view text);

}  // namespace tolvaro
