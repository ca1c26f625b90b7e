/*
 * Passes each write straight to the simulated radio and queues its echo and replies as one
 * single-shot timer event. The receive accumulator hands them on once its threshold is met.
 */
#include "link/virtual_radio_port_qt.h"

#include <QTimer>

namespace tolvaro {

QtVirtualRadioPort::QtVirtualRadioPort(SimulatedRadio& radio, int replyDelayMs)
    : radio_(radio), replyDelayMs_(replyDelayMs) {}

bool QtVirtualRadioPort::Open(const PortSettings&) {
  // Close raises the generation, so replies queued before the reopening are dropped.
  Close();
  open_ = true;
  waiting_.SetThreshold(1);
  return true;
}

void QtVirtualRadioPort::Close() {
  open_ = false;
  ++generation_;
  waiting_.Clear();
}

void QtVirtualRadioPort::Write(std::span<const std::uint8_t> bytes) {
  if (!open_) return;
  const auto out = radio_.Receive(bytes);
  std::vector<std::uint8_t> line = out.echo;
  for (const auto& reply : out.replies) line.insert(line.end(), reply.begin(), reply.end());
  if (line.empty()) return;
  // guard_ as the context drops the timer if the port is destroyed; the captured generation
  // discards replies written before a Close.
  QTimer::singleShot(replyDelayMs_, &guard_, [this, line = std::move(line), generation = generation_] {
    if (!open_ || generation != generation_) return;
    if (waiting_.Add(line)) {
      const auto all = waiting_.Take();
      Deliver(all);
    }
  });
}

}  // namespace tolvaro
