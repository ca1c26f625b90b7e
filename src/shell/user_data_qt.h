#pragma once
// Where the programming application writes its own files besides the
// settings: $XDG_DATA_HOME/tolvaro (default ~/.local/share/tolvaro) for serial
// traces, and its "backups" folder for the automatic backups.

#include <string>

namespace tolvaro {

std::string UserDataFolder();
std::string BackupFolderPath();

}  // namespace tolvaro
