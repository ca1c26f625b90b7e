/*
 * Key filters of the editors' text fields, each a plain function from one character to the
 * accepted character or to nothing, and FilterText, which runs a whole text through one of them.
 */
#include "editors/text_filter.h"

namespace tolvaro {

namespace {
// Printable ASCII 32..126; a byte from 0x80 up fails whether char is signed or not.
bool Printable(char c) { return c >= 32 && c <= 126; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<char> NameKey(char typed) {
  if (!Printable(typed) || typed == '\\' || typed == '~') return std::nullopt;
  return typed;
}

std::optional<char> DigitKey(char typed) { return Digit(typed) ? std::optional<char>(typed) : std::nullopt; }

std::optional<char> FrequencyKey(char typed) {
  return Digit(typed) || typed == '.' ? std::optional<char>(typed) : std::nullopt;
}

std::optional<char> PrintableKey(char typed) { return Printable(typed) ? std::optional<char>(typed) : std::nullopt; }

std::optional<char> KeptNameKey(char stored) {
  // The cast to unsigned char lets bytes from 0x80 up pass even where char is signed and they read
  // as negative.
  return Printable(stored) || static_cast<unsigned char>(stored) >= 0x80 ? std::optional<char>(stored) : std::nullopt;
}

std::optional<char> BookNameKey(char typed) {
  // Lower case moves by the distance between the alphabets, so 'q' becomes 'Q'.
  if (typed >= 'a' && typed <= 'z') return static_cast<char>(typed - 'a' + 'A');
  if (Digit(typed) || (typed >= 'A' && typed <= 'Z') || typed == ' ') return typed;
  return std::nullopt;
}

std::optional<char> DtmfCodeKey(char typed) {
  if (Digit(typed) || typed == '*' || typed == '#' || (typed >= 'A' && typed <= 'D')) return typed;
  if (typed >= 'a' && typed <= 'd') return static_cast<char>(typed - 'a' + 'A');
  return std::nullopt;
}

std::optional<char> HexDigitKey(char typed) {
  if (Digit(typed) || (typed >= 'A' && typed <= 'F')) return typed;
  if (typed >= 'a' && typed <= 'f') return static_cast<char>(typed - 'a' + 'A');
  return std::nullopt;
}

std::optional<char> CalledCodeKey(char typed) {
  if (Digit(typed)) return typed;
  // Only the letter A is taken, in either case; every other letter is refused.
  if (typed == 'a' || typed == 'A') return 'A';
  return std::nullopt;
}

std::optional<char> MessageKey(char typed) {
  if (Digit(typed) || (typed >= 'A' && typed <= 'Z')) return typed;
  if (typed >= 'a' && typed <= 'z') return static_cast<char>(typed - 'a' + 'A');
  return std::nullopt;
}

std::optional<char> ToneDigitKey(char typed) { return Digit(typed) || typed == '.' ? std::optional<char>(typed) : std::nullopt; }

std::string FilterText(std::string_view text, KeyFilter filter, std::size_t maxLength) {
  std::string out;
  for (const char c : text) {
    // The limit is tested before each character, so refused characters never count: "12a34"
    // through DigitKey with limit 3 gives "123".
    if (maxLength != 0 && out.size() >= maxLength) break;
    if (const auto taken = filter(c)) out.push_back(*taken);
  }
  return out;
}

}  // namespace tolvaro
