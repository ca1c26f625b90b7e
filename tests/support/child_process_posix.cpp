/*
 * Runs work in a forked child and reports whether the child died from SIGKILL, so tests can check
 * what survives an abrupt end.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_process.h"

namespace tolvaro::testing {

bool CanKillChildren() { return true; }

bool KilledInChild(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  // A normal exit, a different signal or a failed wait all give false.
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void KillThisProcess() { ::kill(::getpid(), SIGKILL); }

}  // namespace tolvaro::testing
