#pragma once
// The one way an encoder puts record values into image bytes. Every value
// goes through a range check; the first one that does not fit fails the
// store, and from then on nothing more is written, so the target keeps exactly
// the bytes written before the fault. The encoder then shows its own error
// text and returns false. No exception leaves an encoder.
//
// A store writes either into the radio image (absolute addresses) or into a
// small buffer that the encoder copies into the image once it is complete
// (addresses from the buffer's start).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/radio_image.h"
#include "core/text_helpers.h"

namespace tolvaro {

class ByteStore {
 public:
  explicit ByteStore(RadioImage& image) : target_(image.All()) {}
  explicit ByteStore(std::span<std::uint8_t> buffer) : target_(buffer) {}

  // `value` as the byte at `address`; fails when it is outside 0..255.
  bool Put(std::size_t address, int value) {
    if (!ok_ || value < 0 || value > 0xFF) return Fail(address);
    At(address) = static_cast<std::uint8_t>(value);
    return true;
  }

  // `value` into `width` bits from bit `shift` of the byte at `address`, the
  // byte's other bits kept. Fails when it is outside 0..2^width - 1: it would
  // spill into its neighbours' bits.
  bool PutBits(std::size_t address, unsigned shift, unsigned width, int value) {
    const unsigned mask = (1U << width) - 1U;
    if (!ok_ || value < 0 || static_cast<unsigned>(value) > mask) return Fail(address);
    auto& b = At(address);
    b = static_cast<std::uint8_t>((b & ~(mask << shift)) | (static_cast<unsigned>(value) << shift));
    return true;
  }

  // A 16-bit value as two bytes, low byte first or high byte first.
  bool PutLowFirst(std::size_t address, int value) {
    if (value < 0 || value > 0xFFFF) return Fail(address);
    return Put(address, value & 0xFF) && Put(address + 1, value >> 8);
  }
  bool PutHighFirst(std::size_t address, int value) {
    if (value < 0 || value > 0xFFFF) return Fail(address);
    return Put(address, value >> 8) && Put(address + 1, value & 0xFF);
  }

  // The value of a hexadecimal digit character (either case); fails on any
  // other character.
  bool PutHexDigit(std::size_t address, char digit) {
    const auto v = HexDigitValue(digit);
    return v ? Put(address, *v) : Fail(address);
  }

  // The value of a decimal digit character; fails on any other character
  // (a numeric text may still hold a sign or a point).
  bool PutDigit(std::size_t address, char digit) {
    return digit >= '0' && digit <= '9' ? Put(address, digit - '0') : Fail(address);
  }

  // Pairs of hexadecimal digits, one byte per pair with the first digit in
  // the high nibble, from `address` on; `digits` has an even length. The
  // pairs before a character that is not a digit are written.
  bool PutHexPairs(std::size_t address, std::string_view digits) {
    if (!ok_) return false;
    const auto out = Range(address, digits.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const auto high = HexDigitValue(digits[2 * i]);
      const auto low = HexDigitValue(digits[2 * i + 1]);
      if (!high || !low) return Fail(address + i);
      out[i] = static_cast<std::uint8_t>(*high << 4 | *low);
    }
    return true;
  }

  // The first `width` characters of `text`, one byte each (a character
  // always fits its byte), then `fill` up to `width` bytes.
  bool PutText(std::size_t address, std::size_t width, std::string_view text, std::uint8_t fill) {
    if (!ok_) return false;
    const auto out = Range(address, width);
    const std::size_t n = std::min(text.size(), width);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(text[i]);
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), fill);
    return true;
  }

  bool Ok() const { return ok_; }
  // Where the first value that did not fit was to go (from the target's
  // start), so the encoder can name the field; meaningful only after a fault.
  std::size_t FailedAddress() const { return failedAddress_; }

 private:
  // Writing outside the target is a programming error, as it is for the image.
  std::uint8_t& At(std::size_t address) {
    if (address >= target_.size()) ImageIndexOutOfRange(address, 1);
    return target_[address];
  }
  std::span<std::uint8_t> Range(std::size_t address, std::size_t length) {
    if (address > target_.size() || length > target_.size() - address) ImageIndexOutOfRange(address, length);
    return target_.subspan(address, length);
  }

  // Fails the store at `address`, unless it failed before. Returns false.
  bool Fail(std::size_t address) {
    if (ok_) failedAddress_ = address;
    ok_ = false;
    return false;
  }

  std::span<std::uint8_t> target_;
  bool ok_ = true;
  std::size_t failedAddress_ = 0;
};

}  // namespace tolvaro
