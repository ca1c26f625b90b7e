/*
 * Passes each write to the simulated radio and delivers its echo and replies later through a Qt
 * single-shot timer, holding them in an accumulator until its threshold is met.
 */
#include "shell/virtual_radio_port_qt.h"

#include <QTimer>

namespace tolvaro {

VirtualRadioPort::VirtualRadioPort(SimulatedRadio& radio, int replyDelayMs)
    : radio_(radio), replyDelayMs_(replyDelayMs) {}

VirtualRadioPort::~VirtualRadioPort() = default;

bool VirtualRadioPort::Open(const PortSettings&) {
  // Closing first bumps the generation, so answers queued before this opening are dropped; the
  // threshold goes back to one byte.
  Close();
  open_ = true;
  waiting_.Clear();
  waiting_.SetThreshold(1);
  return true;
}

void VirtualRadioPort::Close() {
  open_ = false;
  ++generation_;
  waiting_.Clear();
}

void VirtualRadioPort::Write(std::span<const std::uint8_t> bytes) {
  if (!open_) return;
  const RadioOutput out = radio_.Receive(bytes);
  std::vector<std::uint8_t> line = out.echo;
  for (const auto& reply : out.replies) line.insert(line.end(), reply.begin(), reply.end());
  if (line.empty()) return;
  // For example, a write sent at generation 3 followed by a close (generation 4) has its answer
  // discarded in Arrive.
  const auto generation = generation_;
  // With context_ as the timer's context, Qt drops the pending call when the port is destroyed, so
  // the lambda never runs on a dead this.
  QTimer::singleShot(replyDelayMs_, &context_, [this, line = std::move(line), generation] { Arrive(line, generation); });
}

void VirtualRadioPort::Arrive(const std::vector<std::uint8_t>& bytes, std::uint64_t generation) {
  if (!open_ || generation != generation_) return;
  // Bytes wait until Add returns true; then all waiting bytes are taken and delivered together.
  if (waiting_.Add(bytes)) {
    const auto all = waiting_.Take();
    Deliver(all);
  }
}

}  // namespace tolvaro
