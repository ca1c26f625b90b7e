/*
 * Prints a configuration's problems as one line each plus a count line, and decides whether a
 * write may go on: CheckBeforeWrite runs the check, drops the notes and prints what is left
 * through PrintProblems.
 */
#include "problem_list.h"

#include <algorithm>
#include <iostream>

#include "config/problem_text.h"
#include "text/language_keys.h"
#include "text/shown_value.h"

namespace tolvaro::cli {

void PrintProblems(std::ostream& out, const std::vector<Problem>& problems, const Language& language) {
  for (const Problem& p : problems) out << ShownValue(ProblemLine(p, language), std::string::npos) << "\n";
  out << ProblemCountText(CountProblems(problems), language) << "\n";
}

bool CheckBeforeWrite(const AppState& state, bool force, const Language& language) {
  std::vector<Problem> problems = CheckConfiguration(state, kCommandLineScope);
  std::erase_if(problems, [](const Problem& p) { return p.level == ProblemLevel::Note; });
  if (problems.empty()) return true;
  PrintProblems(std::cerr, problems, language);
  // Warnings alone are printed but never stop the write; an error stops it unless `force` is
  // given.
  const bool errors = CountProblems(problems).errors > 0;
  if (errors && !force) {
    std::cerr << "tolvaro-cli: " << language.Msg(MsgKey::WriteRefused) << "\n";
    return false;
  }
  return true;
}

}  // namespace tolvaro::cli
