/*
 * Moves signalling values between records and image bytes: range-checked byte conversion,
 * hexadecimal digits packed two per byte, and seven-byte entry names. A value that cannot be
 * stored throws ValueDoesNotFit, which passes up to the calling encoder.
 */
#include "signalling/signal_codec.h"

#include "core/radio_image.h"
#include "core/text_helpers.h"

namespace tolvaro::signal_codec {

std::uint8_t CheckedByte(int v) {
  if (v < 0 || v > 255) throw ValueDoesNotFit{};
  return static_cast<std::uint8_t>(v);
}

std::uint8_t HexDigit(char c) {
  const auto v = HexDigitValue(c);
  if (!v) throw ValueDoesNotFit{};
  return static_cast<std::uint8_t>(*v);
}

std::string FitToLength(std::string_view text, std::size_t n, char fill) {
  std::string s(text.substr(0, n));
  s.resize(n, fill);
  return s;
}

void PackDigitPairs(RadioImage& image, std::size_t base, std::string_view digits) {
  // Only whole pairs are written: "123" stores the single byte 0x12 and drops the 3. A non-hex
  // digit throws after earlier pairs are already in the image.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    image[base + i / 2] = static_cast<std::uint8_t>(HexDigit(digits[i]) << 4 | HexDigit(digits[i + 1]));
}

std::string UnpackDigitPairs(const RadioImage& image, std::size_t base, std::size_t n) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // For n = 3 two bytes are read; 0x12 0x3F gives "123", and the last nibble is ignored.
  const auto bytes = image.Span(base, (n + 1) / 2);
  std::string s(n, '0');
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint8_t b = bytes[k / 2];
    s[k] = kHex[k % 2 == 0 ? b >> 4 : b & 0x0F];
  }
  return s;
}

void WriteEntryName(RadioImage& image, std::size_t base, const FixedText<7>& name) {
  const std::string_view text = TrimAtNulView(name.View());
  for (std::size_t k = 0; k < 7; ++k) {
    // An empty name gives seven zeros; "AB" gives 'A', 'B' and five 0x20 spaces.
    image[base + k] = text.empty()       ? 0
                      : k < text.size() ? static_cast<std::uint8_t>(text[k])
                                        : 0x20;
  }
}

FixedText<7> ReadEntryName(const RadioImage& image, std::size_t base) {
  std::string text;
  for (std::size_t k = 0; k < 7; ++k) {
    const auto b = image[base + k];
    // An erased 0xFF ends the name like 0, so a blank slot reads as empty.
    if (b == 0x00 || b == 0xFF) break;
    text.push_back(static_cast<char>(b));
  }
  return FixedText<7>::WithNul(TrimAtNul(text));
}

}  // namespace tolvaro::signal_codec
