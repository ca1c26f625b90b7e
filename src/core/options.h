#pragma once
// Option, scan and emergency alert records. (Being filled in: fields, codecs, defaults.)

namespace tolvaro {

struct OptionSettings {
  friend bool operator==(const OptionSettings&, const OptionSettings&) = default;
};
struct ScanSettings {
  friend bool operator==(const ScanSettings&, const ScanSettings&) = default;
};
struct AlertSettings {
  friend bool operator==(const AlertSettings&, const AlertSettings&) = default;
};

}  // namespace tolvaro
