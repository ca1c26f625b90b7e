/*
 * Turns channel records into the text cells of the channel grid, using a context of language, band
 * step list and lower receive limit, and collects the problems met while decoding a row's stored
 * values. It also carries out the grid's copy, cut and paste keys on a range of rows. After a cut
 * or paste that removes channels, references to them are repaired.
 */
#include "shell/channel_grid.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/channels.h"
#include "core/frequency.h"
#include "core/option_settings.h"
#include "core/options.h"
#include "core/value_tables.h"
#include "text/language_keys.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

std::string ToneText(ToneMode mode, int ctcssIndex, int dcsCode, int dcsInverted, const Language& language) {
  switch (mode) {
    case ToneMode::Ctcss: return CtcssToneText(ctcssIndex);
    // A stored inversion value of 1 or more shows the code as inverted.
    case ToneMode::Dcs: return DcsDisplayText(dcsCode, dcsInverted >= 1);
    // Any mode other than CTCSS or DCS shows the language's "none" text.
    default: return language.Text(TextKey::None);
  }
}

// Always five decimals: 145.5 gives "145.50000".
std::string FiveDecimals(double mhz) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5f", mhz);
  return buffer;
}

// The transmit column: the receive text moved by the offset in its direction.
// An offset that is not digits counts as none, and its problem is added.
std::string TxFreqText(const ChannelRecord& r, const std::string& rxText, std::vector<std::string>& problems) {
  // The receive text is returned unchanged when it is empty or not a number, or when the direction
  // is neither Minus nor Plus.
  if (rxText.empty() || !IsNumeric(rxText) || (r.OffsetDirection != OffsetSign::Minus && r.OffsetDirection != OffsetSign::Plus)) {
    return rxText;
  }
  const auto shownOffset = StoredToOffsetText(r.TxOffset.Raw());
  if (!shownOffset.problem.empty()) problems.push_back(shownOffset.problem);
  const std::string& offsetText = shownOffset.text;
  const double rx = NumericValue(rxText);
  const double offset = IsNumeric(offsetText) ? NumericValue(offsetText) : 0.0;
  // For example, receive "145.50000" with offset text "0.60000" and Minus gives "144.90000".
  return FiveDecimals(r.OffsetDirection == OffsetSign::Minus ? rx - offset : rx + offset);
}

struct CellsAndProblems {
  std::vector<std::string> cells;
  std::vector<std::string> problems;
};

CellsAndProblems CellsOf(const ChannelRecord& r, const GridContext& c) {
  // All `kGridTextColumns` cells start empty; any not set below stay empty.
  CellsAndProblems out{std::vector<std::string>(kGridTextColumns), {}};
  auto& cells = out.cells;
  auto rx = StoredToFreqText(r.RxFreq.Raw(), c.rxLow);
  if (!rx.problem.empty()) out.problems.push_back(std::move(rx.problem));
  cells[0] = std::move(rx.text);
  cells[1] = TxFreqText(r, cells[0], out.problems);
  cells[2] = RecordBytesAsUtf8(TrimAtNul(r.Name.Raw()));  // cells are UTF-8, like the language texts beside it
  // A step index outside the band's step list shows an empty cell.
  cells[3] = r.StepIndex >= 0 && r.StepIndex < static_cast<int>(c.steps.size()) ? c.steps[r.StepIndex] : "";
  cells[4] = std::string(kBandwidthTexts[static_cast<std::size_t>(GridBandwidthIndex(r.Bandwidth))]);
  // Only the value 1 shows the special text; every other value shows the normal one.
  cells[5] = c.language.Text(r.AuxMode == 1 ? TextKey::AuxSpecial : TextKey::AuxNormal);
  cells[6] = c.language.Text(kTxPowerKeys[static_cast<std::size_t>(ShownTxPowerLevel(StoredValue(r.TxPower)))]);
  cells[7] = ToneText(r.TxToneMode, r.TxCtcssIndex, r.TxDcsCode, r.TxDcsInverted.Stored(), c.language);
  cells[8] = ToneText(r.RxToneMode, r.RxCtcssIndex, r.RxDcsCode, r.RxDcsInverted.Stored(), c.language);
  cells[9] = OptionalSignalGridText(StoredValue(r.OptionalSignal), r.DtmfCode, r.TwoToneCode, r.FiveToneCode,
                                    c.language.Text(TextKey::None));
  return out;
}

