// What the port diagnosis asks of a Windows system. A COM port has no owner,
// group or mode a user could change: any program may open it, one at a time.
// So the only reason to explain is a port that exists and was refused: another
// program holds it. Which one, Windows tells only an administrator, so the
// message names none.
#include "link/port_problem.h"

#include <windows.h>

#include <string>

namespace tolvaro {

std::string PortDevicePath(const std::string& port) {
  constexpr std::string_view kDevicePrefix = "\\\\.\\";  // \\.\COM10
  return port.starts_with(kDevicePrefix) ? port.substr(kDevicePrefix.size()) : port;
}

std::optional<PortSystem::Node> PortSystem::Stat(const std::string& path) const {
  // A port name is ASCII ("COM3"); QueryDosDevice knows every port there is.
  const std::wstring name(path.begin(), path.end());
  wchar_t target[512];
  if (::QueryDosDeviceW(name.c_str(), target, sizeof target / sizeof target[0]) == 0) return std::nullopt;
  return Node{0, 0, 0666};
}

bool PortSystem::MayReadWrite(const std::string&) const { return true; }
std::string PortSystem::GroupName(GroupId group) const { return std::to_string(group); }
std::string PortSystem::UserName(UserId user) const { return std::to_string(user); }
bool PortSystem::ProcessHasGroup(GroupId) const { return true; }
bool PortSystem::AccountHasGroup(GroupId) const { return true; }

std::vector<PortHolder> FindPortHolders(const std::string&, const std::string&) { return {}; }

}  // namespace tolvaro
