#pragma once
// Small byte, text and drop-down list helpers shared by every codec and dialog.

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

// Trailing spaces removed, then cut before the first NUL.
std::string TrimAtNul(std::string_view s);
// The same without a copy: a view into `s`.
constexpr std::string_view TrimAtNulView(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  s = s.substr(0, last == std::string_view::npos ? 0 : last + 1);
  return s.substr(0, s.find('\0'));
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

// Hexadecimal digit value, or nothing. Inline: the codecs call it for every
// digit of every channel and code.
constexpr std::optional<int> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

using ComboList = std::vector<std::string>;

std::string ComboFindText(const ComboList& list, std::string_view text);
std::string ComboItemAt(const ComboList& list, int index);
int ComboIndexOf(const ComboList& list, std::string_view text, int fallback);
void ComboAddUnique(ComboList& list, std::string_view text);

}  // namespace tolvaro
