#pragma once
// 5-Tone settings. (Being filled in: record, codec, defaults.)

namespace tolvaro {

struct FiveToneSettings {
  friend bool operator==(const FiveToneSettings&, const FiveToneSettings&) = default;
};

}  // namespace tolvaro
