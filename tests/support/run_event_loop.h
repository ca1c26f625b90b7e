#pragma once
// Waiting in a Qt test for work that runs on the event loop, such as an
// exchange with a radio behind a serial device. QTRY_VERIFY sleeps between
// turns of the loop, so each reply of such an exchange waits for the next
// turn; this waits in the loop itself, which wakes the moment a reply arrives.

#include <QEventLoop>
#include <QTimer>

namespace tolvaro::test {

// Runs the event loop until `done()` holds or `timeoutMs` passed; the last
// value of `done()`.
template <class Done>
bool RunEventLoopUntil(Done done, int timeoutMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  check.start(5);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

}  // namespace tolvaro::test
