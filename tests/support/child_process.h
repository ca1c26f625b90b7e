#pragma once
// Running a piece of a test in a child process that is killed on the way, as
// a power cut or `kill -9` ends a program: fork() and SIGKILL, which only
// POSIX has (child_process_posix.cpp; on Windows the tests that need it skip).

#include <functional>

namespace tolvaro::testing {

// Whether this system can run KilledInChild.
bool CanKillChildren();

// Runs `work` in a child process and waits for it; true when the child ended
// by SIGKILL.
bool KilledInChild(const std::function<void()>& work);

// Ends this process at once with SIGKILL (from within KilledInChild's work).
void KillThisProcess();

}  // namespace tolvaro::testing
