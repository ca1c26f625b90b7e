#include "text/data_folder.h"

#include <cstdlib>
#include <filesystem>

namespace tolvaro {

std::string ResolveDataFolder(std::string_view programFolder) {
  namespace fs = std::filesystem;
  if (const char* home = std::getenv("TOLVARO_HOME"); home && *home) return home;
  const fs::path dir(programFolder);
  std::error_code ec;
  if (fs::is_directory(dir / "language", ec)) return dir.string();
  return (dir.parent_path() / "share" / "tolvaro").string();
}

std::string UserSettingsFolder(std::string_view app) {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".config";
  else base = fs::temp_directory_path();
  const auto dir = base / std::string(app);
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

}  // namespace tolvaro
