#include "core/comm_book.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/byte_store.h"
#include "core/image_text.h"
#include "core/text_helpers.h"

namespace tolvaro {
namespace {

constexpr std::size_t kCallIdLength = 5;
constexpr std::size_t kNameLength = 7;
constexpr std::size_t kNameSlot = 8;

bool IsAsciiDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsAsciiDigit(static_cast<std::uint8_t>(c)); });
}

}  // namespace

void SetDefaultCommBook(CommBook& book) { book = CommBook{}; }

std::int32_t CallIdSortKey(const FixedText<5>& callId) {
  // Spaces read as "A"; from the first NUL on every position reads as "B".
  std::int32_t key = 0;
  bool cut = false;
  for (const char c : callId.bytes) {
    cut = cut || c == '\0';
    const auto digit = HexDigitValue(cut ? 'B' : c == ' ' ? 'A' : c);
    if (!digit) return kUnreadableCallIdKey;
    key = key * 16 + *digit;
  }
  return key;
}

void SortCommBook(CommBook& book) {
  auto& e = book.entries;
  std::array<std::int32_t, kCommBookEntryCount> keys{};
  for (std::size_t n = 0; n < e.size(); ++n) keys[n] = CallIdSortKey(e[n].CallId);

  // A book already in order (the usual case: every write sorts it) is left
  // as it is; the exchange loop would not move anything either.
  if (!std::is_sorted(keys.begin(), keys.end())) {
    // The exchange loop is kept exactly (rather than a library sort) because
    // the order among equal keys follows from it, and saved files depend on
    // that order. It runs over the keys and the entries' positions, and the
    // entries are moved once at the end.
    std::array<std::uint8_t, kCommBookEntryCount> from{};
    for (std::size_t n = 0; n < from.size(); ++n) from[n] = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i + 1 < e.size(); ++i) {
      for (std::size_t j = i + 1; j < e.size(); ++j) {
        if (keys[j] < keys[i]) {
          std::swap(keys[i], keys[j]);
          std::swap(from[i], from[j]);
        }
      }
    }
    const auto unsorted = e;
    for (std::size_t n = 0; n < e.size(); ++n) e[n] = unsorted[from[n]];
  }
  for (std::size_t n = 0; n < e.size(); ++n) e[n].Index = static_cast<std::int16_t>(n);
}

void EncodeCommBook(CommBook& book, RadioImage& image) {
  SortCommBook(book);
  ByteStore store(image);
  for (std::size_t n = 0; n < book.entries.size(); ++n) {
    const auto& entry = book.entries[n];
    std::string_view id = entry.CallId.TextView();
    // Only digits may reach the radio's call-ID memory; anything else (from an
    // imported file) is written as an empty ID rather than as foreign bytes.
    if (!AllDigits(id)) id = {};
    // Every character fits its byte, so these stores cannot fail.
    store.PutText(region::kBookCallIds + kCallIdLength * n, kCallIdLength, id, 0x00);
    store.PutText(region::kBookNames + kNameSlot * n, kNameLength, entry.Name.TextView(), 0x00);
  }
}

namespace {

// A name slot as the book reads it: all eight bytes up to the first 0xFF, a
// 0x00 read as a NUL character, and a 0xFF as one NUL that ends the text; that
// text cut with TrimAtNul (trailing spaces, then everything from the first
// NUL); seven characters at most, a shorter name followed by one NUL. Since
// the 0xFF leaves a NUL at the end, spaces before it are part of the name.
void ReadBookName(std::span<const std::uint8_t> slot, FixedText<kNameLength>& name) {
  std::array<char, kNameSlot + 1> text{};
  std::size_t n = 0;
  while (n < slot.size() && slot[n] != 0xFF) {
    text[n] = static_cast<char>(slot[n]);
    ++n;
  }
  if (n < slot.size()) text[n++] = '\0';
  const std::string_view kept = TrimAtNulView(std::string_view(text.data(), n));
  if (kept.size() > kNameLength)
    name.Assign(kept.substr(0, kNameLength));
  else
    name.AssignWithNul(kept);
}

}  // namespace

void DecodeCommBook(const RadioImage& image, CommBook& book) {
  for (std::size_t n = 0; n < book.entries.size(); ++n) {
    auto& entry = book.entries[n];
    entry.Index = static_cast<std::int16_t>(n);

    const auto idBytes = image.Span(region::kBookCallIds + kCallIdLength * n, kCallIdLength);
    std::size_t length = 0;
    while (length < kCallIdLength && IsAsciiDigit(idBytes[length])) ++length;
    entry.CallId.AssignWithNul(std::string_view(reinterpret_cast<const char*>(idBytes.data()), length));

    ReadBookName(image.Span(region::kBookNames + kNameSlot * n, kNameSlot), entry.Name);
  }
}
void Serialize(ByteWriter& out, const CommBookEntry& entry) {
  out.I16(entry.Index);
  out.Text(entry.CallId);
  out.Text(entry.Name);
}

void Deserialize(ByteReader& in, CommBookEntry& entry) {
  entry.Index = in.I16();
  in.Text(entry.CallId);
  in.Text(entry.Name);
}

void Serialize(ByteWriter& out, const CommBook& book) {
  for (const auto& entry : book.entries) Serialize(out, entry);
}

void Deserialize(ByteReader& in, CommBook& book) {
  for (auto& entry : book.entries) Deserialize(in, entry);
}

}  // namespace tolvaro
