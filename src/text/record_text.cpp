/*
 * Maps each record byte to one Unicode character and back, following the Windows-1252 layout with
 * the table for 0x80..0x9F. It also converts whole strings between record bytes and UTF-8.
 * RecordBytesAsUtf8 runs each byte through RecordCharOf and AppendUtf8. Utf8AsRecordBytes walks
 * the text with NextCodePoint and RecordByteOf, turning anything unmapped into
 * kUnstorableRecordChar.
 */
#include "text/record_text.h"

#include <algorithm>
#include <array>

namespace tolvaro {

namespace {

// Bytes 0x80..0x9F; the rest of 0x00..0xFF stand for the code point of the
// same number.
constexpr std::array<char32_t, 32> kHighControlRow{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one code point as 1 to 4 UTF-8 bytes; U+20AC, the character of byte 0x80, gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  const auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

// The code point at the start of `text` and how many bytes it took; nothing
// (one byte taken) when the bytes there are no well-formed UTF-8.
std::pair<std::optional<char32_t>, std::size_t> NextCodePoint(std::string_view text) {
  // Reads text[0] unchecked, so the text must not be empty; Utf8AsRecordBytes calls it only while
  // text is left.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  // A lead byte in 0x80..0xBF is a continuation byte out of place and gets length 0.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // Leads above 0xF4 would start values past U+10FFFF, and a sequence cut off by the end of the
  // text fails too. Each failure takes one byte, so every byte of a broken sequence gets its own
  // "?" in Utf8AsRecordBytes.
  if (length == 0 || lead > 0xF4 || text.size() < length) return {std::nullopt, 1};
  // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {std::nullopt, 1};
    c = (c << 6) | (next & 0x3F);
  }
  constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, such as C0 80, which decodes to 0, below the two-byte minimum 0x80. It
  // also rejects values past U+10FFFF and surrogates.
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {std::nullopt, 1};
  return {c, length};
}

}  // namespace

char32_t RecordCharOf(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControlRow[byte - 0x80] : char32_t{byte};
}

// Code points 0x80..0x9F do not map to themselves: only those listed in the table, such as U+0081,
// come back. U+20AC returns 0x80 through its index 0.
std::optional<char> RecordByteOf(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<char>(character);
  const auto* found = std::ranges::find(kHighControlRow, character);
  if (found == kHighControlRow.end()) return std::nullopt;
  return static_cast<char>(0x80 + (found - kHighControlRow.begin()));
}

std::string RecordBytesAsUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char b : bytes) AppendUtf8(out, RecordCharOf(static_cast<unsigned char>(b)));
  return out;
}

std::string Utf8AsRecordBytes(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const auto [c, taken] = NextCodePoint(utf8);
    const auto byte = c ? RecordByteOf(*c) : std::nullopt;
    out.push_back(byte.value_or(kUnstorableRecordChar));
    utf8.remove_prefix(taken);
  }
  return out;
}

}  // namespace tolvaro