// The references (scan priority channels, alarm channel, power-on channel)
// to a channel the key deleted get the channel editor's repair, as Delete
// rows and clearing a receive frequency give them; references to channels
// still there, or to none before, stay as they are.
void RepointReferencesOfDeleted(AppState& state, const ChannelList& before) {
  const ChannelList& now = state.channels;
  // A channel counts as deleted only if it existed before and not now; channels added or left
  // alone are not touched.
  const auto deleted = [&](int number) { return ChannelExists(before, number) && !ChannelExists(now, number); };
  RevalidateChannelRefs(state.config.Scan, state.config.Alert,
                        [&](int number) { return deleted(number) ? NearestChannelNumber(now, number) : number; });
  // The option channel is stored 0-based, hence the +1 before comparing it with channel numbers.
  if (deleted(state.config.Options->OptionChannel + 1)) RevalidateOptionChannel(state.config.Options, now);
}

const ChannelRecord* RowRecord(const AppState& state, int row) {
  const int i = FindChannelIndex(state.channels, row);
  // Null when the row holds no channel.
  return i < 0 ? nullptr : &state.channels.records[static_cast<std::size_t>(i)];
}

}  // namespace

std::string GridRowLabel(int row) { return ChannelNumberLabel(row); }

// The two tone headers take two lines, split by "\r\n"; the last column has an empty title.
std::vector<std::string> GridTitles(const Language& l) {
  return {l.Text(TextKey::RxFrequency),
          l.Text(TextKey::TxFrequency),
          l.Text(TextKey::ChannelName),
          l.Text(TextKey::Step),
          l.Text(TextKey::Bandwidth),
          l.Text(TextKey::AuxMode),
          l.Text(TextKey::Power),
          l.Text(TextKey::CtcssDcs) + "\r\n" + l.Text(TextKey::Encode),
          l.Text(TextKey::CtcssDcs) + "\r\n" + l.Text(TextKey::Decode),
          l.Text(TextKey::Signalling),
          ""};
}

GridContext MakeGridContext(const AppState& state, const Language& language) {
  return {language, StepList(state.band.DataBandCode), state.band.Limits.RxLow};
}

std::vector<std::string> ChannelCellTexts(const ChannelRecord& r, const GridContext& c) { return CellsOf(r, c).cells; }

std::vector<std::string> GridRowTexts(const AppState& state, int row, const GridContext& context) {
  const ChannelRecord* record = RowRecord(state, row);
  // A row without a channel gives `kGridTextColumns` empty texts, so a search never matches it.
  return record ? ChannelCellTexts(*record, context) : std::vector<std::string>(kGridTextColumns);
}

std::vector<std::string> GridRowProblems(const AppState& state, int row, const GridContext& context) {
  const ChannelRecord* record = RowRecord(state, row);
  return record ? CellsOf(*record, context).problems : std::vector<std::string>{};
}

// Rows are first clamped to 1..`kGridRows`; true is returned only when the channel list actually
// changed, and only then are references repaired.
bool GridClipboardKey(AppState& state, bool& clipboardFilled, char key, int first, int last) {
  constexpr int kMemoryGrid = 0;
  first = std::max(first, 1);
  last = std::min(last, kGridRows);
  if (first > last) return false;
  const auto copyRows = [&] {
    state.channelClipboard.clear();
    for (int row = first; row <= last; ++row) {
      ChannelRecord copied{};
      CopyChannel(state.channels, copied, kMemoryGrid, row);
      state.channelClipboard.push_back(copied);
    }
    clipboardFilled = true;
  };
  // The copy taken before the change is used both to detect a change and to find which channels
  // were deleted.
  const ChannelList before = state.channels;
  switch (key) {
    case 'C':
      copyRows();
      // Copying changes no channels, so it always returns false.
      return false;
    case 'X':
      copyRows();
      for (int row = first; row <= last; ++row)
        if (ChannelIsUsed(state.channels, row)) DeleteChannel(state.channels, row);
      break;
    case 'V': {
      if (!clipboardFilled || state.channelClipboard.empty()) return false;
      const auto& rows = state.channelClipboard;
      // A single copied channel is pasted into every selected row; several are pasted one per row
      // from `first` on, ignoring `last` and stopping at the last grid row.
      if (rows.size() == 1) {
        for (int row = first; row <= last; ++row) PasteChannel(state.channels, rows.front(), kMemoryGrid, row);
      } else {
        for (std::size_t i = 0; i < rows.size() && first + static_cast<int>(i) <= kGridRows; ++i)
          PasteChannel(state.channels, rows[i], kMemoryGrid, first + static_cast<int>(i));
      }
      break;
    }
    default: return false;
  }
  if (before == state.channels) return false;
  // References are repaired against the list as it was before the cut or paste.
  RepointReferencesOfDeleted(state, before);
  return true;
}

}  // namespace tolvaro
