#pragma once
// A plain-text listing of a configuration for the terminal, in the
// application's words: the model and band, the channels as the grid shows
// them (grid order, VFO last), then each section with the captions and
// displayed values of its editor, and under "Other" the stored numbers no
// editor shows.

#include <string>

#include "config/app_state.h"
#include "text/language.h"

namespace tolvaro {

std::string ConfigurationListing(const AppState& state, const Language& language);

}  // namespace tolvaro
