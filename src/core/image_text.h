#pragma once
// Text fields of the image as the option, book and signalling codecs read and
// write them: single-byte characters, ended by 0x00 (or 0xFF, the erased
// value) or by the field's width.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/byte_store.h"
#include "core/fixed_text.h"
#include "core/radio_image.h"
#include "core/text_helpers.h"

namespace tolvaro {

// The N bytes from `address` up to the first 0x00 or 0xFF, kept as they are
// (trailing spaces included), followed by one NUL when the text is shorter
// than N: the reading rule of the power-on texts and the tone entry names.
template <std::size_t N>
void ReadImageText(const RadioImage& image, std::size_t address, FixedText<N>& out) {
  const auto field = image.Span(address, N);
  std::size_t n = 0;
  while (n < N && field[n] != 0x00 && field[n] != 0xFF) ++n;
  out.AssignWithNul(std::string_view(reinterpret_cast<const char*>(field.data()), n));
}

// A name as the channels and the tone entries hold it: the text (TrimAtNul)
// space padded to `width`, or `width` 0x00 bytes when it is empty.
inline bool PutName(ByteStore& store, std::size_t address, std::size_t width, std::string_view text) {
  text = TrimAtNulView(text);
  return store.PutText(address, width, text, text.empty() ? 0x00 : 0x20);
}

// A tone entry's name: the text up to its first NUL without trailing spaces,
// space padded to `width`, or `width` 0x00 bytes when that is empty. A name
// of spaces before its NUL is empty, as it reads back from the image.
inline bool PutToneName(ByteStore& store, std::size_t address, std::size_t width, std::string_view text) {
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return store.PutText(address, width, text, text.empty() ? 0x00 : 0x20);
}

// `n` bytes from `address`, one decimal digit each, as their digit
// characters. A byte above 9 anywhere makes every digit "0": the identity
// they hold is unreadable as a whole.
inline std::string ReadDigitBytes(const RadioImage& image, std::size_t address, std::size_t n) {
  std::string digits(n, '0');
  const auto bytes = image.Span(address, n);
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i] > 9) return std::string(n, '0');
    digits[i] = static_cast<char>('0' + bytes[i]);
  }
  return digits;
}

// Digit text of a code as it goes to the image, held without an allocation.
class DigitText {
 public:
  static constexpr std::size_t kCapacity = 48;  // longer than every code field

  // The first n characters of `text`, completed with `fill` when it is
  // shorter (n is cut to the capacity).
  DigitText(std::string_view text, std::size_t n, char fill) {
    size_ = std::min(n, kCapacity);
    const std::size_t copied = std::min(text.size(), size_);
    std::copy_n(text.begin(), copied, chars_.begin());
    std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(copied),
              chars_.begin() + static_cast<std::ptrdiff_t>(size_), fill);
  }

  // Completes an odd count with `fill`, for packing two digits per byte.
  void PadToEven(char fill) {
    if (size_ % 2 != 0 && size_ < kCapacity) chars_[size_++] = fill;
  }

  std::string_view View() const { return std::string_view(chars_.data(), size_); }
  std::size_t size() const { return size_; }

 private:
  std::array<char, kCapacity> chars_{};
  std::size_t size_ = 0;
};

// What follows the digits of a code in its field: one NUL (DTMF codes) or
// nothing but the space padding (5-Tone codes).
enum class AfterDigits { Nul, Spaces };

// The first n (at most N) hexadecimal digits held two per byte from
// `address`, the first digit of each pair in the high nibble, in upper case,
// then space padding, with a NUL right after the digits when `after` asks
// for one and they are fewer than N.
template <std::size_t N>
void ReadHexPairs(const RadioImage& image, std::size_t address, std::size_t n, FixedText<N>& out,
                  AfterDigits after) {
  n = std::min(n, N);
  const auto bytes = image.Span(address, (n + 1) / 2);
  for (std::size_t i = 0; i < n; ++i) out.bytes[i] = HexDigitChar(i % 2 == 0 ? bytes[i / 2] >> 4U : bytes[i / 2]);
  std::fill(out.bytes.begin() + static_cast<std::ptrdiff_t>(n), out.bytes.end(), ' ');
  if (n < N && after == AfterDigits::Nul) out.bytes[n] = '\0';
}

}  // namespace tolvaro
