#pragma once
// Everything an exchange with the radio needs in the windowed program: the
// serial device, the built-in virtual radio, the port switch between them,
// the response timer, the engine and the session around it.

#include <memory>

#include "link/link_engine.h"
#include "link/serial_port_qt.h"
#include "link/simulated_radio.h"
#include "shell/port_switch.h"
#include "shell/radio_session.h"
#include "shell/virtual_radio_port_qt.h"

namespace tolvaro {

class RadioLinkQt {
 public:
  RadioLinkQt(AppState& state, ShellState& shell, FileCommands& files, Prompt& prompt, RadioSessionView& view);

  // Read, write or read the embedded information, with the port of the
  // settings; each returns at once, the exchange runs on the event loop.
  void Read();
  void Write();
  void ReadEmbeddedInfo();
  bool Busy() const { return engine_.Busy(); }

  SimulatedRadio& VirtualRadio() { return radio_; }
  VirtualRadioPort& VirtualPort() { return virtualPort_; }

 private:
  void UseCurrentSettings();

  ShellState& shell_;
  SimulatedRadio radio_;
  VirtualRadioPort virtualPort_;
  QtSerialPort device_;
  PortSwitch port_;
  QtTimer timer_;
  RadioSession session_;
  LinkEngine engine_;
};

}  // namespace tolvaro
