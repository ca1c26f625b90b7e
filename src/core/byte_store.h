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

namespace tolvaro {

class ByteStore {
 public:
  explicit ByteStore(RadioImage& image) : target_(image.All()) {}
  explicit ByteStore(std::span<std::uint8_t> buffer) : target_(buffer) {}

  // `value` as the byte at `address`; fails when it is outside 0..255.
  bool Put(std::size_t address, int value);

  // `value` into `width` bits from bit `shift` of the byte at `address`, the
  // byte's other bits kept. Fails when it is outside 0..2^width - 1: it would
  // spill into its neighbours' bits.
  bool PutBits(std::size_t address, unsigned shift, unsigned width, int value);

  // A 16-bit value as two bytes, low byte first or high byte first.
  bool PutLowFirst(std::size_t address, int value);
  bool PutHighFirst(std::size_t address, int value);

  // The value of a hexadecimal digit character (either case); fails on any
  // other character.
  bool PutHexDigit(std::size_t address, char digit);
  // Pairs of hexadecimal digits, one byte per pair with the first digit in
  // the high nibble, from `address` on; `digits` has an even length.
  bool PutHexPairs(std::size_t address, std::string_view digits);

  // The first `width` characters of `text`, one byte each, then `fill` up to
  // `width` bytes.
  bool PutText(std::size_t address, std::size_t width, std::string_view text, std::uint8_t fill);

  // Fails the store for a value it cannot check itself (a digit expected
  // where the text holds something else).
  void Fail() { ok_ = false; }
  bool Ok() const { return ok_; }

 private:
  std::uint8_t& At(std::size_t address);

  std::span<std::uint8_t> target_;
  bool ok_ = true;
};

}  // namespace tolvaro
