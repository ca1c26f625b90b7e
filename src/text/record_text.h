#pragma once
// Record texts and the texts people read. The texts of records (channel and
// tone names, codes, messages, passwords, book names, test data, identity
// fields) are single bytes, one per character, as the radio, its image and
// the data files hold them; language texts and messages are UTF-8. A record
// byte reads as the character of the Windows-1252 code page, the single-byte
// code page the radio's data files come from; its five unassigned bytes
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same
// number, so every one of the 256 byte values has its own character and
// comes back unchanged. A character no byte stands for is stored as "?".
//
// These are the only conversions between the two; the Qt views reach them
// through text/qstring_text_qt.h.

#include <optional>
#include <string>
#include <string_view>

namespace tolvaro {

// What a record stores for a character it cannot hold.
inline constexpr char kUnstorableRecordChar = '?';

// The character (Unicode code point) a record byte stands for.
char32_t RecordCharOf(unsigned char byte);
// The record byte of a character; nothing when no byte stands for it.
std::optional<char> RecordByteOf(char32_t character);

// Record bytes as UTF-8 text, for anything shown beside language texts.
std::string RecordBytesAsUtf8(std::string_view bytes);
// UTF-8 text as record bytes; a character no byte stands for (and every byte
// of a broken UTF-8 sequence) becomes kUnstorableRecordChar.
std::string Utf8AsRecordBytes(std::string_view utf8);

}  // namespace tolvaro
