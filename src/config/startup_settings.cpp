/*
 * Reads and writes the setup file through IniFile and the feature-flag file as eight raw bytes,
 * and picks the serial ports to use and to offer. Each setup key is read by a parser that returns
 * nothing for a missing or bad value; the caller then keeps the default and marks the settings as
 * repaired. The port helpers compare configured names, device names and the targets of stable
 * links, following links with the filesystem library.
 */
#include "config/startup_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/atomic_write.h"
#include "core/platform_files.h"
#include "core/text_helpers.h"

namespace tolvaro {
namespace {

std::optional<std::int16_t> ReadInt16(const IniFile& ini, std::string_view key, int low, int high) {
  const auto text = ini.Get(kSetupSection, key);
  if (!text || !IsNumeric(*text)) return std::nullopt;
  const double v = NumericValue(*text);
  // Rejects values outside low..high and fractions: for StopBit, "1.5" or "3" gives nothing, so
  // the default stays and the settings count as repaired.
  if (v < low || v > high || v != static_cast<int>(v)) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

std::optional<bool> ReadBool(const IniFile& ini, std::string_view key) {
  const auto text = ini.Get(kSetupSection, key);
  if (!text) return std::nullopt;
  std::string lower = *text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Case is ignored for the words, and any number other than zero counts as true. So "TRUE" and
  // "2" read as true, the "1"/"0" written back are read by the number path, and "yes" is refused.
  if (lower == "true") return true;
  if (lower == "false") return false;
  if (IsNumeric(lower)) return NumericValue(lower) != 0;
  return std::nullopt;
}

}  // namespace

StartupSettings ReadStartupSettings(const IniFile& ini, bool& repaired) {
  StartupSettings s;
  repaired = false;
  // Leaves the struct's default in place when the reader gave nothing, and records the repair.
  auto take = [&repaired](auto value, auto& target) {
    if (value) target = *value;
    else repaired = true;
  };
  take(ReadBool(ini, "IsFirstRun"), s.IsFirstRun);
  if (auto port = ini.Get(kSetupSection, "comPort")) {
    // "0" is how an older settings file says "no port known".
    s.link.comPort = *port == "0" ? std::string() : *port;
  } else {
    repaired = true;
  }
  take(ReadInt16(ini, "Handshaking", 0, 3), s.link.Handshaking);
  take(ReadInt16(ini, "StopBit", 1, 2), s.link.StopBit);
  take(ReadInt16(ini, "FactoryFres", -32768, 32767), s.FactoryFres);
  // A missing or bad VerifyAfterWrite only falls back to off and never sets repaired.
  // WriteStartupSettings does not write it; SaveVerifyAfterWrite saves it on its own.
  s.VerifyAfterWrite = ReadBool(ini, "VerifyAfterWrite").value_or(false);
  return s;
}

namespace {

void WriteLinkSettings(IniFile& ini, const LinkSettings& link) {
  ini.Set(kSetupSection, "comPort", link.comPort);
  ini.Set(kSetupSection, "Handshaking", std::to_string(link.Handshaking));
  ini.Set(kSetupSection, "StopBit", std::to_string(link.StopBit));
}

}  // namespace

void WriteStartupSettings(IniFile& ini, const StartupSettings& s) {
  ini.Set(kSetupSection, "IsFirstRun", s.IsFirstRun ? "1" : "0");
  WriteLinkSettings(ini, s.link);
  ini.Set(kSetupSection, "FactoryFres", std::to_string(s.FactoryFres));
}

bool SaveLinkSettings(const std::string& path, const LinkSettings& link) {
  IniFile ini = IniFile::Load(path).value_or(IniFile{});
  WriteLinkSettings(ini, link);
  return ini.Save(path);
}

bool SaveVerifyAfterWrite(const std::string& path, bool on) {
  IniFile ini = IniFile::Load(path).value_or(IniFile{});
  ini.Set(kSetupSection, "VerifyAfterWrite", on ? "1" : "0");
  return ini.Save(path);
}

std::string CheckStartupPort(const std::string& configured, const std::vector<std::string>& present) {
  // The checks run in this order: the virtual radio, then a listed name, then any absolute path to
  // a character device even if unlisted. An unlisted bare name such as "ttyUSB1" fails all three
  // and gives way to the first port present.
  if (configured == kVirtualRadioPort) return configured;
  if (!configured.empty() && std::find(present.begin(), present.end(), configured) != present.end()) return configured;
  if (NamesCharacterDevice(configured)) return configured;
  if (!present.empty()) return present.front();
  return std::string(kVirtualRadioPort);
}

bool NamesCharacterDevice(const std::string& path) {
  if (!path.starts_with('/')) return false;
  const auto status = platform::Status(path);
  return status && status->kind == platform::FileKind::Device;
}

std::vector<std::string> StableSerialNames(std::string_view folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overloads keep a missing folder from throwing: the loop never runs and the
  // result is empty. Any later iteration error ends the walk.
  for (std::filesystem::directory_iterator it(platform::NativePath(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    auto path = platform::PathText(it->path());
    if (NamesCharacterDevice(path)) names.push_back(std::move(path));
  }
  std::ranges::sort(names);
  return names;
}

std::vector<std::string> OfferedPorts(const std::vector<std::string>& deviceNames,
                                      const std::vector<std::string>& stableNames, const std::string& current) {
  std::vector<std::string> leadTo;  // the devices the stable names lead to
  for (const auto& name : stableNames) {
    std::error_code ec;
    const auto device = std::filesystem::canonical(platform::NativePath(name), ec);
    if (!ec) leadTo.push_back(platform::PathText(device));
  }
  std::vector<std::string> offered;
  for (const auto& name : deviceNames) {
    // A bare device name is compared as /dev/<name>. If a stable name resolves to /dev/ttyUSB0,
    // then "ttyUSB0" is dropped unless it is the current port, and the stable name is appended
    // after the device names.
    const std::string path = name.starts_with('/') ? name : "/dev/" + name;
    if (name == current || std::ranges::find(leadTo, path) == leadTo.end()) offered.push_back(name);
  }
  offered.insert(offered.end(), stableNames.begin(), stableNames.end());
  return offered;
}

FeatureFlags ReadFeatureFlagsFile(const std::string& path) {
  FeatureFlags flags;
  std::ifstream in(platform::NativePath(path), std::ios::binary);
  if (!in) {
    std::ofstream create(platform::NativePath(path), std::ios::binary | std::ios::app);
    return flags;
  }
  std::array<unsigned char, 8> b{};
  if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return flags;
  // Each flag is a little-endian pair: bytes 0x01 0x00 give 1, and 0xFF 0xFF give -1 once narrowed
  // to int16.
  auto at = [&b](int i) { return static_cast<std::int16_t>(b[i] | (b[i + 1] << 8)); };
  flags.FiveToneEnabled = FeatureFlag::FromStored(at(0));
  flags.TwoToneEnabled = FeatureFlag::FromStored(at(2));
  flags.DtmfEnabled = FeatureFlag::FromStored(at(4));
  flags.FeatureFlag4 = FeatureFlag::FromStored(at(6));
  return flags;
}

bool WriteFeatureFlagsFile(const std::string& path, const FeatureFlags& flags) {
  std::string bytes;
  for (const FeatureFlag flag : {flags.FiveToneEnabled, flags.TwoToneEnabled, flags.DtmfEnabled, flags.FeatureFlag4}) {
    // Flags are written in the same order and byte order as they are read, low byte first, so -1
    // becomes 0xFF 0xFF.
    const auto u = static_cast<std::uint16_t>(flag.Stored());
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return WriteFileAtomically(path, bytes);
}

std::string LocaleNameFromEnvironment() {
  // The first variable that Environment reports wins, in the order the C library uses.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto value = platform::Environment(name)) return *value;
  }
  return "C";
}

}  // namespace tolvaro
