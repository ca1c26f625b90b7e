#pragma once
// What the setting program reads from and writes to a radio: the identity area
// (image bytes 0x0010..0x00FF) as a 240-byte buffer, and the record the window
// shows. Beside the identity fields the record holds the programming password
// (0x4C..0x4F) and eight flags from bytes 0x1D and 0x1E:
//
//   0x1D: bit 7 5-Tone, 6 2-Tone, 5 DTMF, 4 scrambler, 3 factory mode,
//         2 band setting allowed
//   0x1E: bit 0 killed, bit 1 stunned

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/fixed_text.h"
#include "core/identity.h"

namespace tolvaro {

inline constexpr std::uint16_t kSettingFirstAddress = 0x0010;
inline constexpr std::uint16_t kSettingLastBlock = 0x00F0;
inline constexpr std::size_t kSettingBufferSize = 240;

// Image bytes 0x0010..0x00FF; indexed by image address.
class SettingBuffer {
 public:
  static constexpr std::size_t kBlock = 16;

  std::uint8_t& operator[](std::size_t address) { return bytes_[Index(address, 1)]; }
  std::uint8_t operator[](std::size_t address) const { return bytes_[Index(address, 1)]; }
  std::span<std::uint8_t, kBlock> Block(std::uint16_t address) {
    return std::span<std::uint8_t, kBlock>(bytes_.data() + Index(address, kBlock), kBlock);
  }
  std::span<const std::uint8_t, kBlock> Block(std::uint16_t address) const {
    return std::span<const std::uint8_t, kBlock>(bytes_.data() + Index(address, kBlock), kBlock);
  }
  std::span<const std::uint8_t> Range(std::size_t address, std::size_t length) const {
    return std::span<const std::uint8_t>(bytes_.data() + Index(address, length), length);
  }
  std::span<std::uint8_t> Range(std::size_t address, std::size_t length) {
    return std::span<std::uint8_t>(bytes_.data() + Index(address, length), length);
  }
  friend bool operator==(const SettingBuffer&, const SettingBuffer&) = default;

 private:
  // Buffer index of an image address; any access outside 0x0010..0x00FF is a
  // programming error and aborts.
  static std::size_t Index(std::size_t address, std::size_t length);
  std::array<std::uint8_t, kSettingBufferSize> bytes_{};
};

struct SettingFlags {
  bool fiveTone = true;
  bool twoTone = true;
  bool dtmf = true;
  bool scrambler = false;
  bool factory = false;
  bool bandSetting = false;
  bool killed = false;
  bool stunned = false;
  friend bool operator==(const SettingFlags&, const SettingFlags&) = default;
};

struct SettingRecord {
  // Band code, area code, serial number, dates and dealer data, model and
  // firmware version texts.
  IdentityRecord identity = DefaultIdentity();
  FixedText<4> password = FixedText<4>::Blank();
  SettingFlags flags;
  friend bool operator==(const SettingRecord&, const SettingRecord&) = default;

  // The start-up values: every text empty, band 49.
  static IdentityRecord DefaultIdentity();
};

// Fills the record from a buffer that a read completed.
void DecodeSettingBuffer(const SettingBuffer& buffer, SettingRecord& record);

// Puts the record into the buffer: band byte, the text fields (each padded with
// 0x00), the password, the band-setting bit of byte 29 and the killed and
// stunned bits of byte 30. Every other bit and byte stays as the radio sent it,
// and so does a text field whose text is the one its bytes already read as.
void EncodeSettingRecord(const SettingRecord& record, SettingBuffer& buffer);

// The bits of image byte `address` (0x10..0xFF) that a write may change: the
// band byte, the band-setting bit, the killed and stunned bits, the password
// and the dealer data. Every other bit a write sends is the radio's own.
std::uint8_t SettingWrittenBits(std::size_t address);

// The serial number after a successful write: the number part counts up by
// one, at least eight digits wide. A text of more than eight characters keeps
// its first eight and counts up the rest; a text of at most eight counts up as
// a whole. Nothing (the number stays) when the part is not all digits or the
// result would not fit the 16-character field.
std::optional<std::string> NextSerialNumber(std::string_view serial);
void AdvanceSerialNumber(SettingRecord& record);

}  // namespace tolvaro
