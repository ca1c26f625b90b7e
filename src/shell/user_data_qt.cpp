#include "shell/user_data_qt.h"

#include <QStandardPaths>

namespace tolvaro {

std::string UserDataFolder() {
  return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tolvaro"))
      .toStdString();
}

std::string BackupFolderPath() { return UserDataFolder() + "/backups"; }

}  // namespace tolvaro
