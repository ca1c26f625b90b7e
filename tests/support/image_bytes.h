#pragma once
// Reading and writing runs of image bytes as strings, so tests can state
// expected bytes as literals ("\x01\x45").

#include <string>
#include <string_view>

#include "core/radio_image.h"

namespace tolvaro::test {

inline std::string ImageBytes(const RadioImage& image, std::size_t offset, std::size_t length) {
  std::string s;
  for (auto b : image.Span(offset, length)) s.push_back(static_cast<char>(b));
  return s;
}

inline void Put(RadioImage& image, std::size_t offset, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) image[offset + i] = static_cast<std::uint8_t>(bytes[i]);
}

}  // namespace tolvaro::test
