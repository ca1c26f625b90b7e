// Windows has no fork(): a child cannot carry on from the middle of a test.
#include <cstdlib>

#include "support/child_process.h"

namespace tolvaro::testing {

bool CanKillChildren() { return false; }
bool KilledInChild(const std::function<void()>&) { return false; }
void KillThisProcess() { std::abort(); }

}  // namespace tolvaro::testing
