#pragma once
// The port the link engine talks through in the programming application: the
// built-in virtual radio when the settings name it, else the serial device.
// Which one is decided each time the port is opened.

#include "link/serial_port.h"
#include "shell/startup_settings.h"

namespace tolvaro {

class PortSwitch : public SerialPort {
 public:
  PortSwitch(SerialPort& device, SerialPort& virtualRadio);

  bool Open(const PortSettings& settings) override;
  void Close() override;
  bool IsOpen() const override;
  void ClearBuffers() override;
  void SetReceiveThreshold(std::size_t bytes) override;
  void Write(std::span<const std::uint8_t> bytes) override;

  bool UsesVirtualRadio() const { return active_ == &virtual_; }

 private:
  SerialPort& device_;
  SerialPort& virtual_;
  SerialPort* active_;
};

}  // namespace tolvaro
