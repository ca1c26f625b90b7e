#pragma once
// Frequencies in their three forms and the conversions between them:
//
//   display text  "145.02500"   MHz, three integer digits, five decimals
//   record text   "014502500"   9 decimal digits, 10 Hz units (FixedText<9>)
//   image form    01 45 02 50   4 bytes BCD, the first 8 record digits (100 Hz)
//
// The image drops the 10 Hz digit; decoding rebuilds it from the last stored
// digit so that 6.25 kHz (...0625, ...1875) and 8.33 kHz (...0833, ...1666)
// raster frequencies come back exactly. Numbers use "." as decimal point.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/band.h"

namespace tolvaro {

// The message shown when record text is not a number (English in every
// language).
inline constexpr std::string_view kNotNumericText = "Not IsNumeric";

// MHz text (typed or displayed) to record text. Empty text gives empty text.
// Any numeric text reads as MHz: "145.025" and "145" give "014502500" and
// "014500000", and so does "0145" (a whole number of MHz, however many digits).
// Text that is not a number, negative, or 10000 MHz or more cannot be held in
// nine digits and gives empty text, as empty input does.
std::string FreqTextToStored(std::string_view text);

// A frequency or offset as text, and what was wrong with the value it came
// from: `problem` is empty, or the message for the user (the text is then a
// substitute or the value moved into the band). These functions never tell
// the user themselves: the caller decides whether and how to show it.
struct FreqText {
  std::string text;
  std::string problem;
};

// Record text (the field's bytes or its text: trailing padding is ignored) to
// display text "000.00000"; empty or "FFFFFFFFF" gives empty
// text. Text that is not all digits gives `rxLow` as a plain number ("400")
// with the problem "Not IsNumeric".
FreqText StoredToFreqText(std::string_view digits, double rxLow);

// Record text of an offset to "0.00000" (000060000 gives 0.60000); empty or
// "FFFFFFFFF" gives "0.00000"; text that is not all digits gives "0.00000"
// with the problem "Not IsNumeric".
FreqText StoredToOffsetText(std::string_view digits);

// Image form to record text. A receive frequency whose bytes are not all BCD
// digits (for example 0xFF or 0x1A) is an empty slot: the result is
// "FFFFFFFFF". An offset whose bytes are not all BCD digits is "000000000".
std::string RxImageToDigits(std::span<const std::uint8_t, 4> bytes);
// The two steps of the functions around them, for the channel decoder that
// writes the record field in place: whether all eight nibbles are decimal
// digits (only then do the bytes hold a frequency), and the nine record
// digits of such bytes with the 10 Hz digit rebuilt.
bool IsBcdFrequency(std::span<const std::uint8_t, 4> bytes);
void BcdToRecordDigits(std::span<const std::uint8_t, 4> bytes, std::array<char, 9>& digits);
std::string TxImageToDigits(std::span<const std::uint8_t, 4> bytes);

// Record text to image form: the first 8 characters, padded on the right with
// "0", as four pairs of hexadecimal digits. For a receive frequency the text is
// first trimmed (TrimAtNul) and empty text becomes "FFFFFFFF". Returns false,
// leaving `out` untouched, when a pair is not hexadecimal.
bool DigitsToImage(std::string_view digits, bool receive, std::span<std::uint8_t, 4> out);
// The eight characters DigitsToImage packs, for encoders that pack them
// through their own byte store.
std::array<char, 8> ImageDigitsOf(std::string_view digits, bool receive);

// Fits a frequency (MHz) to the band raster counted from the band's low edge:
// 2.5 kHz steps for band codes 2..7, 5 kHz otherwise; values on the 6.25 kHz
// or 8.33 kHz raster are kept, and an 8.33 kHz value cut to 10 Hz (...2499) is
// completed (...2500).
double SnapRxFreq(double mhz, const BandLimits& limits, int bandCode);
double SnapTxFreq(double mhz, const BandLimits& limits, int bandCode);

// What the range checks need: the band and the warning text
// (TextKey::FrequencyOutsideBand of the current language). A warning about
// the receive or the transmit frequency uses its own text when one is given
// (the warning naming the field it changed), else the common one.
struct BandCheck {
  const BandLimits& limits;
  int bandCode;
  std::string outOfBandText;
  std::string rxOutOfBandText{};
  std::string txOutOfBandText{};
};

// A frequency fitted to the band, and the warning when it lay outside
// (empty when it lay inside).
struct FittedFreq {
  double mhz;
  std::string problem;
};

// Below the band: the low limit and the warning. Above: the high limit and
// the warning. Inside: the snapped value.
FittedFreq CheckRxFreq(double mhz, const BandCheck& band);
FittedFreq CheckTxFreq(double mhz, const BandCheck& band);

// Text in, display text "000.00000" out: numeric text is range-checked and
// snapped; other text gives the low limit and the warning.
FreqText CheckedRxText(std::string_view value, const BandCheck& band);
FreqText CheckedTxText(std::string_view value, const BandCheck& band);

// The offset ("000.00000") that results once the transmit frequency
// rx +/- offset has been fitted to the transmit band, with the band warning
// when the transmit frequency had to be moved. Direction 1 ("-") subtracts,
// 0 ("off") and 2 ("+") add. Text that is not a number gives "000.00000".
FreqText NormalizeOffset(std::string_view offsetText, std::string_view rxText, int direction, const BandCheck& band);

// A MHz value as display text "000.00000" (a negative value gets a leading "-").
std::string FormatMhz(double mhz);

}  // namespace tolvaro
