#pragma once
// Spreadsheet cells pasted into the channel grid: tab-separated text fills
// rows from the cursor, in the columns a spreadsheet sees
// (shell/grid_sheet.h), each cell checked by the channel editor's rules.

#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "text/language.h"

namespace tolvaro {

// Pastes tab-separated text with its first cell at grid row `row` (1..203)
// and grid column `column` (1..10; the hidden column is skipped). Every cell
// that could be stored is; the others are listed ("Row 9, Step "7K": ...").
// Rows beyond the grid's last are listed as well. A block whose first row
// names the columns of the CSV layout (Location and Frequency among them) is
// stored as CSV import stores rows, by those names; its refused rows are
// listed by line ("line 3: ...").
std::vector<std::string> PasteTsv(AppState& state, const Language& language, std::string_view text, int row,
                                  int column);

// Splits tab-separated text into rows of cells ("\r\n" or "\n"; a final line
// break ends the last row).
std::vector<std::vector<std::string>> SplitTsv(std::string_view text);

}  // namespace tolvaro
