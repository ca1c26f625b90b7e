#pragma once
// The channels' part of the configuration check: each channel against the
// band and the encoder (CheckChannel, FirstUnfitField), its signalling
// references, the combinations the channel editor never makes, and the
// duplicates among channels.

#include <vector>

#include "config/configuration_check.h"

namespace tolvaro {

// Appends the problems of every listed channel, in grid order.
void CheckChannels(const AppState& state, CheckScope scope, std::vector<Problem>& problems);

// A frequency in 10 Hz units as the editors show it, "145.02500".
std::string UnitsText(long long units);

}  // namespace tolvaro
