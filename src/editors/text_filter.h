#pragma once
// Key filters of the record editors' text fields, beside the shared typing
// rules (DigitKey, PrintableKey, FilterText in signalling_lists.h). A filter
// maps a typed character to the character the field takes, or to nothing when
// the field refuses it. The same filter cleans pasted and dropped text, so no
// way into a field lets a character through that typing would refuse.

#include <optional>

#include "editors/signalling_lists.h"

namespace tolvaro {

using KeyFilter = KeyRule;

// Printable ASCII (32..126) except "\" and "~": names and messages.
std::optional<char> NameKey(char typed);
// Digits and ".": a receive frequency.
std::optional<char> FrequencyKey(char typed);
// Book names: letters become capitals; digits, capitals and the space pass.
std::optional<char> BookNameKey(char typed);

}  // namespace tolvaro
