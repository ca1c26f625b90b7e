/*
 * A SerialPort that passes every call to whichever of two ports is active. At each Open it picks
 * the virtual radio or the device from the port name in the settings.
 */
#include "shell/port_switch.h"

namespace tolvaro {

PortSwitch::PortSwitch(SerialPort& device, SerialPort& virtualRadio)
    : device_(device), virtual_(virtualRadio), active_(&device) {
  // Both receive handlers stay installed, and each delivers only while its own port is active, so
  // bytes from the inactive port are dropped.
  device_.SetReceiveHandler([this](std::span<const std::uint8_t> b) { if (active_ == &device_) Deliver(b); });
  virtual_.SetReceiveHandler([this](std::span<const std::uint8_t> b) { if (active_ == &virtual_) Deliver(b); });
}

bool PortSwitch::Open(const PortSettings& settings) {
  // The previously active port is closed before switching, so the port left behind is not left
  // open.
  active_->Close();
  active_ = settings.port == kVirtualRadioPort ? &virtual_ : &device_;
  return active_->Open(settings);
}

void PortSwitch::Close() { active_->Close(); }
bool PortSwitch::IsOpen() const { return active_->IsOpen(); }
void PortSwitch::ClearBuffers() { active_->ClearBuffers(); }
void PortSwitch::SetReceiveThreshold(std::size_t bytes) { active_->SetReceiveThreshold(bytes); }
void PortSwitch::Write(std::span<const std::uint8_t> bytes) { active_->Write(bytes); }

}  // namespace tolvaro
