#pragma once
// DTMF settings: own identity, PTT ID begin and end codes, sixteen dial
// memories, remote kill and stun codes, timing; and their image codec.
//
// Symbols are 4-bit values: "0".."9" = 0..9, "A".."D" = 10..13, "*" = 14 (held
// as "E"), "#" = 15 (held as "F"). In the image two symbols share a byte, the
// first one in the high nibble.
//
// Image: the settings at 0x02E0, the begin and end codes at 0x0340 and the
// sixteen memories at 0x0400; the layout is drawn beside its tables in
// dtmf.cpp. The ANI switch and the send time sit in the option region and are
// moved by the option codec.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fixed_text.h"

namespace tolvaro {

class ByteReader;
class ByteWriter;
class Prompt;
class RadioImage;

inline constexpr std::size_t kDtmfLongCodeWidth = 24;   // memories, begin, end
inline constexpr std::size_t kDtmfShortCodeWidth = 14;  // kill, stun
inline constexpr std::size_t kDtmfMemoryCount = 16;

struct DtmfMemory {
  FixedText<kDtmfLongCodeWidth> Code = FixedText<kDtmfLongCodeWidth>::WithNul("");
  std::int16_t Len = 0;
  friend bool operator==(const DtmfMemory&, const DtmfMemory&) = default;
};

// Members in data-file order; a default-constructed record holds the values
// of new data.
struct DtmfSettings {
  std::array<DtmfMemory, kDtmfMemoryCount> Memory{};
  FixedText<kDtmfLongCodeWidth> BeginCode = FixedText<kDtmfLongCodeWidth>::WithNul("");
  std::int16_t BeginLen = 0;
  FixedText<kDtmfLongCodeWidth> EndCode = FixedText<kDtmfLongCodeWidth>::WithNul("");
  std::int16_t EndLen = 0;
  FixedText<kDtmfShortCodeWidth> KillCode = FixedText<kDtmfShortCodeWidth>::WithNul("");
  std::int16_t KillLen = 0;
  FixedText<kDtmfShortCodeWidth> StunCode = FixedText<kDtmfShortCodeWidth>::WithNul("");
  std::int16_t StunLen = 0;
  std::int16_t AniEnabled = 0;     // carried in the option region, +0x10 bit 2
  std::int16_t SendTimeIndex = 1;  // 0..5 -> 30, 50, 100, 200, 300, 500 ms; option region +0x12
  std::int16_t PttIdMode = 3;      // record and data file only
  FixedText<3> SelfId = FixedText<3>::From("000");
  std::int16_t Separator = 14;     // 10..15 (A, B, C, D, *, #)
  std::int16_t GroupCode = 10;     // 10..15, 255 = off
  std::int16_t DecodeResponse = 0; // 0..2
  std::int16_t FirstDigitDelay = 20;  // 0..250 x 10 ms
  std::int16_t PreSendDelay = 20;     // 1..250 x 10 ms
  std::int16_t ResetTime = 0;         // 0..250 x 0.1 s
  std::int16_t PostSendDelay = 20;    // 1..250 x 10 ms
  std::int16_t PauseTime = 10;        // 0 = off, else 5..75
  std::int16_t SideTone = 0;

  friend bool operator==(const DtmfSettings&, const DtmfSettings&) = default;
};

inline constexpr std::size_t kDtmfSettingsFileSize = 527;
inline constexpr int kDtmfGroupCodeOff = 255;

// The DTMF values of new data.
void SetDefaultDtmf(DtmfSettings& dtmf);

// The own identity as three digits: a numeric text is completed with "0" on
// the right, anything else becomes "000".
std::string DtmfSelfIdDigits(std::string_view selfId);

// Writes the DTMF region. Replaces the live SelfId by the three digits that
// were written. On a value that cannot be stored (a non-hexadecimal symbol, a
// non-digit in the own identity, a number outside a byte) it stops, shows
// "SetCommDataByDTMFError" and returns false; bytes already written stay.
bool SetCommDataByDTMF(DtmfSettings& dtmf, RadioImage& image, Prompt& prompt);

// Reads the DTMF region, repairing out-of-range values; the decode response
// and first-digit delay bytes are repaired in the image as well. AniEnabled,
// SendTimeIndex and PttIdMode keep their values.
void GetCommDataByDTMF(RadioImage& image, DtmfSettings& dtmf);

void Serialize(ByteWriter& out, const DtmfSettings& dtmf);
void Deserialize(ByteReader& in, DtmfSettings& dtmf);

}  // namespace tolvaro
