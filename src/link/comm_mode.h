#pragma once
// Which exchange with the radio is running.

#include <cstdint>

namespace tolvaro {

enum class CommMode : std::int32_t { Idle = 0, Read = 1, Write = 2, EmbeddedInfo = 3, Search = 9 };

}  // namespace tolvaro
