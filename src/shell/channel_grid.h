#pragma once
// The channel grid's contents: the column titles, the step list of the band,
// the cell texts of one channel, and the channel clipboard keys. The grid is a
// read-only view of the channel list; a row r (1..203) shows the record whose
// Number is r.
//
//  col  title (TextKey)       content
//   0   ChannelRowTitle       row label: "0".."199", "PA", "PB", "VFO"
//   1   RxFrequency           receive frequency "000.00000"
//   2   TxFrequency           transmit frequency (receive -/+ offset)
//   3   ChannelName           name
//   4   Step                  step (list depends on the band)
//   5   Bandwidth             bandwidth 25K / 20K / 12.5K
//   6   AuxMode               aux mode (hidden column)
//   7   Power                 power
//   8   CtcssDcs + Encode     transmit tone (CTCSS, D023N / D023I, none)
//   9   CtcssDcs + Decode     receive tone
//  10   Signalling            optional signalling
//  11   -                     filler

#include <array>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "core/text_helpers.h"
#include "text/language.h"
#include "text/language_keys.h"

namespace tolvaro {

inline constexpr int kGridRows = 203;
inline constexpr int kGridTextColumns = 10;  // columns 1..10

// Transmit power, index 0..2 (the stored TxPowerLevel): the grid's and the
// channel editor's texts.
inline constexpr std::array<TextKey, 3> kTxPowerKeys = {TextKey::PowerHigh, TextKey::PowerMiddle, TextKey::PowerLow};
// The level (index of kTxPowerKeys) a stored power shows as: 3 as Low, which
// the channel editor shows and stores for it; any other value outside the
// levels as High, the editor's first item.
constexpr int ShownTxPowerLevel(int stored) { return stored == 3 ? 2 : stored >= 0 && stored < 3 ? stored : 0; }

// "0".."199", "PA", "PB", "VFO" for rows 1..203.
std::string GridRowLabel(int row);

// Titles of columns 1..11 ("\r\n" separates the two lines of the tone titles).
std::vector<std::string> GridTitles(const Language& language);

// What formatting a cell needs besides the record.
struct GridContext {
  const Language& language;
  ComboList steps;
  double rxLow;
};
GridContext MakeGridContext(const AppState& state, const Language& language);

// Texts of columns 1..10 for one channel, all UTF-8 (the name is converted
// from its record bytes). A stored frequency or offset that is not digits
// shows a substitute (see StoredToFreqText).
std::vector<std::string> ChannelCellTexts(const ChannelRecord& record, const GridContext& context);

// Texts of columns 1..10 of a grid row; all empty when the row has no record.
std::vector<std::string> GridRowTexts(const AppState& state, int row, const GridContext& context);

// The messages the cells of a grid row carry, in the order the cells are
// built: "Not IsNumeric" for a stored receive frequency, then for a stored
// offset, that is not digits. Empty for a row without such a value. The
// window that shows the rows tells them; formatting the cells does not.
std::vector<std::string> GridRowProblems(const AppState& state, int row, const GridContext& context);

// Ctrl+C, Ctrl+X, Ctrl+V ('C', 'X', 'V') on the selected grid rows
// first..last. Copy and cut put every row of the range on the channel
// clipboard (a row without a channel as an empty one); cut then deletes them.
// Paste puts a clipboard of one row into every row of the range, and a
// clipboard of several rows into as many rows from `first` on (rows past the
// last grid row are left out); pasting an empty row deletes the channel
// there. The scan priority channels, the alarm channel and the power-on
// channel of a deleted channel are re-pointed as the channel editor does.
// Returns whether any record changed (the rows are to be redrawn).
bool GridClipboardKey(AppState& state, bool& clipboardFilled, char key, int first, int last);
inline bool GridClipboardKey(AppState& state, bool& clipboardFilled, char key, int row) {
  return GridClipboardKey(state, clipboardFilled, key, row, row);
}

}  // namespace tolvaro
