#pragma once
// The built-in virtual radio as a port on the Qt event loop: what the
// simulated radio sends back (the echo and its replies) arrives a moment
// later through the event loop, as bytes from a cable would, so the progress
// window moves and the window stays responsive.

#include <QObject>
#include <memory>

#include "link/serial_port.h"
#include "link/simulated_radio.h"

namespace tolvaro {

class VirtualRadioPort : public SerialPort {
 public:
  // `replyDelayMs`: how long each answer takes to arrive.
  explicit VirtualRadioPort(SimulatedRadio& radio, int replyDelayMs = 1);
  ~VirtualRadioPort() override;

  bool Open(const PortSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void ClearBuffers() override { waiting_.Clear(); }
  void SetReceiveThreshold(std::size_t bytes) override { waiting_.SetThreshold(bytes); }
  void Write(std::span<const std::uint8_t> bytes) override;
  void SetReplyDelay(int milliseconds) { replyDelayMs_ = milliseconds; }

 private:
  void Arrive(const std::vector<std::uint8_t>& bytes, std::uint64_t generation);

  SimulatedRadio& radio_;
  int replyDelayMs_;
  bool open_ = false;
  std::uint64_t generation_ = 0;  // replies of an earlier opening are dropped
  ReceiveAccumulator waiting_;
  QObject context_;  // owns the pending deliveries
};

}  // namespace tolvaro
