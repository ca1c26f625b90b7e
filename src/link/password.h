#pragma once
// The programming password the radio keeps in data bytes 12..15 of block
// 0x0040 (image bytes 0x004C..0x004F). The program only reads it: the setting
// program is the one that writes it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvaro {

// The stored text: bytes 12..15 up to the first 00 or FF, cut at a NUL and
// stripped of trailing spaces. An unset password is the empty text.
std::string StoredPassword(std::span<const std::uint8_t, 16> block);

// True when the block's stored password equals the entered one exactly.
bool PasswordMatches(std::span<const std::uint8_t, 16> block, std::string_view entered);

// What the password dialog keeps of the typed text: cut at the first NUL,
// trailing spaces removed (leading spaces and letter case count).
std::string NormalizeEnteredPassword(std::string_view typed);

}  // namespace tolvaro
