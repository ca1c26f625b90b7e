#pragma once
// The radio's 16 KiB programmable memory as the program holds it, and the
// map of the regions the codecs read and write.
//
//  0x0000..0x000F  header and factory adjustment block (never cleared)
//  0x0010..0x00FF  identity block (read only; see identity.h)
//  0x0100..0x011F  channel-empty bitmap      0x0120..0x013F  scan-skip bitmap
//  0x0210..0x0215  power-on password         0x0220..0x0238  general options
//  0x0260 "PB"  0x0280 "PA"  0x02C0 "VFO"  (32-byte channel records)
//  0x02E0 DTMF settings  0x0300 2-Tone settings  0x0320 5-Tone settings
//  0x0340 DTMF PTT-ID codes  0x0360 5-Tone PTT-ID codes
//  0x0380 2-Tone empty bitmap  0x0390 5-Tone empty bitmap
//  0x03A0 alert  0x03B0 scan  0x03E0 power-on message  0x03F0..0x03FF 0xFF fill
//  0x0400 DTMF code groups  0x0500 5-Tone information codes
//  0x0600 per-channel PTT-ID codes  0x0B00 2-Tone entries  0x0D00 5-Tone entries
//  0x1980 book call IDs  0x1C00 book names  0x2000 memory channels (200 x 32)

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tolvaro {

inline constexpr std::size_t kImageSize = 16384;

namespace region {
inline constexpr std::size_t kHeader = 0x0000;                // 16 bytes
inline constexpr std::size_t kIdentity = 0x0010;              // 240 bytes
inline constexpr std::size_t kChannelEmptyBitmap = 0x0100;
inline constexpr std::size_t kScanSkipBitmap = 0x0120;
inline constexpr std::size_t kPowerOnPassword = 0x0210;       // 6 bytes
inline constexpr std::size_t kOptions = 0x0220;               // 25 bytes
inline constexpr std::size_t kChannelPB = 0x0260;
inline constexpr std::size_t kChannelPA = 0x0280;
inline constexpr std::size_t kChannelVFO = 0x02C0;
inline constexpr std::size_t kDtmfSettings = 0x02E0;          // 32 bytes
inline constexpr std::size_t kTwoToneSettings = 0x0300;       // 24 bytes
inline constexpr std::size_t kFiveToneSettings = 0x0320;      // 21 bytes
inline constexpr std::size_t kDtmfPttIdCodes = 0x0340;        // 32 bytes
inline constexpr std::size_t kFiveTonePttIdCodes = 0x0360;    // 32 bytes
inline constexpr std::size_t kTwoToneEmptyBitmap = 0x0380;    // 4 bytes
inline constexpr std::size_t kFiveToneEmptyBitmap = 0x0390;   // 13 bytes
inline constexpr std::size_t kAlert = 0x03A0;                 // 13 bytes
inline constexpr std::size_t kScan = 0x03B0;                  // 14 bytes
inline constexpr std::size_t kPowerOnMessage = 0x03E0;        // 7 bytes
inline constexpr std::size_t kFillFF = 0x03F0;                // 16 bytes set to 0xFF
inline constexpr std::size_t kDtmfCodeGroups = 0x0400;        // 16 x 16
inline constexpr std::size_t kFiveToneInfoCodes = 0x0500;     // 8 x 32
inline constexpr std::size_t kChannelPttIdCodes = 0x0600;     // 200 x 5
inline constexpr std::size_t kTwoToneEntries = 0x0B00;        // 32 x 16
inline constexpr std::size_t kFiveToneEntries = 0x0D00;       // 100 x 32
inline constexpr std::size_t kBookCallIds = 0x1980;           // 128 x 5
inline constexpr std::size_t kBookNames = 0x1C00;             // 128 x 8
inline constexpr std::size_t kMemoryChannels = 0x2000;        // 200 x 32
}  // namespace region

// Raised (by aborting) when code indexes outside the image: that is always a
// programming error, never a consequence of input, so it must not go unnoticed
// in any build.
[[noreturn]] void ImageIndexOutOfRange(std::size_t index, std::size_t length);

class RadioImage {
 public:
  RadioImage() { bytes_.fill(0); }

  std::uint8_t& operator[](std::size_t i) {
    Check(i, 1);
    return bytes_[i];
  }
  std::uint8_t operator[](std::size_t i) const {
    Check(i, 1);
    return bytes_[i];
  }

  std::span<std::uint8_t> Span(std::size_t offset, std::size_t length) {
    Check(offset, length);
    return std::span<std::uint8_t>(bytes_).subspan(offset, length);
  }
  std::span<const std::uint8_t> Span(std::size_t offset, std::size_t length) const {
    Check(offset, length);
    return std::span<const std::uint8_t>(bytes_).subspan(offset, length);
  }

  // Bit n of the bitmap at `base` (bit n mod 8 of byte base + n / 8, LSB first).
  bool Bit(std::size_t base, std::size_t n) const { return ((*this)[base + n / 8] >> (n % 8)) & 1U; }
  void SetBit(std::size_t base, std::size_t n, bool value) {
    auto& b = (*this)[base + n / 8];
    const auto mask = static_cast<std::uint8_t>(1U << (n % 8));
    b = value ? static_cast<std::uint8_t>(b | mask) : static_cast<std::uint8_t>(b & ~mask);
  }

  void Fill(std::size_t offset, std::size_t length, std::uint8_t value) {
    for (auto& b : Span(offset, length)) b = value;
  }

  std::span<std::uint8_t, kImageSize> All() { return bytes_; }
  std::span<const std::uint8_t, kImageSize> All() const { return bytes_; }

  friend bool operator==(const RadioImage&, const RadioImage&) = default;

 private:
  static void Check(std::size_t offset, std::size_t length) {
    if (offset > kImageSize || length > kImageSize - offset) ImageIndexOutOfRange(offset, length);
  }
  std::array<std::uint8_t, kImageSize> bytes_;
};

// Applies the erased pattern that every read and write starts from. Bytes 0..15
// (header and factory block) are left as they are.
void ClearRadioImage(RadioImage& image);

}  // namespace tolvaro
