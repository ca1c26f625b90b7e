#pragma once
// Finding a channel in the grid by its name or its frequencies as the grid
// shows them ("145.5" finds the row showing "145.50000").

#include <string_view>

#include "config/app_state.h"
#include "text/language.h"

namespace tolvaro {

// The first grid row after `after` (1..203, going round past the last row to
// the first, `after` itself last) whose name, receive or transmit frequency
// cell contains `text`, letters in either case; 0 when no row does or the
// text is blank. Leading and trailing blanks of the text do not count.
int FindChannelRow(const AppState& state, const Language& language, std::string_view text, int after);

}  // namespace tolvaro
