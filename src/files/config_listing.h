#pragma once
// A plain-text listing of a configuration for the terminal: the band, the
// channels as a table, then every group of settings with its values.

#include <string>

#include "config/app_state.h"

namespace tolvaro {

std::string ConfigurationListing(const AppState& state);

}  // namespace tolvaro
