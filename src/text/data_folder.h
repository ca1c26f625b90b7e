#pragma once
// Where the read-only data (language files, factory defaults, help, pictures)
// and the per-user settings live.

#include <string>
#include <string_view>

namespace tolvaro {

// $TOLVARO_HOME when set; else the program's own folder when it holds
// "language/"; else "<prefix>/share/tolvaro" beside an installed "bin/".
std::string ResolveDataFolder(std::string_view programFolder);

// $XDG_CONFIG_HOME/<app> or ~/.config/<app>; created when missing.
std::string UserSettingsFolder(std::string_view app);

}  // namespace tolvaro
