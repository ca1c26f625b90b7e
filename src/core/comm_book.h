#pragma once
// The communication book: 128 stations the radio can call by a numeric call
// ID, each with a short name, kept ordered by call ID.
//
//  image                          content
//  6528 + 5n .. 6532 + 5n         call ID of entry n: ASCII digits, 0x00 padded
//  7168 + 8n .. 7174 + 8n         name of entry n: 7 characters, 0x00 padded
//  7175 + 8n                      never written
//
// Data file (and the book export file): per entry int16 index, text 5, text 7
// = 14 bytes; the whole book 128 x 14 = 1792 bytes.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/byte_stream.h"
#include "core/fixed_text.h"
#include "core/radio_image.h"

namespace tolvaro {

inline constexpr std::size_t kCommBookEntryCount = 128;

struct CommBookEntry {
  std::int16_t Index = 0;                        // position 0..127, renumbered by every sort
  FixedText<5> CallId = FixedText<5>::WithNul("");  // decimal digits
  FixedText<7> Name = FixedText<7>::WithNul("");    // digits, upper-case letters, spaces

  // An entry is empty when its call ID is empty.
  bool IsEmpty() const { return CallId.Text().empty(); }

  friend bool operator==(const CommBookEntry&, const CommBookEntry&) = default;
};

struct CommBook {
  std::array<CommBookEntry, kCommBookEntryCount> entries = DefaultEntries();

  CommBookEntry& operator[](std::size_t i) { return entries.at(i); }
  const CommBookEntry& operator[](std::size_t i) const { return entries.at(i); }

  friend bool operator==(const CommBook&, const CommBook&) = default;

 private:
  static std::array<CommBookEntry, kCommBookEntryCount> DefaultEntries() {
    std::array<CommBookEntry, kCommBookEntryCount> e{};
    for (std::size_t n = 0; n < e.size(); ++n) e[n].Index = static_cast<std::int16_t>(n);
    return e;
  }
};

inline constexpr std::size_t kCommBookEntryFileSize = 14;
inline constexpr std::size_t kCommBookFileSize = kCommBookEntryCount * kCommBookEntryFileSize;

// Every entry empty (call ID and name a single NUL, space padded), index = position.
void SetDefaultCommBook(CommBook& book);

// The sort key of a call ID: spaces read as "A", the text is cut at its first
// NUL and padded with "B" to five characters, and the result read as a
// hexadecimal number. "12345" gives 0x12345, "12" 0x12BBB, an empty ID
// 0xBBBBB. An ID that does not read as hexadecimal (possible only through an
// imported file) gets kUnreadableCallIdKey, which sorts after every ID made
// of digits and before the empty entries.
inline constexpr std::int32_t kEmptyCallIdKey = 0xBBBBB;
inline constexpr std::int32_t kUnreadableCallIdKey = kEmptyCallIdKey - 1;
std::int32_t CallIdSortKey(const FixedText<5>& callId);

// Orders the book by call ID key (an exchange sort: entry i is swapped with
// each later entry whose key is smaller), then sets every index to its
// position. Whole entries move, texts exactly as stored.
void SortCommBook(CommBook& book);

// Sorts the book, then writes every call ID and name. A call ID that is not
// made of decimal digits only is written as five 0x00 bytes (an empty entry).
// Every text byte fits the image, so the encoder cannot fail.
void EncodeCommBook(CommBook& book, RadioImage& image);

// Reads all 128 entries; never fails. A call ID ends at the first byte that is
// not an ASCII digit, a name at 0xFF or at its first 0x00; trailing spaces of
// a name are dropped, as the encoder drops them, so read, write and read
// again gives the same entry.
void DecodeCommBook(const RadioImage& image, CommBook& book);

void Serialize(ByteWriter& out, const CommBookEntry& entry);
void Deserialize(ByteReader& in, CommBookEntry& entry);
void Serialize(ByteWriter& out, const CommBook& book);
void Deserialize(ByteReader& in, CommBook& book);

}  // namespace tolvaro
