#pragma once
// Where the window shows a problem of the check: a channel's problem at its
// grid cell (row and data column of the field), any other at the editor of
// its section; and the grid rows that have problems, with their texts.

#include <map>
#include <string>
#include <vector>

#include "config/configuration_check.h"
#include "shell/main_window_model.h"
#include "text/language.h"

namespace tolvaro {

struct ProblemPlace {
  int gridRow = 0;     // 1..203 for a channel's problem, else 0
  int gridColumn = 0;  // the grid's data column (0-based) of the field
  Command editor = Command::None;
};
ProblemPlace PlaceOf(const Problem& problem);

struct RowProblems {
  ProblemLevel worst = ProblemLevel::Note;
  std::string text;  // one line per problem of the row
};
// The grid rows that have problems (notes included), by row.
std::map<int, RowProblems> ProblemsByRow(const std::vector<Problem>& problems, const Language& language);

}  // namespace tolvaro
