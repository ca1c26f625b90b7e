#pragma once
// The licence line every program's --help ends with. Window texts carry the
// same line in each language file (TextKey::AboutLicence).

#include <string_view>

namespace tolvaro {

inline constexpr std::string_view kLicenceLine =
    "Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later);\n"
    "there is no warranty. See the manual page for details.\n";

}  // namespace tolvaro
