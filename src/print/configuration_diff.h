#pragma once
// The differences between two configurations, as the application shows
// them: one per shown field whose text differs, grouped by section in the
// report's order, with the channel or entry label, the caption and both
// texts. Stored numbers that differ where no differing shown field names
// them (hidden lists, reserved bytes, values a list cannot show) follow
// under "Other" by their record names and stored integers, so no difference
// in the data files goes unreported.

#include <string>
#include <vector>

#include "config/app_state.h"
#include "print/shown_configuration.h"
#include "text/language.h"

namespace tolvaro {

struct ConfigDifference {
  std::string section;  // the section's title, or "Other"
  std::string owner;    // "CH 10", an entry's number, a record's name, or empty
  std::string label;
  std::string before;   // the first configuration's text; "(none)" where it has no such field
  std::string after;
};

std::vector<ConfigDifference> CompareConfigurations(const AppState& first, const AppState& second,
                                                    const Language& language);

// "Channels  CH 10  RX frequency  145.50000 → 145.52500" (no owner: two spaces once).
std::string DifferenceLine(const ConfigDifference& difference);

// The text standing for a field one configuration does not have.
inline constexpr const char* kNoValue = "(none)";

}  // namespace tolvaro
