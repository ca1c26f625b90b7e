#pragma once
// Reading and writing runs of image bytes, so tests can state expected bytes
// as string literals ("\x01\x45") or, where they read better as numbers, as
// lists of values ({1, 0x45, 200}).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/radio_image.h"

namespace tolvaro::test {

inline std::string ImageBytes(const RadioImage& image, std::size_t offset, std::size_t length) {
  std::string s;
  for (auto b : image.Span(offset, length)) s.push_back(static_cast<char>(b));
  return s;
}

inline std::vector<std::uint8_t> ImageValues(const RadioImage& image, std::size_t offset, std::size_t length) {
  const auto run = image.Span(offset, length);
  return {run.begin(), run.end()};
}

inline void Put(RadioImage& image, std::size_t offset, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) image[offset + i] = static_cast<std::uint8_t>(bytes[i]);
}

inline void PutValues(RadioImage& image, std::size_t offset, const std::vector<std::uint8_t>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) image[offset + i] = values[i];
}

}  // namespace tolvaro::test
