/*
 * Builds clipboard text for a range of grid rows, joining with tabs only the GridRowTexts cells
 * whose columns are listed in kSheetColumns.
 */
#include "shell/grid_sheet.h"

namespace tolvaro {

std::string GridRowsAsTsv(const AppState& state, int firstRow, int lastRow, const GridContext& context) {
  std::string text;
  for (int row = firstRow; row <= lastRow; ++row) {
    const auto cells = GridRowTexts(state, row, context);
    for (std::size_t i = 0; i < kSheetColumns.size(); ++i) {
      if (i > 0) text += '\t';
      // kSheetColumns counts from 1, so column 7 reads cells[6].
      text += cells[static_cast<std::size_t>(kSheetColumns[i] - 1)];
    }
    text += '\n';
  }
  return text;
}

}  // namespace tolvaro
