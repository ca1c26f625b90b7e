#pragma once
// General options: the numbers chosen in the option dialog, the power-on
// message and the power-on password, and their place in the radio image.
//
// The option region is 25 bytes at 0x0220, drawn beside its table in
// option_settings.cpp; the power-on password is 6 bytes at 0x0210 and the
// power-on message 7 bytes at 0x03E0, both 0x00 padded.
//
// Option1706, Option1708 and Option1715 live only in the record and in data
// files; the radio never sees them.
//
// Data file: 23 x int16, text 7, int16, text 6 = 61 bytes.

#include <cstddef>
#include <cstdint>

#include "core/byte_stream.h"
#include "core/fixed_text.h"
#include "core/prompt.h"
#include "core/radio_image.h"

namespace tolvaro {

struct OptionSettings {
  std::int16_t Option1702 = 0;          // 0..2
  std::int16_t Option1703 = 0;          // 0..1, forced to 1 while Option1702 = 1
  std::int16_t OptionChannel = 0;       // channel slot 0..199, 200 "PA", 201 "PB"
  std::int16_t Option1705 = 0;          // 0..20
  std::int16_t Option1707 = 0;          // 0..2
  std::int16_t Option1702Alt = 0;       // 0..1, offered only while Option1702 = 1
  std::int16_t Option1709 = 0;          // 0..4 ("0s".."3s", "Always")
  std::int16_t Option1710 = 0;          // 1..32 stored as 0..31
  std::int16_t ToneFrequency = 0;       // 0..3 (1750, 2100, 1000, 1450 Hz)
  std::int16_t Option1712 = 0;          // 0 off, 1..30
  std::int16_t Option1713 = 0;          // 0..3, 0 off
  std::int16_t Option1714 = 0;          // 0..1
  std::int16_t Option1716 = 0;          // 0..1
  std::int16_t TailToneElimination = 0; // check box
  std::int16_t Option1717 = 0;          // 0 off, 1 "Repeater", 2 "Busy"
  std::int16_t FunctionOperation = 0;   // check box
  std::int16_t InternalFunctionOperation = 0;  // check box
  std::int16_t InitializationKey = 0;   // check box
  std::int16_t PhaseShift = 0;          // 0 off, 1 120°, 2 180°
  std::int16_t Option1719 = 0;          // 0..1
  std::int16_t Option1706 = 0;          // 0..25, record only
  std::int16_t Option1708 = 0;          // 0..2, record only
  std::int16_t Option1715 = 0;          // 0..1, record only
  FixedText<7> PowerOnMessage = FixedText<7>::From("Welcome");
  std::int16_t PowerOnPasswordEnabled = 0;  // check box
  FixedText<6> PowerOnPassword = FixedText<6>::WithNul("");  // empty password

  friend bool operator==(const OptionSettings&, const OptionSettings&) = default;
};

// The two DTMF values that the option region carries (+0x10 bit 2 and
// +0x12). They belong to the DTMF settings; the option codec only moves them, so
// the caller hands them in when encoding and takes them back when decoding.
struct OptionRegionDtmfValues {
  std::int16_t AniEnabled = 0;
  std::int16_t SendTimeIndex = 0;
  friend bool operator==(const OptionRegionDtmfValues&, const OptionRegionDtmfValues&) = default;
};

// The text shown when the option encoder meets a value it cannot store.
inline constexpr const char* kOptionEncodeError = "SetCommDataByOptionError";

inline constexpr std::size_t kOptionSettingsFileSize = 61;

// All numbers 0, message "Welcome", empty password, password off.
void SetDefaultOptions(OptionSettings& options);

// Writes the option region, the power-on password and the power-on message.
// Every value must fit a byte (bit sums included); at the first one that does
// not, the encoder stops, shows kOptionEncodeError and returns false. Bytes
// written before that stay in the image.
bool EncodeOptions(const OptionSettings& options, OptionRegionDtmfValues dtmf, RadioImage& image,
                   Prompt& prompt);

// Reads the option region into the record (Option1706, Option1708 and
// Option1715 are left as they are) and returns the two DTMF values it holds.
// Never fails: Option1702Alt above 1 reads as 0; texts stop at 0x00 or 0xFF.
OptionRegionDtmfValues DecodeOptions(const RadioImage& image, OptionSettings& options);

void Serialize(ByteWriter& out, const OptionSettings& options);
void Deserialize(ByteReader& in, OptionSettings& options);

}  // namespace tolvaro
