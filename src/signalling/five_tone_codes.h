#pragma once
// How the 5-Tone editors write codes: a digit equal to the one before it is
// sent as the repeat digit "E"; special calls ("ANI", data calls, "PTTID")
// are recognised by their shape, and the placeholder "SelfID" stands for the
// own identity until the 5-Tone editor saves.

#include <string>
#include <string_view>

namespace tolvaro {

inline constexpr std::string_view kSelfIdPlaceholder = "SelfID";

// Plain repeat coding: 111 -> 1E1, 1223 -> 12E3. A data call (a code that
// starts with "E1") keeps every character after the eighth unchanged.
std::string RepeatCode(std::string_view code);

// Whether a code is an ANI call (called code, optional separator A..F, own
// identity or the "SelfID" placeholder) for this own identity.
bool IsAniCode(std::string_view code, std::string_view ownId);

// The store form: ANI codes keep the separator and the identity's first digit
// as they are; all other codes are plainly repeat-coded.
std::string StoreToneCode(std::string_view code, std::string_view ownId);

// Undoes repeat coding for display: `length` characters from the 1-based
// `start`, each "E" replaced by the character before it.
std::string Mid5ToneNoE(std::string_view text, std::size_t start, std::size_t length);

}  // namespace tolvaro
