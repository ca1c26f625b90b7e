#pragma once
// A fixed-width single-byte text field as the radio, the data file and the
// channel file hold it. The bytes are kept exactly (NUL and space padding
// included), because files are compared byte for byte by the unsaved-changes
// check and written back unchanged.

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace tolvaro {

template <std::size_t N>
struct FixedText {
  std::array<char, N> bytes{};

  // All bytes are spaces: the value of a fixed-width field nobody assigned.
  static constexpr FixedText Blank() {
    FixedText t;
    t.bytes.fill(' ');
    return t;
  }

  // Assigning a text to a fixed-width field: the text is cut to N bytes and
  // padded on the right with spaces.
  static constexpr FixedText From(std::string_view text) {
    FixedText t;
    t.Assign(text);
    return t;
  }

  // The value as it is commonly stored: the text followed by one NUL (when it
  // fits), then space padding. Readers stop at the NUL (see TrimAtNul).
  static constexpr FixedText WithNul(std::string_view text) {
    FixedText t;
    t.AssignWithNul(text);
    return t;
  }

  // From and WithNul in place, for decoders that fill many fields: building
  // the field where it lives avoids copying a freshly written temporary.
  // `text` must not point into this field.
  constexpr void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), N);
    std::copy_n(text.begin(), n, bytes.begin());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), ' ');
  }
  constexpr void AssignWithNul(std::string_view text) {
    Assign(text);
    if (text.size() < N) bytes[text.size()] = '\0';
  }

  static constexpr std::size_t size() { return N; }

  // All N bytes as a string.
  std::string Raw() const { return std::string(bytes.begin(), bytes.end()); }
  // All N bytes, without a copy.
  constexpr std::string_view View() const { return std::string_view(bytes.data(), N); }

  // The value a reader sees: trailing spaces removed, then cut at the first
  // NUL. TextView is the same without a copy; it lives as long as the field.
  constexpr std::string_view TextView() const {
    std::size_t end = N;
    while (end > 0 && bytes[end - 1] == ' ') --end;
    const std::string_view text(bytes.data(), end);
    if constexpr (N > 16) return text.substr(0, text.find('\0'));  // a library search pays off
    for (std::size_t i = 0; i < end; ++i)
      if (bytes[i] == '\0') return text.substr(0, i);
    return text;
  }

  // Keeps the value a reader sees and pads the rest with spaces: the same as
  // From(Text()), done in place.
  constexpr void PadAfterText() {
    const std::size_t n = TextView().size();
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), ' ');
  }
  std::string Text() const { return std::string(TextView()); }

  friend bool operator==(const FixedText&, const FixedText&) = default;
};

}  // namespace tolvaro
