/*
 * Finds the data folder from an environment override or the program's location, and builds the
 * per-user settings and data folder paths.
 */
#include "text/data_folder.h"

#include <filesystem>

#include "core/platform_files.h"

namespace tolvaro {

std::string ResolveDataFolder(std::string_view programFolder) {
  namespace fs = std::filesystem;
  if (auto home = platform::Environment("TOLVARO_HOME")) return *home;
  const fs::path dir = platform::NativePath(programFolder);
  std::error_code ec;
  // The error_code overload makes an unreadable path count as "not a folder" instead of throwing.
  if (fs::is_directory(dir / "language", ec)) return platform::PathText(dir);
  // For example, program folder "/usr/bin" gives "/usr/share/tolvaro".
  return platform::PathText(dir.parent_path() / "share" / "tolvaro");
}

std::string UserSettingsFolder(std::string_view app) {
  const auto dir = platform::SettingsBaseFolder() / platform::NativePath(app);
  std::error_code ec;
  // Failures are swallowed through ec, and the path is returned even if it could not be created.
  std::filesystem::create_directories(dir, ec);
  return platform::PathText(dir);
}

std::string UserDataFolder(std::string_view app) {
  return platform::PathText(platform::DataBaseFolder() / platform::NativePath(app));
}

}  // namespace tolvaro
