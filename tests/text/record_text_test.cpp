/*
 * Tests the conversion between record bytes, one character per byte, and UTF-8. Every one of the
 * 256 byte values stands for its own character and comes back unchanged. In the other direction,
 * anything no byte stands for becomes a '?'.
 */
#include "text/record_text.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

// All 256 values in order, NUL included.
std::string EveryByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(RecordText, EveryByteComesBackThroughUtf8) {
  const std::string bytes = EveryByte();
  // Checked both for whole strings and one character at a time.
  EXPECT_EQ(Utf8AsRecordBytes(RecordBytesAsUtf8(bytes)), bytes);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(RecordByteOf(RecordCharOf(byte)), static_cast<char>(byte)) << b;
  }
}

TEST(RecordText, BytesAndTheirCharacters) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"HOME 1", "HOME 1"},
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\x80", "\xE2\x82\xAC"},           // euro sign
      {"\x93Hi\x94", "\xE2\x80\x9CHi\xE2\x80\x9D"},  // quotation marks
      {"\x81\x9D", "\xC2\x81\xC2\x9D"},  // unassigned: the control characters of the same number
      {"\xFF", "\xC3\xBF"},
      {std::string("A\0B", 3), std::string("A\0B", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordBytesAsUtf8(c.bytes), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8AsRecordBytes(c.utf8), c.bytes) << c.utf8;
  }
}

TEST(RecordText, WhatNoByteStandsForBecomesAQuestionMark) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string bytes;
  };
  // A valid character gives one '?' however long its UTF-8 is ("中" is three bytes and gives one
  // '?'), while each byte of an invalid sequence gives its own '?', so the surrogate gives three.
  const Case cases[] = {
      {"Chinese", "\xE4\xB8\xAD" "A", "?A"},
      {"a control character the code page gives a letter", "\xC2\x80", "?"},
      {"beyond the basic plane", "\xF0\x9F\x93\xBB", "?"},
      {"a lone continuation byte", "A\x80" "B", "A?B"},
      {"a cut sequence", "A\xE4\xB8", "A??"},
      {"an overlong slash", "\xC0\xAF", "??"},
      {"a surrogate", "\xED\xA0\x80", "???"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8AsRecordBytes(c.utf8), c.bytes) << c.what;
}

}  // namespace
}  // namespace tolvaro
