/*
 * Helpers that build combo-box item lists and check or pad text for the signalling editors, plus a
 * copy of the signalling-related records from a working config back to the live one.
 */
#include "editors/signalling_lists.h"

#include <cstdio>

namespace tolvaro {

ComboList NumberList(int first, int step, int count) {
  ComboList list;
  list.reserve(static_cast<std::size_t>(count));
  // For example, NumberList(100, 50, 3) gives "100", "150", "200".
  for (int i = 0; i < count; ++i) list.push_back(std::to_string(first + i * step));
  return list;
}

ComboList TenthsList(int first, int count) {
  ComboList list;
  list.reserve(static_cast<std::size_t>(count));
  // Dividing by 10.0 turns tenths into a decimal; TenthsList(5, 3) gives "0.5", "0.6", "0.7".
  for (int i = 0; i < count; ++i) list.push_back(OneDecimal((first + i) / 10.0));
  return list;
}

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

bool AllDigits(std::string_view text) {
  // Empty text counts as not all digits.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string PadTo(std::string text, std::size_t size, char fill) {
  // Only pads: text already at or over `size` is returned unchanged, not cut.
  if (text.size() < size) text.resize(size, fill);
  return text;
}

// Copies only these six records; every other member of `live` keeps its value.
void CopySignallingBack(const ConfigRecord& working, ConfigRecord& live) {
  live.Dtmf = working.Dtmf;
  live.TwoTone = working.TwoTone;
  live.FiveTone = working.FiveTone;
  live.Options = working.Options;
  live.Scan = working.Scan;
  live.Alert = working.Alert;
}

}  // namespace tolvaro
