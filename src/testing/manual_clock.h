#pragma once
// A clock that only moves when told to, with a queue of scheduled events, and
// a Timer on top of it. Tests and the benchmark drive the link engine with it:
// every timeout path runs in microseconds and always in the same order.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "link/serial_port.h"

namespace tolvaro {

class ManualClock {
 public:
  using EventId = std::uint64_t;
  std::int64_t NowMicros() const { return now_; }
  EventId Schedule(std::int64_t delayMicros, std::function<void()> action);
  void Cancel(EventId id);
  // Moves to the earliest event and runs it; false when nothing is scheduled.
  bool RunNext();
  // Runs events until none is left or `maxEvents` ran; returns how many ran.
  std::size_t RunUntilIdle(std::size_t maxEvents = 10'000'000);

 private:
  // Ordered by time, then by the order of scheduling.
  std::map<std::pair<std::int64_t, EventId>, std::function<void()>> events_;
  std::map<EventId, std::int64_t> times_;
  std::int64_t now_ = 0;
  EventId next_ = 1;
};

class ManualTimer : public Timer {
 public:
  explicit ManualTimer(ManualClock& clock) : clock_(clock) {}
  ~ManualTimer() override { Stop(); }
  void Start(int milliseconds) override;
  void Stop() override;
  bool IsActive() const override { return pending_ != 0; }

 private:
  ManualClock& clock_;
  ManualClock::EventId pending_ = 0;
};

}  // namespace tolvaro
