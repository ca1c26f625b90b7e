#pragma once
// A serial port wired to a SimulatedRadio through a ManualClock: what the PC
// writes reaches the radio at once, and the echo and the replies arrive after
// their wire time (and the radio's turnaround) as clock events. The receive
// threshold behaves as on a real port.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "link/serial_port.h"
#include "link/simulated_radio.h"
#include "testing/manual_clock.h"

namespace tolvaro {

struct VirtualLine {
  std::int64_t microsPerByte = 0;   // 10 bits at the baud rate (1042 us at 9600)
  std::int64_t turnaroundMicros = 0;
  // Ports that can be opened; every name when empty.
  std::vector<std::string> ports;
  // The setting the radio understands; any setting when unset. On another
  // setting the radio hears nothing and the port stays silent.
  std::optional<PortSettings> answersOn;
};

class VirtualSerialPort : public SerialPort {
 public:
  VirtualSerialPort(ManualClock& clock, SimulatedRadio& radio, VirtualLine line = {});
  ~VirtualSerialPort() override;

  bool Open(const PortSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void ClearBuffers() override { waiting_.Clear(); }
  void SetReceiveThreshold(std::size_t bytes) override { waiting_.SetThreshold(bytes); }
  void Write(std::span<const std::uint8_t> bytes) override;

  VirtualLine& Line() { return line_; }
  // Bytes sent by the PC and received by it since construction.
  std::uint64_t BytesSent() const { return sent_; }
  std::uint64_t BytesReceived() const { return received_; }
  int Opens() const { return opens_; }
  const PortSettings& Current() const { return current_; }
  // Bytes that arrive now, as if the line picked up noise.
  void Inject(std::vector<std::uint8_t> bytes);
  // The cable is pulled: the port closes, bytes in flight are lost and the
  // loss is reported on the next clock event.
  void HangUp();

 private:
  void Arrive(const std::vector<std::uint8_t>& bytes, std::uint64_t generation);

  ManualClock& clock_;
  SimulatedRadio& radio_;
  VirtualLine line_;
  bool open_ = false;
  PortSettings current_;
  ReceiveAccumulator waiting_;
  std::uint64_t generation_ = 0;  // bytes in flight from an earlier opening are lost
  std::int64_t lineFreeAt_ = 0;   // the radio-to-PC direction is busy until then
  // Events still queued on the clock check this before touching the port.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::uint64_t sent_ = 0;
  std::uint64_t received_ = 0;
  int opens_ = 0;
};

}  // namespace tolvaro
