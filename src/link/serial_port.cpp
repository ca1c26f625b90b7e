#include "link/serial_port.h"

namespace tolvaro {

std::string LineSettingsText(const PortSettings& settings) {
  return std::to_string(kBaudRate) + ",N,8," + std::to_string(settings.stopBits);
}

}  // namespace tolvaro
