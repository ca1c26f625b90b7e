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
#include "core/prompt.h"
#include "core/text_helpers.h"
#include "text/language.h"

namespace tolvaro {

inline constexpr int kGridRows = 203;
inline constexpr int kGridTextColumns = 10;  // columns 1..10

// Transmit power, index 0..2 (the stored TxPowerLevel): the grid's and the
// channel editor's texts.
inline constexpr std::array<TextKey, 3> kTxPowerKeys = {TextKey::PowerHigh, TextKey::PowerMiddle, TextKey::PowerLow};

// "0".."199", "PA", "PB", "VFO" for rows 1..203.
std::string GridRowLabel(int row);

// Titles of columns 1..11 ("\r\n" separates the two lines of the tone titles).
std::vector<std::string> GridTitles(const Language& language);

// What formatting a cell needs besides the record.
struct GridContext {
  const Language& language;
  ComboList steps;
  double rxLow;
  Prompt& prompt;  // told when a stored frequency is not numeric
};
GridContext MakeGridContext(const AppState& state, const Language& language, Prompt& prompt);

// Texts of columns 1..10 for one channel, all UTF-8 (the name is converted
// from its record bytes).
std::vector<std::string> ChannelCellTexts(const ChannelRecord& record, const GridContext& context);

// Texts of columns 1..10 of a grid row; all empty when the row has no record.
std::vector<std::string> GridRowTexts(const AppState& state, int row, const GridContext& context);

// Ctrl+C, Ctrl+X, Ctrl+V on a grid row ('C', 'X', 'V'). Returns whether the
// row's record changed (the row is to be redrawn).
bool GridClipboardKey(AppState& state, bool& clipboardFilled, char key, int row);

}  // namespace tolvaro
