/*
 * Simulated time for tests: events keyed by (time, id) run in time order, with ties in scheduling
 * order, and times_ maps each pending id back to its key so Cancel can find it. ManualTimer keeps
 * at most one pending event on the clock.
 */
#include "testing/manual_clock.h"

namespace tolvaro {

ManualClock::EventId ManualClock::Schedule(std::int64_t delayMicros, std::function<void()> action) {
  const auto id = next_++;
  // A negative delay is clamped to now, so nothing is scheduled in the past.
  const auto at = now_ + (delayMicros < 0 ? 0 : delayMicros);
  events_.emplace(std::make_pair(at, id), std::move(action));
  times_.emplace(id, at);
  return id;
}

void ManualClock::Cancel(EventId id) {
  const auto it = times_.find(id);
  if (it == times_.end()) return;
  events_.erase({it->second, id});
  times_.erase(it);
}

bool ManualClock::RunNext() {
  if (events_.empty()) return false;
  // The event is removed before it runs, so its action may schedule or cancel events, its own id
  // included.
  auto node = events_.extract(events_.begin());
  now_ = node.key().first;
  times_.erase(node.key().second);
  node.mapped()();
  return true;
}

std::size_t ManualClock::RunUntilIdle(std::size_t maxEvents) {
  std::size_t ran = 0;
  while (ran < maxEvents && RunNext()) ++ran;
  return ran;
}

void ManualTimer::Start(int milliseconds) {
  Stop();
  pending_ = clock_.Schedule(static_cast<std::int64_t>(milliseconds) * 1000, [this] {
    // Cleared before Expire, so IsActive reads false there and a Start from inside Expire keeps
    // its new event.
    pending_ = 0;
    Expire();
  });
}

void ManualTimer::Stop() {
  if (pending_ != 0) clock_.Cancel(pending_);
  pending_ = 0;
}

}  // namespace tolvaro
