#pragma once
// SIGINT and SIGTERM while radios are being talked to: the handler only
// writes a byte to a pipe; the event loop reads it and runs the cancel action,
// so ports are closed and nothing is saved. Outside its lifetime the signals
// do what they always do.

#include <signal.h>

#include <QSocketNotifier>
#include <array>
#include <functional>
#include <memory>

namespace tolvaro::cli {

class CancelOnSignals {
 public:
  explicit CancelOnSignals(std::function<void()> cancel);
  ~CancelOnSignals();
  CancelOnSignals(const CancelOnSignals&) = delete;
  CancelOnSignals& operator=(const CancelOnSignals&) = delete;

 private:
  // The one value a signal handler may touch: the pipe's write end.
  static inline volatile sig_atomic_t writeFd_ = -1;
  std::array<int, 2> fds_{-1, -1};
  std::function<void()> cancel_;
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

}  // namespace tolvaro::cli
