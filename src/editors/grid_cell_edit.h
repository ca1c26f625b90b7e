#pragma once
// Editing one cell of the channel grid in place. Which cells take an edit:
// the receive and transmit frequencies and the name (typed, through the
// channel editor's key filters), the step, bandwidth, power and the two tone
// cells (picked from the channel editor's lists). A row without a channel
// takes only a receive frequency, which creates the channel.
//
// A commit changes the row's channel as the channel editor and pasted cells
// store one (frequencies fitted to the band's raster, the transmit side
// keeping its offset when only the receive frequency changes, the squelch
// mode following the tones), checked against the band; it either stores the
// channel and nothing else, or refuses with the reason and changes nothing.
// The text the cell showed, or the item it showed, is no edit.

#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "core/text_helpers.h"
#include "editors/text_filter.h"
#include "text/language.h"

namespace tolvaro {

enum class GridCellKind { ReadOnly, Text, List };

// What the cell's editor starts with.
struct GridCellEditor {
  GridCellKind kind = GridCellKind::ReadOnly;
  std::string text;            // Text: the cell's text (UTF-8)
  KeyFilter filter = nullptr;  // Text: the channel editor's key filter of the field
  int maxLength = 0;           // Text: at most this many characters
  ComboList items;             // List: the items (UTF-8)
  int position = -1;           // List: the item the cell shows; -1 when no item names it
};

// The editor of grid row `row` (1..203), grid column `column` (1..11, as
// GridTitles numbers them); ReadOnly for every other cell.
GridCellEditor GridCellEditorOf(const AppState& state, const Language& language, int row, int column);

struct GridCellOutcome {
  enum class Result { Unchanged, Stored, Deleted, Refused };
  Result result = Result::Unchanged;
  std::string reason;                // Refused: why, in the language's words
  std::vector<std::string> notices;  // Stored: what was stored other than typed
  bool Changed() const { return result == Result::Stored || result == Result::Deleted; }
};

// Commits the text typed into a Text cell. An empty receive frequency
// deletes the channel (the VFO refuses), an empty transmit frequency makes
// the channel simplex.
GridCellOutcome CommitGridCellText(AppState& state, const Language& language, int row, int column,
                                   std::string_view text);
// Commits the item picked in a List cell (a position in its items).
GridCellOutcome CommitGridCellItem(AppState& state, const Language& language, int row, int column, int position);

}  // namespace tolvaro
