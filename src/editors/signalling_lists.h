#pragma once
// Lists, number formats and typing rules shared by the DTMF, 2-Tone and
// 5-Tone editors.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_helpers.h"

namespace tolvaro {

// `count` numbers first, first + step, ... as texts.
ComboList NumberList(int first, int step, int count);
// 0.0, 0.1, ... (count entries), one decimal place.
ComboList TenthsList(int first, int count);
// A value with one decimal place and at least one digit before the point ("#0.0").
std::string OneDecimal(double value);

// Whether text is non-empty and only the digits 0 to 9.
bool AllDigits(std::string_view text);
// Appends `fill` until the text has at least `size` characters.
std::string PadTo(std::string text, std::size_t size, char fill);

// A typing rule: the character a field takes for a typed one, or nothing.
using KeyRule = std::optional<char> (*)(char typed);

// Decimal digits only.
std::optional<char> DigitKey(char typed);
// DTMF code symbols: digits, "*", "#", and A to D (a to d become capitals).
std::optional<char> DtmfCodeKey(char typed);
// Hexadecimal digits, a to f becoming capitals (5-Tone codes).
std::optional<char> HexDigitKey(char typed);
// A 5-Tone called code: digits, and "A" (typed a or A).
std::optional<char> CalledCodeKey(char typed);
// A data call's message: digits and letters, letters becoming capitals.
std::optional<char> MessageKey(char typed);
// Tone frequencies in Hz: digits and ".".
std::optional<char> ToneDigitKey(char typed);
// Printable ASCII (names): codes 32 to 126.
std::optional<char> PrintableKey(char typed);

// Text that arrives other than by typing (paste, drop) follows the same rule
// as typed characters: refused characters are dropped, the others converted;
// the result is cut to `maxLength` characters.
std::string FilterText(std::string_view text, KeyRule rule, std::size_t maxLength);

}  // namespace tolvaro
