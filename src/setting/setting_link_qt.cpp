/*
 * Routes each port open to the in-memory virtual radio when the port name is the virtual one, else
 * to the serial device; the virtual radio starts as a demo radio of the default band.
 */
#include "setting/setting_link_qt.h"

#include "core/band.h"
#include "link/demo_radio.h"
#include "config/startup_settings.h"

namespace tolvaro {

SettingLink::SettingLink(SettingRecord& record, Prompt& prompt, SettingHost& host, LanguageIndex language)
    : virtualRadio_(),
      virtualPort_(virtualRadio_, 1),
      port_([this](const PortSettings& s) -> SerialPort& {
        if (s.port == kVirtualRadioPort) return virtualPort_;
        return serialPort_;
      }),
      exchange_(SettingContext{record, port_, timer_, prompt, host, language}) {
  MakeDemoRadio(virtualRadio_, static_cast<std::uint8_t>(kDefaultBandCode));
}

}  // namespace tolvaro
