#pragma once
// The built-in virtual radio as a port for the Qt event loop: what the program
// sends reaches a SimulatedRadio at once, and its echo and replies come back
// as a queued event shortly after, so reads and writes can be tried with no
// hardware. The radio (and so its memory) outlives the port.
// A reply delay of 0 answers on the next turn of the event loop: an exchange
// then runs as fast as the loop turns (the tests of the windows use it).

#include <QObject>

#include "link/serial_port.h"
#include "link/simulated_radio.h"

namespace tolvaro {

class QtVirtualRadioPort : public SerialPort {
 public:
  // `replyDelayMs` is the time between a command and its reply.
  explicit QtVirtualRadioPort(SimulatedRadio& radio, int replyDelayMs = 1);

  bool Open(const PortSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void ClearBuffers() override { waiting_.Clear(); }
  void SetReceiveThreshold(std::size_t bytes) override { waiting_.SetThreshold(bytes); }
  void Write(std::span<const std::uint8_t> bytes) override;

  // Replies to commands written from now on come after this many milliseconds.
  void SetReplyDelay(int milliseconds) { replyDelayMs_ = milliseconds; }
  int ReplyDelay() const { return replyDelayMs_; }

 private:
  SimulatedRadio& radio_;
  int replyDelayMs_;
  bool open_ = false;
  std::uint64_t generation_ = 0;
  ReceiveAccumulator waiting_;
  QObject guard_;  // queued replies die with the port
};

}  // namespace tolvaro
