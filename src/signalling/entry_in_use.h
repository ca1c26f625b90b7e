#pragma once
// Where a reference to a 2-Tone or 5-Tone decode entry falls back when the
// entry it names is free.

#include <array>
#include <cstddef>

namespace tolvaro {

// Entry i when it is in use (Free == 0), else the lowest entry in use, else 0.
template <typename Entry, std::size_t N>
int EntryInUseOr(const std::array<Entry, N>& entries, int i) {
  if (i >= 0 && static_cast<std::size_t>(i) < N && !entries[static_cast<std::size_t>(i)].Free) return i;
  for (std::size_t e = 0; e < N; ++e)
    if (!entries[e].Free) return static_cast<int>(e);
  return 0;
}

}  // namespace tolvaro
