/*
 * Builds the per-user folder from Qt's generic data location, and its backups subfolder; neither
 * folder is created here.
 */
#include "shell/user_data_qt.h"

#include <QStandardPaths>

#include "text/qstring_text_qt.h"

namespace tolvaro {

std::string UserDataFolder() {
  return PathBytes(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tolvaro"));
}

std::string BackupFolderPath() { return UserDataFolder() + "/backups"; }

}  // namespace tolvaro
