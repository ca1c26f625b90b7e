#include "text/shown_value.h"

#include <cstdio>

namespace tolvaro {
namespace {

// The length of the UTF-8 sequence starting at `text[i]`, or 0 when the
// bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) length = 2;
  else if (b >= 0xE0 && b <= 0xEF) length = 3;
  else if (b >= 0xF0 && b <= 0xF4) length = 4;
  else return 0;
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  out += escaped;
}

// Appends the character at `i` (escaped when it is a control) and returns
// the number of bytes it took.
std::size_t AppendCharacter(std::string& out, std::string_view text, std::size_t i, bool keepLayout) {
  const auto b = static_cast<unsigned char>(text[i]);
  const std::size_t length = SequenceLength(text, i);
  if (length == 0) {
    AppendEscaped(out, b);
    return 1;
  }
  if (length == 1) {
    const bool layout = keepLayout && (b == '\n' || b == '\t');
    if ((b < 0x20 || b == 0x7F) && !layout) AppendEscaped(out, b);
    else out += static_cast<char>(b);
    return 1;
  }
  // U+0080..U+009F, the C1 controls (CSI among them), are C2 80..C2 9F.
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if (length == 2 && b == 0xC2 && second <= 0x9F) {
    char escaped[12];
    std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(second));
    out += escaped;
    return 2;
  }
  out.append(text.substr(i, length));
  return length;
}

}  // namespace

std::string ShownValue(std::string_view utf8, std::size_t maxCharacters) {
  std::string out;
  std::size_t i = 0, characters = 0;
  while (i < utf8.size() && characters < maxCharacters) {
    i += AppendCharacter(out, utf8, i, false);
    ++characters;
  }
  if (i < utf8.size()) out += "...";
  return out;
}

std::string QuotedValue(std::string_view utf8, std::size_t maxCharacters) {
  return "\"" + ShownValue(utf8, maxCharacters) + "\"";
}

std::string TerminalSafe(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) i += AppendCharacter(out, utf8, i, true);
  return out;
}

}  // namespace tolvaro
