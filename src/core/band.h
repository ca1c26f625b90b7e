#pragma once
// Model names, the band table and the band limits of a configuration.
// A band code's high nibble is the band group, its low nibble the index in
// the group.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaro {

struct BandLimits {
  double RxLow = 400;
  double RxHigh = 489.995;
  double TxLow = 400;
  double TxHigh = 489.995;
  friend bool operator==(const BandLimits&, const BandLimits&) = default;
};

inline constexpr std::string_view kDefaultModelCode = "ZT-914";
inline constexpr std::int16_t kDefaultBandCode = 49;

// The band text of a code; unknown codes give the 400-470 MHz text.
std::string BandText(int code);

// The 32 band texts of codes 0..7, 16..23, 32..39, 48..55 in that order.
std::vector<std::string> BandList();
// Position of a code in BandList (8 x group + index), or -1 when not listed.
int BandListPosition(int code);
// The code at a BandList position.
int BandCodeAtPosition(int position);

// "KELVO VZ-47 (UHF)" or "KELVO VZ-31 (VHF)" for the default model code,
// else the trimmed model code.
std::string ModelName(std::string_view modelCode, int bandCode);

// Parses "Rx(a - b MHz) Tx(c - d MHz)"; false (limits unchanged) when the
// text lacks "Rx(" or "Tx(" or a number cannot be read.
bool ParseBandLimits(std::string_view bandText, BandLimits& limits);

// Codes 2..7 use a 2.5 kHz raster; every other code 5 kHz. In 10 Hz units.
int RasterStep(int bandCode);

// The band and model of the configuration and of the last radio read.
struct BandState {
  std::string ModelCodeText{kDefaultModelCode};
  std::int16_t DataBandCode = kDefaultBandCode;
  std::string DataBandText = BandText(kDefaultBandCode);
  BandLimits Limits;
  std::int16_t RadioBandCode = 0;
  std::string RadioBandText;

  // The name shown in the window title and the information viewer; always
  // follows the model code and the band, so it is derived, never stored.
  std::string ModelDisplayName() const { return ModelName(ModelCodeText, DataBandCode); }
  // DataBandCode := code, DataBandText := BandText(code), limits parsed.
  void SetDataBand(std::int16_t code);
  // Makes the radio's band the configuration's band.
  void AdoptRadioBand();
  friend bool operator==(const BandState&, const BandState&) = default;
};

}  // namespace tolvaro
