/*
 * Turns SIGINT and SIGTERM into a call of the cancel action on the Qt event loop through a
 * self-pipe. The handler writes one byte to the nonblocking write end, and the socket notifier
 * wakes on the read end, drains every waiting byte and calls cancel_ once per wake-up. The
 * destructor puts back the earlier handlers before it closes the pipe.
 */
#include "cancel_on_signals.h"

#include <fcntl.h>
#include <unistd.h>

namespace tolvaro::cli {

CancelOnSignals::CancelOnSignals(std::function<void()> cancel) : cancel_(std::move(cancel)) {
  // If the pipe cannot be made, no handler is installed, and the destructor sees no notifier and
  // does nothing.
  if (pipe(fds_.data()) != 0) return;
  for (const int fd : fds_) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  writeFd_ = fds_[1];
  notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    std::array<char, 16> drained{};
    while (read(fds_[0], drained.data(), drained.size()) > 0) {
    }
    cancel_();
  });
  struct sigaction action {};
  action.sa_handler = [](int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(writeFd_, &byte, 1);
  };
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &oldInt_);
  sigaction(SIGTERM, &action, &oldTerm_);
}

CancelOnSignals::~CancelOnSignals() {
  if (!notifier_) return;
  sigaction(SIGINT, &oldInt_, nullptr);
  sigaction(SIGTERM, &oldTerm_, nullptr);
  notifier_.reset();
  writeFd_ = -1;
  for (const int fd : fds_) close(fd);
}

}  // namespace tolvaro::cli
