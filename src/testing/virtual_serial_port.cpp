/*
 * Connects the link engine to a SimulatedRadio. Write hands bytes to the radio at once and
 * schedules the echo and the replies on the ManualClock; Arrive feeds the accumulator and delivers
 * once enough bytes wait. Close bumps generation_ so bytes queued for an earlier opening are
 * dropped, and alive_ lets queued events skip a destroyed port.
 */
#include "testing/virtual_serial_port.h"

#include <algorithm>

namespace tolvaro {

VirtualSerialPort::VirtualSerialPort(ManualClock& clock, SimulatedRadio& radio, VirtualLine line)
    : clock_(clock), radio_(radio), line_(std::move(line)) {}

VirtualSerialPort::~VirtualSerialPort() = default;

bool VirtualSerialPort::Open(const PortSettings& settings) {
  Close();
  if (!line_.ports.empty() && std::ranges::find(line_.ports, settings.port) == line_.ports.end()) return false;
  current_ = settings;
  open_ = true;
  ++opens_;
  // A fresh opening starts with nothing waiting and a threshold of one byte.
  waiting_.Clear();
  waiting_.SetThreshold(1);
  return true;
}

void VirtualSerialPort::Close() {
  open_ = false;
  ++generation_;
  waiting_.Clear();
}

void VirtualSerialPort::Write(std::span<const std::uint8_t> bytes) {
  if (!open_) return;
  sent_ += bytes.size();
  // The bytes still count as sent even when the radio is not listening on this setting.
  if (line_.answersOn && !(current_ == *line_.answersOn)) return;
  const auto out = radio_.Receive(bytes);
  const auto now = clock_.NowMicros();
  // The echo comes back while the command goes out; each reply follows the
  // radio's turnaround and its own wire time.
  auto at = now + static_cast<std::int64_t>(bytes.size()) * line_.microsPerByte;
  // The generation is captured at scheduling time, so a Close before the event fires makes Arrive
  // drop the chunk.
  auto schedule = [&](std::vector<std::uint8_t> chunk, std::int64_t when) {
    const auto generation = generation_;
    clock_.Schedule(when - now, [this, alive = std::weak_ptr<bool>(alive_), chunk = std::move(chunk), generation] {
      if (!alive.expired()) Arrive(chunk, generation);
    });
  };
  if (!out.echo.empty()) schedule(out.echo, at);
  // At 1042 us per byte and a 500 us turnaround, a 4-byte write at time 0 echoes at 4168; a 2-byte
  // reply lands at 4168 + 500 + 2084 = 6752, and a second one at 9336. Replies still in flight
  // from an earlier write push later ones back.
  lineFreeAt_ = std::max(lineFreeAt_, at);
  for (const auto& reply : out.replies) {
    lineFreeAt_ = std::max(lineFreeAt_, at) + line_.turnaroundMicros +
                  static_cast<std::int64_t>(reply.size()) * line_.microsPerByte;
    schedule(reply, lineFreeAt_);
  }
}

void VirtualSerialPort::Inject(std::vector<std::uint8_t> bytes) {
  // Injected bytes carry the current generation, so they are taken at once if the port is open.
  Arrive(bytes, generation_);
}

void VirtualSerialPort::HangUp() {
  if (!open_) return;
  Close();
  // The loss is queued on the clock, so the caller of HangUp sees it on the next event rather than
  // inside its own call.
  clock_.Schedule(0, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) ReportLost();
  });
}

void VirtualSerialPort::Arrive(const std::vector<std::uint8_t>& bytes, std::uint64_t generation) {
  if (!open_ || generation != generation_) return;
  received_ += bytes.size();
  // Everything waiting is handed over in one Deliver call once Add reports the threshold reached.
  if (waiting_.Add(bytes)) {
    const auto all = waiting_.Take();
    Deliver(all);
  }
}

}  // namespace tolvaro
