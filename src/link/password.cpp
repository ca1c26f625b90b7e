/*
 * Reads the password from bytes 12..15 of a block, stopping at the first 00 or FF and normalizing
 * it as typed text, then compares it exactly with the entered text, which is not normalized here.
 */
#include "link/password.h"

#include "core/text_helpers.h"

namespace tolvaro {

std::string StoredPassword(std::span<const std::uint8_t, 16> block) {
  std::string text;
  for (std::size_t i = 12; i < 16; ++i) {
    if (block[i] == 0x00 || block[i] == 0xFF) break;
    text.push_back(static_cast<char>(block[i]));
  }
  return NormalizeEnteredPassword(text);
}

bool PasswordMatches(std::span<const std::uint8_t, 16> block, std::string_view entered) {
  return StoredPassword(block) == entered;
}

std::string NormalizeEnteredPassword(std::string_view typed) {
  std::string text(typed.substr(0, typed.find('\0')));
  const auto last = text.find_last_not_of(' ');
  // All spaces give npos, so the text is emptied.
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

}  // namespace tolvaro
