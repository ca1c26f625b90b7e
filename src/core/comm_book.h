#pragma once
// The 128-entry communication book. (Being filled in: entries, sort, codec, defaults.)

namespace tolvaro {

struct CommBook {
  friend bool operator==(const CommBook&, const CommBook&) = default;
};

}  // namespace tolvaro
