#pragma once
// The model and band lists of the setting window and the band check a write
// makes before it sends the band. The two models are the VHF and the UHF
// model, each with the band list of the model dialog; a band code whose group
// (high nibble) is neither VHF (0) nor UHF (3) has no entry in either list.

#include <cstdint>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "text/language.h"

namespace tolvaro {

// What the two lists show; -1 where nothing is selected.
struct BandSelection {
  int model = -1;
  int band = -1;
  friend bool operator==(const BandSelection&, const BandSelection&) = default;
};

// "KELVO VZ-31 (VHF)" and "KELVO VZ-47 (UHF)".
std::vector<std::string> SettingModels();
// The band texts of a model position (empty for -1).
std::vector<std::string> SettingBands(int model);

// The lists for a band code: the model of its group and the entry with its
// band text. A group without a model selects nothing; a code of the right group
// whose text is not in the list selects only the model.
BandSelection SelectionOfBand(int code);
// What choosing a model selects: that model and its second band.
BandSelection SelectionOfModel(int model);
// The band code of a complete selection, else -1.
int CodeOfSelection(BandSelection selection);

// The band check of a write. `shown` is what the lists show, `bandCode` the
// band the write will send (the radio's own, unless changed here).
// - Nothing chosen, or the shown band's text is the band code's: nothing
//   happens.
// - Same group: the user is asked to overwrite; OK takes the shown band,
//   Cancel puts the lists back.
// - Another group: the lists are put back and the user is told the bands are
//   too far apart.
struct BandCheckResult {
  std::int16_t bandCode;
  bool listsReset;  // the lists must show `bandCode` again
};
BandCheckResult CheckBand(BandSelection shown, std::int16_t bandCode, Prompt& prompt, LanguageIndex language);

}  // namespace tolvaro
