#pragma once
// Random memory images for property tests, biased towards the bytes that end
// or cut fields (0x00, 0xFF, digits, spaces).

#include <random>

#include "core/radio_image.h"

namespace tolvaro::testing {

inline RadioImage RandomImage(std::mt19937& rng) {
  RadioImage image;
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> any(0, 255);
  std::uniform_int_distribution<int> digit('0', '9');
  for (auto& b : image.All()) {
    switch (kind(rng)) {
      case 0: b = 0x00; break;
      case 1: b = 0xFF; break;
      case 2: case 3: b = static_cast<std::uint8_t>(digit(rng)); break;
      case 4: b = ' '; break;
      default: b = static_cast<std::uint8_t>(any(rng));
    }
  }
  return image;
}

}  // namespace tolvaro::testing
