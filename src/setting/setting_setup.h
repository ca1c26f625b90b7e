#pragma once
// The setting program's own "mysetup.ini" (section "language", key
// "comPort") in its per-user folder, apart from the programming
// application's settings.

#include <string>
#include <vector>

namespace tolvaro {

inline constexpr const char* kSettingProgramFolder = "tolvaro_seto";
inline constexpr const char* kSettingSetupFile = "mysetup.ini";

// The saved port; empty when the file or the key is missing, or holds "0"
// (no port, as older files say it).
std::string ReadSetupPort(const std::string& path);
// Writes "comPort", keeping every other line of the file. False when the
// file cannot be written.
bool SaveSetupPort(const std::string& path, const std::string& port);

// The ports present, plus `device` when it is a full path to a device that
// exists but is not listed (a pseudo-terminal such as radio-sim's, which the
// system's port list does not show).
std::vector<std::string> WithDevicePath(std::vector<std::string> present, const std::string& device);

// Start-up: the saved port while it is present (or is the virtual radio),
// else the first port present, else the virtual radio; written back.
std::string SettleSetupPort(const std::string& path, const std::vector<std::string>& present);

}  // namespace tolvaro
