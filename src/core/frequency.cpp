#include "core/frequency.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/byte_store.h"
#include "core/text_helpers.h"

namespace tolvaro {
namespace {

// 10 Hz units per MHz: the unit of the record text.
constexpr double kUnitsPerMhz = 100000;
// Nine decimal digits hold at most 9999.99999 MHz.
constexpr double kMaxRecordUnits = 999999999;

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of record text "DDDDddddd": the first four digits are whole MHz,
// the rest the fraction.
double RecordTextMhz(std::string_view digits) {
  const auto whole = digits.substr(0, 4);
  const auto fraction = digits.size() > 4 ? digits.substr(4) : std::string_view{};
  double value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  double scale = 0.1;
  for (char c : fraction) {
    value += (c - '0') * scale;
    scale /= 10;
  }
  return value;
}

// A number as plain text, as short as it reads back exactly ("400", "433.5").
std::string PlainNumber(double v) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

// The 10 Hz digit the image does not hold, from the last digit it does.
char TenthDigit(char lastStored) {
  switch (lastStored) {
    case '2': return '5';  // ...0625, ...5625
    case '3': return '3';  // ...0833
    case '6': return '6';  // ...1666
    case '7': return '5';  // ...1875
    default: return '0';
  }
}

double Snap(double mhz, double low, int bandCode) {
  const std::int64_t step = RasterStep(bandCode);
  const auto base = static_cast<std::int64_t>(RoundHalfEven(low * kUnitsPerMhz));
  auto x = static_cast<std::int64_t>(RoundHalfEven(mhz * kUnitsPerMhz));
  const std::int64_t d = x - base;
  const std::int64_t h = d % step;
  const std::int64_t r = d % 2500;  // one 8.33 kHz cycle is three steps in 25 kHz
  const auto o = static_cast<std::int64_t>(RoundHalfEven(static_cast<double>(r) / 833));
  const bool onSixPointTwoFive = d % 625 == 0;
  const bool onEightPointThree = r % 833 == 0;
  if (h != 0 && !onSixPointTwoFive && !onEightPointThree) {
    x -= h;  // down to the step raster
  } else if (o == 3 && onEightPointThree) {
    // ...2499 is the third 8.33 kHz step cut to 10 Hz; it means ...2500.
    // Values on the step raster (such as ...2250) are left as they are.
    x += 1;
  }
  return static_cast<double>(x) / kUnitsPerMhz;
}

const std::string& WarningOf(const BandCheck& band, bool receive) {
  const std::string& own = receive ? band.rxOutOfBandText : band.txOutOfBandText;
  return own.empty() ? band.outOfBandText : own;
}

FittedFreq Check(double mhz, double low, double high, int bandCode, const BandCheck& band, bool receive) {
  if (mhz < low) return {low, WarningOf(band, receive)};
  if (mhz <= high) return {Snap(mhz, low, bandCode), {}};
  return {high, WarningOf(band, receive)};
}

FreqText FittedText(const FittedFreq& fitted) { return {FormatMhz(fitted.mhz), fitted.problem}; }

}  // namespace

std::string FormatMhz(double mhz) {
  char text[48];
  std::snprintf(text, sizeof text, mhz < 0 ? "-%09.5f" : "%09.5f", std::fabs(mhz));
  return text;
}

std::string FreqTextToStored(std::string_view text) {
  if (text.empty() || !IsNumeric(text)) return {};
  // Text with a point and text without one read the same way: a number of
  // MHz. Short integer text ("145") is thereby whole MHz, and so is longer
  // integer text ("0145"), which keeps every result nine digits long.
  // Rounded to the nearest 10 Hz, halves away from zero as the number formats
  // round; the product is never exact, so this only absorbs binary error.
  const double units = std::round(NumericValue(text) * kUnitsPerMhz);
  if (!(units >= 0 && units <= kMaxRecordUnits)) return {};
  char out[16];
  std::snprintf(out, sizeof out, "%09lld", static_cast<long long>(units));
  return out;
}

FreqText StoredToFreqText(std::string_view field, double rxLow) {
  const std::string digits = TrimAtNul(field);
  if (digits.empty() || digits == "FFFFFFFFF") return {};
  if (!AllDigits(digits)) return {PlainNumber(rxLow), std::string(kNotNumericText)};
  return {FormatMhz(RecordTextMhz(digits)), {}};
}

FreqText StoredToOffsetText(std::string_view field) {
  const std::string digits = TrimAtNul(field);
  if (digits.empty() || digits == "FFFFFFFFF") return {"0.00000", {}};
  if (!AllDigits(digits)) return {"0.00000", std::string(kNotNumericText)};
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", RecordTextMhz(digits));
  return {text, {}};
}

bool IsBcdFrequency(std::span<const std::uint8_t, 4> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return (b >> 4U) <= 9 && (b & 0x0FU) <= 9; });
}

