#pragma once
// DTMF settings. (Being filled in: record, codec, defaults.)

namespace tolvaro {

struct DtmfSettings {
  friend bool operator==(const DtmfSettings&, const DtmfSettings&) = default;
};

}  // namespace tolvaro
