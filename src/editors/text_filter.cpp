#include "editors/text_filter.h"

namespace tolvaro {

namespace {
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<char> NameKey(char typed) {
  if (typed < 32 || typed > 126 || typed == '\\' || typed == '~') return std::nullopt;
  return typed;
}

std::optional<char> FrequencyKey(char typed) {
  return Digit(typed) || typed == '.' ? std::optional<char>(typed) : std::nullopt;
}

std::optional<char> BookNameKey(char typed) {
  if (typed >= 'a' && typed <= 'z') return static_cast<char>(typed - 'a' + 'A');
  if (Digit(typed) || (typed >= 'A' && typed <= 'Z') || typed == ' ') return typed;
  return std::nullopt;
}

}  // namespace tolvaro
