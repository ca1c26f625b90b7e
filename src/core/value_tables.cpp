/*
 * Turns stored indexes and codes into the texts the grid and the editors show, and builds
 * drop-down lists from the header's tables. Inputs outside a table fall back to its first entry
 * (or "000") instead of failing.
 */
#include "core/value_tables.h"

#include <cstdio>

namespace tolvaro {

std::string CtcssToneText(int index) {
  if (index < 0 || index >= static_cast<int>(kCtcssTones.size())) index = 0;
  return std::string(kCtcssTones[static_cast<std::size_t>(index)]);
}

ComboList CtcssToneList() { return ComboList(kCtcssTones.begin(), kCtcssTones.end()); }

std::string DcsCodeText(int value) {
  if (value < 0 || value >= kDcsCodeCount) value = 0;
  char text[8];
  // %03o writes three octal digits with leading zeros: 19 gives "023" and 511 gives "777", well
  // inside the 8-byte buffer.
  std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(value));
  return text;
}

ComboList DcsCodeList() {
  ComboList list;
  list.reserve(kDcsCodeCount);
  for (int v = 0; v < kDcsCodeCount; ++v) list.push_back(DcsCodeText(v));
  return list;
}

ComboList DcsCodeListN() {
  ComboList list = DcsCodeList();
  for (auto& code : list) code += 'N';
  return list;
}

std::string DcsDisplayText(int value, bool inverted) {
  return "D" + DcsCodeText(value) + (inverted ? "I" : "N");
}

int GridBandwidthIndex(ChannelBandwidth bandwidth) {
  // Codes beyond the three known bandwidths show as 20K.
  const int stored = StoredValue(bandwidth);
  // Codes 3 and above give 1 (20K); a negative code gives 0 (25K).
  if (stored > 2) return 1;
  return stored >= 0 ? stored : 0;
}

std::string OptionalSignalGridText(int type, int dtmfCode, int twoToneCode, int fiveToneCode,
                                   std::string_view noneText) {
  switch (type) {
    // DTMF codes show one-based ("M1" for code 0); the two tone codes show as stored.
    case kSignalDtmf: return "DTMF M" + std::to_string(dtmfCode + 1);
    case kSignalTwoTone: return "2tone " + std::to_string(twoToneCode);
    case kSignalFiveTone: return "5tone " + std::to_string(fiveToneCode);
    default: return std::string(noneText);
  }
}

ComboList StepList(int bandCode) {
  ComboList steps;
  for (std::size_t i = 0; i < kStepTexts.size(); ++i) {
    // Dropping "2.5K" outside band codes 2..7 moves every other step down one place, so "5K" is
    // position 0 for band 1 but 1 for band 2.
    if (i == 0 && !(bandCode >= 2 && bandCode <= 7)) continue;
    steps.emplace_back(kStepTexts[i]);
  }
  return steps;
}

}  // namespace tolvaro
