#pragma once
// Reads a fuzz input as a script of choices, front to back. A choice past the
// end of the input is 0 (false, empty), so every input is a complete script.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolvaro::fuzz {

class ByteScript {
 public:
  explicit ByteScript(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Remaining() const { return bytes_.size() - at_; }

  // A number in [low, high], from as many bytes as the range needs.
  std::size_t Pick(std::size_t low, std::size_t high) {
    const std::size_t range = high - low;
    std::size_t value = 0;
    for (std::size_t span = range; span > 0 && at_ < bytes_.size(); span >>= 8) value = value << 8 | bytes_[at_++];
    return low + (range == SIZE_MAX ? value : value % (range + 1));
  }
  bool Flag() { return Pick(0, 1) == 1; }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Pick(0, 255)); }

  std::vector<std::uint8_t> Bytes(std::size_t count) {
    count = std::min(count, Remaining());
    std::vector<std::uint8_t> out(count);
    if (count > 0) std::copy_n(bytes_.data() + at_, count, out.data());
    at_ += count;
    return out;
  }
  std::string Text(std::size_t maxLength) {
    const auto bytes = Bytes(Pick(0, maxLength));
    return {bytes.begin(), bytes.end()};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace tolvaro::fuzz
