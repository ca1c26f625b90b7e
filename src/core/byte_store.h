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
    if (!ok_ || value < 0 || value > 0xFF) return Fail();
    At(address) = static_cast<std::uint8_t>(value);
    return true;
  }

  // `value` into `width` bits from bit `shift` of the byte at `address`, the
  // byte's other bits kept. Fails when it is outside 0..2^width - 1: it would
  // spill into its neighbours' bits.
  bool PutBits(std::size_t address, unsigned shift, unsigned width, int value) {
    const unsigned mask = (1U << width) - 1U;
    if (!ok_ || value < 0 || static_cast<unsigned>(value) > mask) return Fail();
    auto& b = At(address);
    b = static_cast<std::uint8_t>((b & ~(mask << shift)) | (static_cast<unsigned>(value) << shift));
    return true;
  }

  // A 16-bit value as two bytes, low byte first or high byte first.
  bool PutLowFirst(std::size_t address, int value) {
    if (value < 0 || value > 0xFFFF) return Fail();
    return Put(address, value & 0xFF) && Put(address + 1, value >> 8);
  }
  bool PutHighFirst(std::size_t address, int value) {
    if (value < 0 || value > 0xFFFF) return Fail();
    return Put(address, value >> 8) && Put(address + 1, value & 0xFF);
  }

  // The value of a hexadecimal digit character (either case); fails on any
  // other character.
  bool PutHexDigit(std::size_t address, char digit) {
    const auto v = HexDigitValue(digit);
    return v ? Put(address, *v) : Fail();
  }

  // Pairs of hexadecimal digits, one byte per pair with the first digit in
  // the high nibble, from `address` on; `digits` has an even length.
  bool PutHexPairs(std::size_t address, std::string_view digits) {
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
      const auto high = HexDigitValue(digits[i]);
      const auto low = HexDigitValue(digits[i + 1]);
      if (!high || !low) return Fail();
      if (!Put(address + i / 2, *high << 4 | *low)) return false;
    }
    return ok_;
  }

  // The first `width` characters of `text`, one byte each, then `fill` up to
  // `width` bytes.
  bool PutText(std::size_t address, std::size_t width, std::string_view text, std::uint8_t fill) {
    for (std::size_t i = 0; i < width; ++i) {
      const int b = i < text.size() ? static_cast<unsigned char>(text[i]) : fill;
      if (!Put(address + i, b)) return false;
    }
    return true;
  }

  // Fails the store, also for a value it cannot check itself (a digit
  // expected where the text holds something else). Returns false.
  bool Fail() {
    ok_ = false;
    return false;
  }
  bool Ok() const { return ok_; }

 private:
  std::uint8_t& At(std::size_t address) {
    // Writing outside the target is a programming error, as it is for the image.
    if (address >= target_.size()) ImageIndexOutOfRange(address, 1);
    return target_[address];
  }

  std::span<std::uint8_t> target_;
  bool ok_ = true;
};

}  // namespace tolvaro
