#pragma once
// The settings the programming application keeps in the per-user folder:
// "mysetup.ini" (section "language": first-run flag, serial port and its line
// settings, factory-frequency flag) and "Setting.ini" (the four feature flags
// as one 8-byte record). Both are read at start-up; "mysetup.ini" is repaired
// when a key is missing or unreadable, "Setting.ini" is written at close.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "text/ini_file.h"

namespace tolvaro {

// The port name that selects the built-in simulated radio instead of a device.
inline constexpr std::string_view kVirtualRadioPort = "virtual-radio";

struct LinkSettings {
  std::string comPort;          // device name ("ttyUSB0"), full path, kVirtualRadioPort, or empty
  std::int16_t Handshaking = 0; // 0 none, 1 XON/XOFF, 2 RTS, 3 RTS and XON/XOFF
  std::int16_t StopBit = 1;     // 1 or 2
  friend bool operator==(const LinkSettings&, const LinkSettings&) = default;
};

struct StartupSettings {
  bool IsFirstRun = true;
  LinkSettings link;
  std::int16_t FactoryFres = 0;
  // "VerifyAfterWrite": read the written range back after every write. Off
  // when missing (not a repair: older files do not have it).
  bool VerifyAfterWrite = false;
  friend bool operator==(const StartupSettings&, const StartupSettings&) = default;
};

inline constexpr std::string_view kSetupSection = "language";

// Reads section "language". Missing keys and values that are not valid give
// the defaults; `repaired` tells whether any key had to be defaulted.
StartupSettings ReadStartupSettings(const IniFile& ini, bool& repaired);

// Writes every key of `settings` into the section (other keys such as "Skin"
// are kept).
void WriteStartupSettings(IniFile& ini, const StartupSettings& settings);

// Writes the port keys ("comPort", "Handshaking", "StopBit") into the setup
// file at `path`, keeping every other key; a missing or unreadable file is
// started afresh. False when the file cannot be written.
bool SaveLinkSettings(const std::string& path, const LinkSettings& link);

// Writes "VerifyAfterWrite" into the setup file at `path`, keeping every
// other key. False when the file cannot be written.
bool SaveVerifyAfterWrite(const std::string& path, bool on);

// The port to use at start-up: the configured one while it is listed, names a
// character device by its full path (a pseudo-terminal, a stable name under
// /dev/serial/by-id/, a udev link: links are followed) or is the virtual
// radio; else the first port present, else the virtual radio.
std::string CheckStartupPort(const std::string& configured, const std::vector<std::string>& present);

// `path` is absolute and names a character device once links are followed.
bool NamesCharacterDevice(const std::string& path);

// The stable names Linux gives serial adapters: the full paths of the links in
// `folder` that lead to a character device, sorted. None when the folder is
// missing (no adapter plugged in).
inline constexpr std::string_view kSerialByIdFolder = "/dev/serial/by-id";
std::vector<std::string> StableSerialNames(std::string_view folder = kSerialByIdFolder);

// The ports to offer: the system's serial devices by name ("ttyS0"), except
// that an adapter with a stable name is offered by that name instead of the
// name of the moment ("ttyUSB0", which changes with the order of plugging),
// unless that name is the port configured now; then the stable names.
std::vector<std::string> OfferedPorts(const std::vector<std::string>& deviceNames,
                                      const std::vector<std::string>& stableNames, const std::string& current);

// "Setting.ini": four little-endian signed 16-bit integers. A missing, short
// or unreadable file gives four zeros. Reading creates an empty file when none
// exists, so that the folder always shows where the flags live.
FeatureFlags ReadFeatureFlagsFile(const std::string& path);
bool WriteFeatureFlagsFile(const std::string& path, const FeatureFlags& flags);

// The locale name that decides the language: LC_ALL, else LC_MESSAGES, else
// LANG, as the C library reads them; "C" when none is set.
std::string LocaleNameFromEnvironment();

}  // namespace tolvaro
