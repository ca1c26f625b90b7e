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

namespace {

// The folder an XDG base directory variable names; when it is unset or
// empty, `inHome` under $HOME, or the temporary folder without a home.
std::filesystem::path XdgBaseFolder(const char* variable, const char* inHome) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / inHome;
  return std::filesystem::temp_directory_path();
}

}  // namespace

std::string UserSettingsFolder(std::string_view app) {
  const auto dir = XdgBaseFolder("XDG_CONFIG_HOME", ".config") / std::string(app);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

std::string UserDataFolder(std::string_view app) {
  return (XdgBaseFolder("XDG_DATA_HOME", ".local/share") / std::string(app)).string();
}

}  // namespace tolvaro
