#pragma once
// Small byte, text and drop-down list helpers shared by every codec and dialog.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaro {

// 16-bit value to a byte as the codecs store "index - 1": v < 0 gives 255,
// v > 255 gives 0, else v.
std::uint8_t ClampToByte(int v);

// Two upper-case hexadecimal digits: 0x0A gives "0A".
std::string ByteToHex2(std::uint8_t b);

// Trailing spaces removed, then cut before the first NUL. TrimAtNulView is
// the same as a view into `s`, for loops that must not copy.
std::string TrimAtNul(std::string_view s);
constexpr std::string_view TrimAtNulView(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  for (std::size_t i = 0; i < end; ++i)
    if (s[i] == '\0') return s.substr(0, i);
  return s.substr(0, end);
}

// "E" <-> "*" and "F" <-> "#" in DTMF digit texts.
std::string DtmfDigitsToDisplay(std::string_view s);
std::string DisplayToDtmfDigits(std::string_view s);

// The part of a path after its last folder separator ("/" or "\").
std::string FileNameOfPath(std::string_view path);

// Whether text reads as a decimal number: optional blanks, an optional sign,
// digits with at most one ".", an optional exponent. At least one digit.
bool IsNumeric(std::string_view text);
// The value of numeric text (IsNumeric must hold); "." is the decimal point.
double NumericValue(std::string_view text);

// Empty or non-numeric text gives `fallback`; numeric text its 32-bit value
// (rounded half to even, saturated at the 32-bit limits).
std::int32_t TextToLongOr(std::string_view text, std::int32_t fallback);

// Rounds to the nearest integer, ties to even.
double RoundHalfEven(double v);

// Hexadecimal digit value (either case), or nothing.
namespace detail {
// Digit value of every byte; 0xFF where the byte is not a hexadecimal digit.
inline constexpr auto kHexDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(0xFF);
  for (int c = '0'; c <= '9'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 10);
  return values;
}();
}  // namespace detail

constexpr std::optional<int> HexDigitValue(char c) {
  const std::uint8_t v = detail::kHexDigitValues[static_cast<unsigned char>(c)];
  if (v == 0xFF) return std::nullopt;
  return v;
}

// The upper-case hexadecimal character of 0..15.
constexpr char HexDigitChar(unsigned v) { return "0123456789ABCDEF"[v & 0x0F]; }

using ComboList = std::vector<std::string>;

std::string ComboFindText(const ComboList& list, std::string_view text);
std::string ComboItemAt(const ComboList& list, int index);
int ComboIndexOf(const ComboList& list, std::string_view text, int fallback);
void ComboAddUnique(ComboList& list, std::string_view text);

}  // namespace tolvaro
