#pragma once
// Key filters of the editors' text fields. A filter maps a typed character to
// the character the field takes, or to nothing when the field refuses it. The
// same filter cleans pasted and dropped text, so no way into a field lets a
// character through that typing would refuse.

#include <optional>
#include <string>
#include <string_view>

namespace tolvaro {

using KeyFilter = std::optional<char> (*)(char typed);

// Printable ASCII (32..126) except "\" and "~": names and messages.
std::optional<char> NameKey(char typed);
// Digits only: PTT-ID codes, call IDs, passwords.
std::optional<char> DigitKey(char typed);
// Digits and ".": a receive frequency.
std::optional<char> FrequencyKey(char typed);
// Any printable ASCII: the transmit frequency (checked on OK).
std::optional<char> PrintableKey(char typed);
// A tone name as the record keeps it: printable ASCII, and the bytes from
// 0x80 up that a name read from a radio or a file may hold (the names' typing
// rule, PrintableKey, lets no such character in); control bytes are dropped.
std::optional<char> KeptNameKey(char stored);
// Book names: letters become capitals; digits, capitals and the space pass.
std::optional<char> BookNameKey(char typed);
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

// Text as the field takes it: every character through the filter, refused
// characters dropped, at most `maxLength` characters (0: no limit).
std::string FilterText(std::string_view text, KeyFilter filter, std::size_t maxLength = 0);

}  // namespace tolvaro
