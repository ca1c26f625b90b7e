#pragma once
// 5-Tone settings: own identity, system timing, PTT ID begin and end
// sequences, eight information codes and 100 decode entries; the tone
// standards; and their image codec.
//
// A sequence is a string of hexadecimal digits, each one tone of the chosen
// standard; "E" repeats the digit before it and completes odd lengths.
//
// Image: the settings at 0x0320, the begin and end slots at 0x0360 and
// 0x0370, the entry bitmap at 0x0390, the information codes at 0x0500 and the
// 100 entry slots at 0x0D00; the layout is drawn beside its tables in
// five_tone.cpp.
//
// Over-long codes: a code never writes beyond its own slot. A length above the
// slot's capacity is cut to the capacity, both when writing (the record then
// keeps the cut length and code, so record and radio agree) and when reading
// (only the slot's own bytes are read).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/fixed_text.h"
#include "core/stored_flag.h"

namespace tolvaro {

class ByteReader;
class ByteWriter;
class Prompt;
class RadioImage;

inline constexpr std::size_t kFiveToneEntryCount = 100;
inline constexpr std::size_t kFiveToneInfoCodeCount = 8;
inline constexpr std::size_t kFiveToneCodeWidth = 40;      // record text width
inline constexpr std::size_t kFiveToneInfoCodeWidth = 12;
inline constexpr std::size_t kFiveToneNameWidth = 7;
inline constexpr std::size_t kFiveToneSelfIdWidth = 6;
inline constexpr std::size_t kFiveToneSelfIdDigits = 5;    // image bytes for the own identity
inline constexpr int kFiveToneEntryCapacity = 40;          // digits in a decode entry slot
inline constexpr int kFiveTonePttIdCapacity = 24;          // digits in the begin/end slots
inline constexpr int kFiveToneInfoCapacity = 12;           // digits in an information code slot
inline constexpr std::uint8_t kFiveToneDefaultToneLength = 7;  // 70 ms
inline constexpr std::uint8_t kDefaultDecodeTime = 2;      // ConfigRecord::DecodeTime of new data

// What an information code does when it is received. A stored value no
// function names is kept as it is.
enum class InfoFunction : std::uint8_t {
  None = 0,
  IndividualCall = 1,
  GroupCall = 2,
  Kill = 3,
  Stun = 4,
  WakeUp = 5,
  Emergency = 6,
};
inline constexpr InfoFunction kLastInfoFunction = InfoFunction::Emergency;

struct InfoCodeEntry {
  InfoFunction Function = InfoFunction::None;
  std::uint8_t Response = 0;  // 0..2
  std::uint8_t Len = 0;       // 0..12
  FixedText<kFiveToneInfoCodeWidth> Code = FixedText<kFiveToneInfoCodeWidth>::WithNul("");
  FixedText<kFiveToneNameWidth> Name = FixedText<kFiveToneNameWidth>::WithNul("");
  friend bool operator==(const InfoCodeEntry&, const InfoCodeEntry&) = default;
};

struct ToneCodeEntry {
  CheckFlag Free = true;       // the entry holds no code
  std::uint8_t Spare = 0;      // record and data file only
  std::uint8_t Standard = 0;   // position in kToneStandards
  std::uint8_t Len = 0;        // number of digits
  std::uint8_t ToneLength = kFiveToneDefaultToneLength;  // 3..10 x 10 ms
  FixedText<kFiveToneCodeWidth> Code = FixedText<kFiveToneCodeWidth>::WithNul("");
  FixedText<kFiveToneNameWidth> Name = FixedText<kFiveToneNameWidth>::WithNul("");
  friend bool operator==(const ToneCodeEntry&, const ToneCodeEntry&) = default;
};

// Members in data-file order; a default-constructed record holds the values
// of new data.
struct FiveToneSettings {
  std::uint8_t HeaderByte0 = 0;     // carried through, never edited
  std::uint8_t DecodeResponse = 0;  // 0..2
  std::uint8_t Standard = 0;        // ZVEI1
  std::uint8_t IdLen = 0;           // 0..5
  std::uint8_t ToneLength = kFiveToneDefaultToneLength;
  FixedText<kFiveToneSelfIdWidth> SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("");
  std::uint8_t ResetTime = 0;       // 0..250 x 0.1 s
  std::uint8_t PreSendDelay = 20;   // x 10 ms
  std::uint8_t PostSendDelay = 20;  // x 10 ms
  std::uint8_t PauseTime = 10;      // 0 = off, else 5..75
  std::int16_t FirstDigitDelay = 20;  // x 10 ms
  std::int16_t PauseCodeTime = 20;    // x 10 ms
  std::int16_t PauseCode = 0;         // 0 none, else 11, 12, 13 or 15
  std::int16_t SideTone = 0;
  std::int16_t Separator = 13;        // digit 0..15 (D)
  std::array<InfoCodeEntry, kFiveToneInfoCodeCount> InfoCode{};
  ToneCodeEntry BeginCode;
  ToneCodeEntry EndCode;
  std::array<ToneCodeEntry, kFiveToneEntryCount> Entry{};

  friend bool operator==(const FiveToneSettings&, const FiveToneSettings&) = default;
};

inline constexpr std::size_t kFiveToneSettingsFileSize = 5607;

// One tone standard: the frequency shown for each digit 0..F ("" where the
// standard has no tone) and the tone length the editor proposes.
struct ToneStandard {
  std::string_view name;
  std::array<std::string_view, 16> tones;
  int defaultToneLengthMs;
};

inline constexpr std::size_t kToneStandardCount = 14;
// The position of the last standard in kToneStandards.
inline constexpr int kLastToneStandard = static_cast<int>(kToneStandardCount) - 1;
extern const std::array<ToneStandard, kToneStandardCount> kToneStandards;

// The 5-Tone values of new data (DecodeTime, outside this record, starts at
// kDefaultDecodeTime).
void SetDefaultFiveTone(FiveToneSettings& fiveTone);

// Writes the 5-Tone region and DecodeTime (the entry bitmap must have been
// cleared to 0xFF before, as ClearRadioImage does). Codes longer than their
// slot are cut (see above) and the cut length and code are stored back in the
// record. On a value that cannot be stored (a non-digit in the own identity,
// a non-hexadecimal code digit, a number outside a byte) it stops, shows
// "SetCommDataBy5ToneError" and returns false; bytes already written stay.
bool SetCommDataBy5Tone(FiveToneSettings& fiveTone, std::uint8_t decodeTime, RadioImage& image,
                        Prompt& prompt);

// Reads the 5-Tone region and DecodeTime; never fails. Repairs: a tone length
// outside 3..10 reads as 7; an own identity longer than 5 digits reads as
// empty and one with a byte above 9 as zeros; lengths are cut to their slot;
// 255 in an information code's function, response or length reads as 0 and an
// information digit above 15 as 0. Spare keeps its value.
void GetCommDataBy5Tone(const RadioImage& image, FiveToneSettings& fiveTone, std::uint8_t& decodeTime);

// Entry i when it is in use, else the lowest entry in use, else 0.
int ValidFiveToneEntry(const FiveToneSettings& fiveTone, int i);

void Serialize(ByteWriter& out, const FiveToneSettings& fiveTone);
void Deserialize(ByteReader& in, FiveToneSettings& fiveTone);

}  // namespace tolvaro
