#pragma once
// Values from files as a message or a terminal shows them: never more than a
// few dozen characters (a 50 MB name must not become a 50 MB message), and
// never a control character (a name holding ESC [2J must not clear the
// screen). Control characters, DEL, the C1 controls and bytes that are not
// UTF-8 are written as "\x1B"; a longer value is cut with "...".

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvaro {

inline constexpr std::size_t kShownValueCharacters = 40;

// The UTF-8 text with its control characters escaped, cut after
// `maxCharacters` characters.
std::string ShownValue(std::string_view utf8, std::size_t maxCharacters = kShownValueCharacters);

// ShownValue in double quotes: "\"KANEPOPO\"".
std::string QuotedValue(std::string_view utf8, std::size_t maxCharacters = kShownValueCharacters);

// The whole text with its control characters escaped, except the line breaks
// and tabs that lay it out: for texts printed on a terminal.
std::string TerminalSafe(std::string_view utf8);

}  // namespace tolvaro
