/*
 * Writes record values into a byte span with range checks. Every write goes through Put or
 * PutBits, which first test ok_, so once any value has failed, later calls return false and write
 * nothing. The 16-bit, digit and text helpers build on Put, so they stop at the first byte that
 * fails.
 */
#include "core/byte_store.h"

#include "core/text_helpers.h"

namespace tolvaro {

std::uint8_t& ByteStore::At(std::size_t address) {
  // Writing outside the target is a programming error, as it is for the image.
  if (address >= target_.size()) ImageIndexOutOfRange(address, 1);
  return target_[address];
}

bool ByteStore::Put(std::size_t address, int value) {
  if (!ok_) return false;
  if (value < 0 || value > 0xFF) {
    ok_ = false;
    return false;
  }
  At(address) = static_cast<std::uint8_t>(value);
  return true;
}

bool ByteStore::PutBits(std::size_t address, unsigned shift, unsigned width, int value) {
  if (!ok_) return false;
  // A width of 2 gives mask 3, so value 4 fails. With shift 2, value 1 turns byte 0xFF into (0xFF
  // & ~0x0C) | 0x04 = 0xF7.
  const unsigned mask = (1U << width) - 1U;
  if (value < 0 || static_cast<unsigned>(value) > mask) {
    ok_ = false;
    return false;
  }
  auto& b = At(address);
  b = static_cast<std::uint8_t>((b & ~(mask << shift)) | (static_cast<unsigned>(value) << shift));
  return true;
}

bool ByteStore::PutLowFirst(std::size_t address, int value) {
  // This range test runs before ok_ is read, so an out-of-range value still marks the store
  // failed. For 0x1234 it writes 0x34 and then 0x12; the && skips the second byte once the first
  // fails.
  if (value < 0 || value > 0xFFFF) {
    ok_ = false;
    return false;
  }
  return Put(address, value & 0xFF) && Put(address + 1, value >> 8);
}

bool ByteStore::PutHighFirst(std::size_t address, int value) {
  if (value < 0 || value > 0xFFFF) {
    ok_ = false;
    return false;
  }
  return Put(address, value >> 8) && Put(address + 1, value & 0xFF);
}

bool ByteStore::PutHexDigit(std::size_t address, char digit) {
  const auto v = HexDigitValue(digit);
  if (!v) {
    ok_ = false;
    return false;
  }
  return Put(address, *v);
}

bool ByteStore::PutHexPairs(std::size_t address, std::string_view digits) {
  // An odd final digit is ignored. The pair at i goes to address + i/2, so "1A2B" writes 0x1A and
  // then 0x2B.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    const auto high = HexDigitValue(digits[i]);
    const auto low = HexDigitValue(digits[i + 1]);
    if (!high || !low) {
      ok_ = false;
      return false;
    }
    if (!Put(address + i / 2, *high << 4 | *low)) return false;
  }
  // With no pairs, this reports whether the store was still good.
  return ok_;
}

bool ByteStore::PutText(std::size_t address, std::size_t width, std::string_view text, std::uint8_t fill) {
  for (std::size_t i = 0; i < width; ++i) {
    // Bytes past the text get `fill`, and text longer than `width` is cut off. The unsigned char
    // cast keeps every byte within 0..255.
    const int b = i < text.size() ? static_cast<unsigned char>(text[i]) : fill;
    if (!Put(address + i, b)) return false;
  }
  return true;
}

}  // namespace tolvaro