void BcdToRecordDigits(std::span<const std::uint8_t, 4> bytes, std::array<char, 9>& digits) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    digits[2 * i] = static_cast<char>('0' + (bytes[i] >> 4U));
    digits[2 * i + 1] = static_cast<char>('0' + (bytes[i] & 0x0FU));
  }
  digits[8] = TenthDigit(digits[7]);
}

namespace {
std::string ImageToDigits(std::span<const std::uint8_t, 4> bytes, char invalid) {
  if (!IsBcdFrequency(bytes)) return std::string(9, invalid);
  std::array<char, 9> digits{};
  BcdToRecordDigits(bytes, digits);
  return std::string(digits.data(), digits.size());
}
}  // namespace

std::string RxImageToDigits(std::span<const std::uint8_t, 4> bytes) {
  // Only BCD digits make a frequency: hexadecimal letters (an erased 0xFF or a
  // damaged byte) mean the slot holds no channel.
  return ImageToDigits(bytes, 'F');
}

std::string TxImageToDigits(std::span<const std::uint8_t, 4> bytes) { return ImageToDigits(bytes, '0'); }

std::array<char, 8> ImageDigitsOf(std::string_view digits, bool receive) {
  if (receive) {
    digits = TrimAtNulView(digits);
    if (digits.empty()) digits = "FFFFFFFF";
  }
  std::array<char, 8> s{};
  s.fill('0');
  std::copy_n(digits.begin(), std::min(digits.size(), s.size()), s.begin());
  return s;
}

bool DigitsToImage(std::string_view digits, bool receive, std::span<std::uint8_t, 4> out) {
  const auto s = ImageDigitsOf(digits, receive);
  std::array<std::uint8_t, 4> bytes{};
  ByteStore store(bytes);
  if (!store.PutHexPairs(0, std::string_view(s.data(), s.size()))) return false;
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return true;
}

double SnapRxFreq(double mhz, const BandLimits& limits, int bandCode) { return Snap(mhz, limits.RxLow, bandCode); }
double SnapTxFreq(double mhz, const BandLimits& limits, int bandCode) { return Snap(mhz, limits.TxLow, bandCode); }

FittedFreq CheckRxFreq(double mhz, const BandCheck& band) {
  return Check(mhz, band.limits.RxLow, band.limits.RxHigh, band.bandCode, band, true);
}
FittedFreq CheckTxFreq(double mhz, const BandCheck& band) {
  return Check(mhz, band.limits.TxLow, band.limits.TxHigh, band.bandCode, band, false);
}

FreqText CheckedRxText(std::string_view value, const BandCheck& band) {
  if (IsNumeric(value)) return FittedText(CheckRxFreq(NumericValue(value), band));
  return {FormatMhz(band.limits.RxLow), WarningOf(band, true)};
}

FreqText CheckedTxText(std::string_view value, const BandCheck& band) {
  if (IsNumeric(value)) return FittedText(CheckTxFreq(NumericValue(value), band));
  return {FormatMhz(band.limits.TxLow), WarningOf(band, false)};
}

FreqText NormalizeOffset(std::string_view offsetText, std::string_view rxText, int direction, const BandCheck& band) {
  constexpr std::string_view kNoOffsetText = "000.00000";
  if (!IsNumeric(offsetText) || !IsNumeric(rxText)) return {std::string(kNoOffsetText), {}};
  const bool add = direction == 0 || direction == 2;
  const double rx = NumericValue(rxText);
  const double offset = NumericValue(offsetText);
  const double wanted = add ? rx + offset : rx - offset;
  // The fitted transmit frequency as it is shown, so the offset matches it.
  const FittedFreq fitted = CheckTxFreq(wanted, band);
  const double tx = NumericValue(FormatMhz(fitted.mhz));
  return {FormatMhz(add ? tx - rx : rx - tx), fitted.problem};
}

}  // namespace tolvaro
