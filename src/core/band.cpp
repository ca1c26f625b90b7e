/*
 * Maps band codes to their receive/transmit range text and to positions in a 32-entry list. It
 * also parses that text into numeric limits and keeps BandState's code, text and limits in step.
 * Codes come in groups of 16, of which indices 0 to 7 are listed, so list positions pack 8 per
 * group. An unknown code gets the 400–469.995 MHz text.
 */
#include "core/band.h"

#include <array>
#include <charconv>

namespace tolvaro {
namespace {

struct BandEntry {
  int code;
  std::string_view text;
};

constexpr std::string_view kOtherBand = "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)";
constexpr std::string_view k300Band = "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)";

// Several codes share one text: 32 and 35 to 39 all use k300Band, and 3 and 7 are identical. Codes
// absent here, such as 48, fall back to kOtherBand.
constexpr std::array kBands = {
    BandEntry{0, "Rx(26 - 45.9950 MHz) Tx(26 - 45.9950 MHz)"},
    BandEntry{1, "Rx(33 - 42.9950 MHz) Tx(33 - 42.9950 MHz)"},
    BandEntry{2, "Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)"},
    BandEntry{3, "Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)"},
    BandEntry{4, "Rx(144 - 145.99750 MHz) Tx(144 - 145.99750 MHz)"},
    BandEntry{5, "Rx(136 - 173.99750 MHz) Tx(144 - 147.99750 MHz)"},
    BandEntry{6, "Rx(144 - 147.99750 MHz) Tx(144 - 147.99750 MHz)"},
    BandEntry{7, "Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)"},
    BandEntry{16, "Rx(245 - 245.9875 MHz) Tx(245 - 245.9875 MHz)"},
    BandEntry{17, "Rx(220 - 259.9950 MHz) Tx(220 - 259.9950 MHz)"},
    BandEntry{18, "Rx(200 - 229.9950 MHz) Tx(200 - 229.9950 MHz)"},
    BandEntry{19, "Rx(230 - 249.9950 MHz) Tx(230 - 249.9950 MHz)"},
    BandEntry{20, "Rx(200 - 299.9950 MHz) Tx(200 - 299.9950 MHz)"},
    BandEntry{21, "Rx(220 - 279.9950 MHz) Tx(220 - 279.9950 MHz)"},
    BandEntry{22, "Rx(216 - 279.9950 MHz) Tx(222 - 224.9950 MHz)"},
    BandEntry{23, "Rx(216 - 279.9950 MHz) Tx(220 - 259.9950 MHz)"},
    BandEntry{32, k300Band},
    BandEntry{33, "Rx(350 - 369.9950 MHz) Tx(350 - 369.9950 MHz)"},
    BandEntry{34, "Rx(350 - 389.9950 MHz) Tx(350 - 389.9950 MHz)"},
    BandEntry{35, k300Band},
    BandEntry{36, k300Band},
    BandEntry{37, k300Band},
    BandEntry{38, k300Band},
    BandEntry{39, k300Band},
    BandEntry{49, "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"},
    BandEntry{50, "Rx(430 - 439.9950 MHz) Tx(430 - 439.9950 MHz)"},
    BandEntry{51, "Rx(420 - 449.9950 MHz) Tx(420 - 449.9950 MHz)"},
    BandEntry{52, "Rx(350 - 511.9950 MHz) Tx(400 - 489.9950 MHz)"},
    BandEntry{53, "Rx(440 - 511.9950 MHz) Tx(440 - 511.9950 MHz)"},
    BandEntry{54, "Rx(410 - 429.9950 MHz) Tx(410 - 429.9950 MHz)"},
    BandEntry{55, "Rx(400 - 429.9950 MHz) Tx(400 - 429.9950 MHz)"},
};

// Only spaces are trimmed; a tab or line break stays and makes ParseNumber fail.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool ParseNumber(std::string_view s, double& out) {
  s = Trim(s);
  if (s.empty()) return false;
  // The whole trimmed text must be consumed, so "26x" fails while " 26 " parses as 26.
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// "a - b MHz": low is the text before the first blank, high the text between
// the second and third blanks.
bool ParseRange(std::string_view part, double& low, double& high) {
  // For "136 - 173.99750 MHz" the blanks are at 3, 5 and 15, so low is "136" and high is substr(6,
  // 9), "173.99750". Without a third blank, high runs to the end.
  const auto b1 = part.find(' ');
  if (b1 == std::string_view::npos) return false;
  const auto b2 = part.find(' ', b1 + 1);
  if (b2 == std::string_view::npos) return false;
  auto b3 = part.find(' ', b2 + 1);
  if (b3 == std::string_view::npos) b3 = part.size();
  return ParseNumber(part.substr(0, b1), low) && ParseNumber(part.substr(b2 + 1, b3 - b2 - 1), high);
}

bool ExtractPart(std::string_view text, std::string_view marker, std::string_view& part) {
  const auto start = text.find(marker);
  if (start == std::string_view::npos) return false;
  const auto from = start + marker.size();
  const auto end = text.find(')', from);
  // When no ')' follows, the part runs to the end of the text.
  part = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
  return true;
}

}  // namespace

std::string BandText(int code) {
  for (const auto& b : kBands)
    if (b.code == code) return std::string(b.text);
  return std::string(kOtherBand);
}

std::vector<std::string> BandList() {
  std::vector<std::string> list;
  list.reserve(32);
  // Positions give codes 0 to 7, 16 to 23, 32 to 39 and 48 to 55, so code 48 shows the fallback
  // text.
  for (int pos = 0; pos < 32; ++pos) list.push_back(BandText(BandCodeAtPosition(pos)));
  return list;
}

int BandListPosition(int code) {
  // Code 51 (0x33) is group 3, index 3, giving position 27. Code 8 (index 8) and code 64 (group 4)
  // give -1.
  const int group = code >> 4, index = code & 0x0F;
  if (code < 0 || group > 3 || index > 7) return -1;
  return group * 8 + index;
}

// This is the inverse of BandListPosition: position 27 gives 3*16+3 = 51. There is no range check,
// so position 32 gives 64.
int BandCodeAtPosition(int position) { return (position / 8) * 16 + position % 8; }

std::string ModelName(std::string_view modelCode, int bandCode) {
  const auto code = Trim(modelCode);
  // A model code other than the default comes back trimmed. The default is named by band, with
  // codes 49 to 55 counted as UHF.
  if (code != kDefaultModelCode) return std::string(code);
  return bandCode >= 49 && bandCode <= 55 ? "KELVO VZ-47 (UHF)" : "KELVO VZ-31 (VHF)";
}

bool ParseBandLimits(std::string_view bandText, BandLimits& limits) {
  std::string_view rx, tx;
  if (!ExtractPart(bandText, "Rx(", rx) || !ExtractPart(bandText, "Tx(", tx)) return false;
  BandLimits parsed;
  // Results are written to `limits` only when both ranges parse, so a failure leaves the caller's
  // limits unchanged.
  if (!ParseRange(rx, parsed.RxLow, parsed.RxHigh) || !ParseRange(tx, parsed.TxLow, parsed.TxHigh)) return false;
  limits = parsed;
  return true;
}

// Codes 2 to 7 give 250 and every other code gives 500.
int RasterStep(int bandCode) { return bandCode > 1 && bandCode < 8 ? 250 : 500; }

void BandState::SetDataBand(std::int16_t code) {
  DataBandCode = code;
  DataBandText = BandText(code);
  // The parse result is ignored, so if the text does not parse, Limits keeps its previous values.
  ParseBandLimits(DataBandText, Limits);
}

void BandState::AdoptRadioBand() {
  // Limits is rebuilt from the adopted text, so RadioBandText must follow the "Rx(...) Tx(...)"
  // form, or the old limits remain.
  DataBandText = RadioBandText;
  DataBandCode = RadioBandCode;
  ParseBandLimits(DataBandText, Limits);
}

}  // namespace tolvaro
