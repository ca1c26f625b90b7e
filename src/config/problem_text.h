#pragma once
// The words of the configuration check in the user's language: a problem's
// level, section, item, field and text, and the line `tolvaro-cli check`
// prints for it ("warning: Scan  Priority channel 1: Channel 49 does not
// exist.").

#include <string>
#include <vector>

#include "config/configuration_check.h"
#include "text/language.h"

namespace tolvaro {

std::string LevelText(ProblemLevel level, const Language& language);
std::string AreaTitle(ProblemArea area, const Language& language);
// "CH 12", "M11", "20"; empty for a section's own settings.
std::string ProblemItemText(const Problem& problem, const Language& language);
// The field's caption as its editor shows it; the record's name where no
// editor shows the field.
std::string ProblemFieldText(const Problem& problem, const Language& language);
std::string ProblemMessage(const Problem& problem, const Language& language);
// "<level>: <section> <item> <field>: <text>", parts that are empty left out.
std::string ProblemLine(const Problem& problem, const Language& language);
// "Errors: 1, warnings: 2, notes: 0".
std::string ProblemCountText(const ProblemCounts& counts, const Language& language);

// A text of the language files with %1, %2, ... replaced by `values`.
std::string WithValues(std::string text, const std::vector<std::string>& values);

}  // namespace tolvaro
