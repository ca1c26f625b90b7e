#pragma once
// 2-Tone settings: the own code (two tones, or one long tone, out of the four
// tone frequencies A..D), timing, and 32 decode entries; and their image codec.
//
// Frequencies are in 0.1 Hz. Counts are what the radio's tone generator and
// detector use: own code 4 800 000 / f, decode entries 600 000 / f (f in Hz).
//
// Image: the settings at 0x0300, the entry bitmap at 0x0380 and the 32 entry
// slots at 0x0B00; the layout is drawn beside its table in two_tone.cpp.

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

inline constexpr std::size_t kTwoToneEntryCount = 32;
inline constexpr std::size_t kTwoToneNameWidth = 7;
inline constexpr int kTwoToneSequenceCount = 15;

struct TwoToneEntry {
  CheckFlag Free = true;     // the entry holds no tone pair
  std::uint16_t Count1 = 0;  // 600 000 / tone 1 (Hz)
  std::uint16_t Count2 = 0;  // 0 when the entry has one tone
  std::uint16_t Tone1 = 0;   // 0.1 Hz
  std::uint16_t Tone2 = 0;   // 0.1 Hz, 0 when absent
  FixedText<kTwoToneNameWidth> Name = FixedText<kTwoToneNameWidth>::WithNul("");
  friend bool operator==(const TwoToneEntry&, const TwoToneEntry&) = default;
};

// Entry 0 of new data: in use, counts 14 920 and 5 172, tones 321.7 and
// 928.1 Hz. (The counts are not 600 000 / f; the editor recomputes a count
// when the user commits its tone.)
inline TwoToneEntry NewDataTwoToneEntry() {
  TwoToneEntry e;
  e.Free = false;
  e.Count1 = 14920;
  e.Count2 = 5172;
  e.Tone1 = 3217;
  e.Tone2 = 9281;
  return e;
}

struct TwoToneSettings {
  std::uint16_t FirstTone = 0;
  std::uint16_t SecondTone = 0;  // 0 for the long types
  std::uint8_t Sequence = 0;     // position in TwoToneSequenceName
  std::uint16_t FirstToneCount = 0;
  std::uint16_t SecondToneCount = 0;
  std::uint8_t ResetTime = 0;       // 0..250 x 0.1 s
  std::uint8_t DecodeResponse = 0;  // 0..2
  std::uint8_t SideTone = 0;
  std::uint16_t ToneA = 0;
  std::uint16_t ToneB = 0;
  std::uint16_t ToneC = 0;
  std::uint16_t ToneD = 0;
  std::uint8_t Timing1 = 0;  // 5..100 x 0.1 s
  std::uint8_t Timing2 = 0;
  std::uint8_t Timing3 = 0;
  std::uint8_t Timing4 = 0;  // 0..20 x 100 ms
  std::array<TwoToneEntry, kTwoToneEntryCount> Entry = NewDataEntries();

  friend bool operator==(const TwoToneSettings&, const TwoToneSettings&) = default;

 private:
  static std::array<TwoToneEntry, kTwoToneEntryCount> NewDataEntries() {
    std::array<TwoToneEntry, kTwoToneEntryCount> e{};
    e[0] = NewDataTwoToneEntry();
    return e;
  }
};

inline constexpr std::size_t kTwoToneSettingsFileSize = 568;

// Sequence types: which of the tones A..D (0..3) are the first and second
// tone of the own code; the long types have no second tone (-1).
struct TwoToneSequence {
  std::string_view name;
  int first;
  int second;
};
inline constexpr std::array<TwoToneSequence, kTwoToneSequenceCount> kTwoToneSequences{{
    {"A-B", 0, 1}, {"A-C", 0, 2}, {"A-D", 0, 3}, {"B-A", 1, 0}, {"B-C", 1, 2},
    {"B-D", 1, 3}, {"C-A", 2, 0}, {"C-B", 2, 1}, {"C-D", 2, 3}, {"D-A", 3, 0},
    {"D-B", 3, 1}, {"D-C", 3, 2}, {"Long A", 0, -1}, {"Long B", 1, -1}, {"Long C", 2, -1},
}};

// The 2-Tone values of new data.
void SetDefaultTwoTone(TwoToneSettings& twoTone);

// Writes the 2-Tone region (the entry bitmap must have been cleared to 0xFF
// before, as ClearRadioImage does). Every field fits its image bytes by type,
// so this encoder has nothing to refuse today; its values still go through
// the checked store, and a failure would show "SetCommDataBy2ToneError".
bool SetCommDataBy2Tone(const TwoToneSettings& twoTone, RadioImage& image, Prompt& prompt);

// Reads the 2-Tone region; a sequence above 14 reads as 0.
void GetCommDataBy2Tone(const RadioImage& image, TwoToneSettings& twoTone);

// Entry i when it is in use, else the lowest entry in use, else 0.
int ValidTwoToneEntry(const TwoToneSettings& twoTone, int i);

void Serialize(ByteWriter& out, const TwoToneSettings& twoTone);
void Deserialize(ByteReader& in, TwoToneSettings& twoTone);

}  // namespace tolvaro
