#include "link/serial_port.h"

#include <array>
#include <string_view>

namespace tolvaro {

std::string LineSettingsText(const PortSettings& settings) {
  return std::to_string(kBaudRate) + ",N,8," + std::to_string(settings.stopBits);
}

std::string PortSettingsText(const PortSettings& settings) {
  // Names that read the same in every language; no handshaking adds nothing.
  static constexpr std::array<std::string_view, 4> kHandshaking = {"", "XON/XOFF", "RTS", "RTS+XON/XOFF"};
  const auto h = static_cast<std::size_t>(settings.handshaking);
  std::string text = settings.port + "  " + LineSettingsText(settings);
  if (h < kHandshaking.size() && !kHandshaking[h].empty()) text += "  " + std::string(kHandshaking[h]);
  return text;
}

}  // namespace tolvaro
