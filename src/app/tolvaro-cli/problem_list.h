#pragma once
// The problems of a configuration on a terminal: what `tolvaro-cli check`
// prints and what a write prints before it goes on or refuses.

#include <ostream>
#include <vector>

#include "config/app_state.h"
#include "config/configuration_check.h"
#include "text/language.h"

namespace tolvaro::cli {

// A data file does not hold the feature switches, which the application
// keeps in its settings: the command line checks without them.
inline constexpr CheckScope kCommandLineScope{.featureSwitchesKnown = false};

// One line per problem (texts from files with their control characters
// escaped), then the count line.
void PrintProblems(std::ostream& out, const std::vector<Problem>& problems, const Language& language);

// The check before a write: errors and warnings go to stderr (notes are left
// to `check`); true when the write may go on: no error, or `force`.
bool CheckBeforeWrite(const AppState& state, bool force, const Language& language);

}  // namespace tolvaro::cli
