#pragma once
// 2-Tone settings. (Being filled in: record, codec, defaults.)

namespace tolvaro {

struct TwoToneSettings {
  friend bool operator==(const TwoToneSettings&, const TwoToneSettings&) = default;
};

}  // namespace tolvaro
