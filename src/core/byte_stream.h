#pragma once
// Little-endian serialization of records into the data file and channel file:
// fields in declaration order, no padding, 16-bit integers little-endian two's
// complement, fixed-width texts as their exact bytes.

#include <cstdint>
#include <span>
#include <vector>

#include "core/fixed_text.h"

namespace tolvaro {

class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void I16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    bytes_.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  template <std::size_t N>
  void Text(const FixedText<N>& t) {
    for (char c : t.bytes) bytes_.push_back(static_cast<std::uint8_t>(c));
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads fields in order; reading past the end yields zeros and marks the
// reader failed, so a short input can never be mistaken for a complete one.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t U8() {
    if (pos_ >= bytes_.size()) {
      failed_ = true;
      return 0;
    }
    return bytes_[pos_++];
  }
  std::int16_t I16() {
    const std::uint16_t lo = U8();
    const std::uint16_t hi = U8();
    return static_cast<std::int16_t>(lo | (hi << 8));
  }
  template <std::size_t N>
  void Text(FixedText<N>& t) {
    for (char& c : t.bytes) c = static_cast<char>(U8());
  }
  bool Failed() const { return failed_; }
  std::size_t Position() const { return pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace tolvaro
