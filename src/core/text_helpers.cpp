/*
 * Text, number and drop-down helpers. IsNumeric decides whether text is a decimal number,
 * NumericValue parses it, and TextToLongOr joins both with half-to-even rounding and 32-bit
 * saturation. The Combo functions treat a ComboList as a drop-down whose first item stands in for
 * text or an index it does not hold.
 */
#include "core/text_helpers.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tolvaro {

// Out-of-range values wrap to the opposite end: -1 gives 255 and 256 gives 0.
std::uint8_t ClampToByte(int v) {
  if (v < 0) return 255;
  if (v > 255) return 0;
  return static_cast<std::uint8_t>(v);
}

// High nibble first, and HexDigitChar keeps only the low four bits, so 0x3C gives "3" then "C".
std::string ByteToHex2(std::uint8_t b) { return {HexDigitChar(b >> 4U), HexDigitChar(b)}; }

std::string TrimAtNul(std::string_view s) { return std::string(TrimAtNulView(s)); }

namespace {
// `s` with every character of `from` turned into the one at the same place in `to`.
std::string Translated(std::string_view s, std::string_view from, std::string_view to) {
  std::string out(s);
  for (auto& c : out)
    if (const auto i = from.find(c); i != std::string_view::npos) c = to[i];
  return out;
}
}  // namespace

std::string DtmfDigitsToDisplay(std::string_view s) { return Translated(s, "EF", "*#"); }
std::string DisplayToDtmfDigits(std::string_view s) { return Translated(s, "*#", "EF"); }

std::string FileNameOfPath(std::string_view path) {
  // Both separators count on every platform: "a/b\c.dat" gives "c.dat", and a path ending in a
  // separator gives an empty name.
  const auto pos = path.find_last_of("/\\");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

namespace {
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool IsNumeric(std::string_view text) {
  auto s = TrimBlanks(text);
  std::size_t i = 0;
  // One leading sign; the point may come before, between or after digits, so ".5" and "5." pass,
  // but "." fails the digit check.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) digits = true;
    else if (s[i] == '.' && !point) point = true;
    else break;
  }
  if (!digits) return false;
  // An exponent needs at least one digit: "1e" fails and "1e+3" passes; anything left after it
  // fails the final check.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool expDigits = false;
    while (i < s.size() && IsDigit(s[i])) { ++i; expDigits = true; }
    if (!expDigits) return false;
  }
  return i == s.size();
}

double NumericValue(std::string_view text) {
  auto s = TrimBlanks(text);
  // from_chars takes a leading "-" but not a "+", so the "+" is dropped here; if parsing fails, v
  // keeps its 0.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

double RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even
  // unless someone changed it; the program never does.
  return std::nearbyint(v);
}

std::int32_t TextToLongOr(std::string_view text, std::int32_t fallback) {
  // Blank text falls back before any parsing; "2.5" rounds to 2 and "3.5" to 4, and values at or
  // beyond the int32 limits saturate.
  if (TrimBlanks(text).empty() || !IsNumeric(text)) return fallback;
  const double v = RoundHalfEven(NumericValue(text));
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

std::string ComboFindText(const ComboList& list, std::string_view text) {
  if (list.empty()) return {};
  const auto it = std::find(list.begin(), list.end(), text);
  // Text not in the list gives the first item, not an empty string.
  return it != list.end() ? *it : list.front();
}

std::string ComboItemAt(const ComboList& list, int index) {
  if (list.empty()) return {};
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
  return list.front();
}

int ComboIndexOf(const ComboList& list, std::string_view text, int fallback) {
  if (list.empty() || text.empty()) return fallback;
  const auto it = std::find(list.begin(), list.end(), text);
  // Only an empty list or empty text gives `fallback`; text that is not found gives 0, the first
  // item's index.
  return it != list.end() ? static_cast<int>(it - list.begin()) : 0;
}

void ComboAddUnique(ComboList& list, std::string_view text) {
  // Keeps each text once; an existing entry keeps its place.
  if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
}

}  // namespace tolvaro
