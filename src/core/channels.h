#pragma once
// Channel records and the channel list. (Being filled in: record fields, list
// operations and the channel codec.)

#include <array>
#include <cstdint>

namespace tolvaro {

inline constexpr int kLastSlot = 202;
inline constexpr int kSlotCount = kLastSlot + 1;

struct ChannelRecord {
  friend bool operator==(const ChannelRecord&, const ChannelRecord&) = default;
};

struct ChannelList {
  std::array<ChannelRecord, kSlotCount> records{};
  std::int16_t count = 0;  // the data file's ChannelCount
};

}  // namespace tolvaro
