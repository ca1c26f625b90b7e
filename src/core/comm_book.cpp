#include "core/comm_book.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/text_helpers.h"

namespace tolvaro {
namespace {

constexpr std::size_t kCallIdLength = 5;
constexpr std::size_t kNameLength = 7;
constexpr std::size_t kNameSlot = 8;

bool IsAsciiDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

bool AllDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsAsciiDigit(static_cast<std::uint8_t>(c)); });
}

}  // namespace

void SetDefaultCommBook(CommBook& book) { book = CommBook{}; }

std::int32_t CallIdSortKey(const FixedText<5>& callId) {
  std::string text = callId.Raw();
  std::replace(text.begin(), text.end(), ' ', 'A');
  text.erase(std::min(text.find('\0'), text.size()));
  text.resize(kCallIdLength, 'B');
  std::int32_t key = 0;
  for (char c : text) {
    const auto digit = HexDigitValue(c);
    if (!digit) return kUnreadableCallIdKey;
    key = key * 16 + *digit;
  }
  return key;
}

void SortCommBook(CommBook& book) {
  auto& e = book.entries;
  // The loop is kept exactly (rather than a library sort) because the order
  // among equal keys follows from it, and saved files depend on that order.
  // Each key is computed once and travels with its entry.
  std::array<std::int32_t, kCommBookEntryCount> keys{};
  for (std::size_t n = 0; n < e.size(); ++n) keys[n] = CallIdSortKey(e[n].CallId);
  for (std::size_t i = 0; i + 1 < e.size(); ++i) {
    for (std::size_t j = i + 1; j < e.size(); ++j) {
      if (keys[j] < keys[i]) {
        std::swap(e[i], e[j]);
        std::swap(keys[i], keys[j]);
      }
    }
  }
  for (std::size_t n = 0; n < e.size(); ++n) e[n].Index = static_cast<std::int16_t>(n);
}

void EncodeCommBook(CommBook& book, RadioImage& image) {
  SortCommBook(book);
  for (std::size_t n = 0; n < book.entries.size(); ++n) {
    const auto& entry = book.entries[n];
    std::string id = TrimAtNul(entry.CallId.Raw());
    // Only digits may reach the radio's call-ID memory; anything else (from an
    // imported file) is written as an empty ID rather than as foreign bytes.
    if (!AllDigits(id)) id.clear();
    const std::string name = TrimAtNul(entry.Name.Raw());
    auto idBytes = image.Span(region::kBookCallIds + kCallIdLength * n, kCallIdLength);
    for (std::size_t i = 0; i < kCallIdLength; ++i)
      idBytes[i] = i < id.size() ? static_cast<std::uint8_t>(id[i]) : std::uint8_t{0};
    auto nameBytes = image.Span(region::kBookNames + kNameSlot * n, kNameLength);
    for (std::size_t c = 0; c < kNameLength; ++c)
      nameBytes[c] = c < name.size() ? static_cast<std::uint8_t>(name[c]) : std::uint8_t{0};
  }
}

void DecodeCommBook(const RadioImage& image, CommBook& book) {
  for (std::size_t n = 0; n < book.entries.size(); ++n) {
    auto& entry = book.entries[n];
    entry.Index = static_cast<std::int16_t>(n);

    std::string id;
    for (const std::uint8_t b : image.Span(region::kBookCallIds + kCallIdLength * n, kCallIdLength)) {
      if (!IsAsciiDigit(b)) break;
      id.push_back(static_cast<char>(b));
    }
    entry.CallId = FixedText<5>::WithNul(id);

    // All eight bytes of the slot count: 0xFF ends the name, 0x00 cuts it.
    std::string name;
    for (const std::uint8_t b : image.Span(region::kBookNames + kNameSlot * n, kNameSlot)) {
      if (b == 0xFF) break;
      name.push_back(static_cast<char>(b));
    }
    entry.Name = FixedText<7>::WithNul(TrimAtNul(name));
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
