#pragma once
// Pieces shared by the DTMF, 2-Tone and 5-Tone codecs: checked byte stores,
// packing of hexadecimal digit codes and the 7-character entry names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fixed_text.h"

namespace tolvaro {

class RadioImage;

namespace signal_codec {

// Thrown by the helpers below when a value cannot be stored; each encoder
// catches it at its own boundary, reports its error text and stops there.
struct ValueDoesNotFit {};

// v as a byte, or ValueDoesNotFit when it is outside 0..255.
std::uint8_t CheckedByte(int v);

// The value of a hexadecimal digit (either case), or ValueDoesNotFit.
std::uint8_t HexDigit(char c);

// The first n characters of `text`, completed with `fill` when it is shorter.
std::string FitToLength(std::string_view text, std::size_t n, char fill);

// Writes an even number of hexadecimal digits two per byte, the first digit of
// each pair in the high nibble, from `base` on.
void PackDigitPairs(RadioImage& image, std::size_t base, std::string_view digits);

// Reads (n + 1) / 2 bytes from `base` as upper-case hexadecimal pairs and keeps
// the first n digits.
std::string UnpackDigitPairs(const RadioImage& image, std::size_t base, std::size_t n);

// Entry name: its characters, padded with spaces to 7 bytes; an empty name is
// seven zero bytes.
void WriteEntryName(RadioImage& image, std::size_t base, const FixedText<7>& name);

// Entry name: the bytes up to the first 0 or 255, trailing spaces dropped
// (readers drop them anyway), followed by a NUL.
FixedText<7> ReadEntryName(const RadioImage& image, std::size_t base);

}  // namespace signal_codec
}  // namespace tolvaro
