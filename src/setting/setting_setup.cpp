/*
 * Reads and writes the saved port in an INI file and settles it at start-up, where the checked
 * port is always written back.
 */
#include "setting/setting_setup.h"

#include <algorithm>
#include <filesystem>

#include "text/ini_file.h"
#include "config/startup_settings.h"

namespace tolvaro {

std::string ReadSetupPort(const std::string& path) {
  const auto ini = IniFile::Load(path);
  if (!ini) return {};
  const auto port = ini->Get(kSetupSection, "comPort");
  // A missing key and the value "0" both mean no saved port.
  if (!port || *port == "0") return {};
  return *port;
}

bool SaveSetupPort(const std::string& path, const std::string& port) {
  IniFile ini = IniFile::Load(path).value_or(IniFile{});
  ini.Set(kSetupSection, "comPort", port);
  return ini.Save(path);
}

std::vector<std::string> WithDevicePath(std::vector<std::string> present, const std::string& device) {
  std::error_code ec;
  // Only an absolute path that exists and is not already listed is added; a failed existence check
  // counts as absent.
  if (device.starts_with('/') && std::filesystem::exists(device, ec) &&
      std::ranges::find(present, device) == present.end())
    present.push_back(device);
  return present;
}

std::string SettleSetupPort(const std::string& path, const std::vector<std::string>& present) {
  const auto port = CheckStartupPort(ReadSetupPort(path), present);
  SaveSetupPort(path, port);
  return port;
}

}  // namespace tolvaro
