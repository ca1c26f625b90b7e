#pragma once
// Configurations filled with arbitrary but reproducible content, built from
// pseudo-random file bytes so that every byte of every record takes part.

#include <cstdint>
#include <random>
#include <vector>

#include "config/app_state.h"
#include "files/data_file_format.h"

namespace tolvaro::testing {

inline std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
  return bytes;
}

// Data file bytes of random content with the given band and channel count.
inline std::vector<std::uint8_t> RandomDataFile(std::int16_t band, std::int16_t count, std::uint32_t seed) {
  auto bytes = RandomBytes(kDataFileSize, seed);
  bytes[0] = static_cast<std::uint8_t>(band);
  bytes[1] = 0;
  bytes[6791] = static_cast<std::uint8_t>(count);
  bytes[6792] = static_cast<std::uint8_t>(count >> 8);
  return bytes;
}

// Channel file bytes of random content whose records are numbered `first`,
// `first`+1, ... so that the Numbers are valid and unique.
inline std::vector<std::uint8_t> RandomChannelFile(std::int16_t count, std::uint32_t seed, int first = 1) {
  auto bytes = RandomBytes(static_cast<std::size_t>(count) * kChannelFileRecordSize, seed);
  for (int i = 0; i < count; ++i) {
    const int number = first + i;
    bytes[static_cast<std::size_t>(i) * kChannelFileRecordSize] = static_cast<std::uint8_t>(number);
    bytes[static_cast<std::size_t>(i) * kChannelFileRecordSize + 1] = 0;
  }
  return bytes;
}

// Makes a state's live configuration a full random one: every record group
// filled, `count` channels, on band `band`.
inline void FillRandomConfiguration(AppState& state, std::int16_t band, std::int16_t count, std::uint32_t seed) {
  std::int16_t parsedCount = 0;
  ParseDataFile(RandomDataFile(band, count, seed), state.config, parsedCount);
  ParseChannelFile(RandomChannelFile(count, seed + 1), count, state.channels);
  state.band.SetDataBand(band);
}

}  // namespace tolvaro::testing
