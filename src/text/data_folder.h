#pragma once
// Where the read-only data (language files, factory defaults, help, pictures),
// the per-user settings and the per-user data live.

#include <string>
#include <string_view>

namespace tolvaro {

// $TOLVARO_HOME when set; else the program's own folder when it holds
// "language/"; else "<prefix>/share/tolvaro" beside an installed "bin/".
std::string ResolveDataFolder(std::string_view programFolder);

// The programming application's folder name under the user's folders.
inline constexpr std::string_view kApplicationFolder = "tolvaro";

// $XDG_CONFIG_HOME/<app> or ~/.config/<app> (%APPDATA%\<app> on Windows);
// created when missing.
std::string UserSettingsFolder(std::string_view app);

// $XDG_DATA_HOME/<app> or ~/.local/share/<app> (%LOCALAPPDATA%\<app> on
// Windows), for serial traces and backups; not created here: whoever writes
// into it makes it.
std::string UserDataFolder(std::string_view app);

}  // namespace tolvaro
