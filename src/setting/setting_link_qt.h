#pragma once
// The setting exchange on the Qt event loop: the serial device of the port
// list or the built-in virtual radio (port name "virtual-radio", the demo
// radio of the default band), whose memory lives as long as the window, so a
// write and a new read can be tried without hardware.

#include <string>

#include "core/prompt.h"
#include "link/routing_serial_port.h"
#include "link/serial_port_qt.h"
#include "link/simulated_radio.h"
#include "link/virtual_radio_port_qt.h"
#include "setting/setting_exchange.h"

namespace tolvaro {

class SettingLink {
 public:
  SettingLink(SettingRecord& record, Prompt& prompt, SettingHost& host, LanguageIndex language);

  SettingExchange& Exchange() { return exchange_; }
  SimulatedRadio& VirtualRadio() { return virtualRadio_; }

 private:
  SimulatedRadio virtualRadio_;
  QtSerialPort serialPort_;
  QtVirtualRadioPort virtualPort_;
  RoutingSerialPort port_;
  QtTimer timer_;
  SettingExchange exchange_;  // last: it closes the port when it goes
};

}  // namespace tolvaro
