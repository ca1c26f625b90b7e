#include "shell/channel_grid.h"

#include <cstdio>

#include "core/channels.h"
#include "core/frequency.h"
#include "core/value_tables.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

// The value list's text at an index taken as 0 when out of range.
template <typename Table>
auto AtOrFirst(const Table& table, int index) {
  return table[index >= 0 && index < static_cast<int>(table.size()) ? static_cast<std::size_t>(index) : 0];
}

std::string ToneText(ToneMode mode, int ctcssIndex, int dcsCode, int dcsInverted, const Language& language) {
  switch (mode) {
    case ToneMode::Ctcss: return CtcssToneText(ctcssIndex);
    case ToneMode::Dcs: return DcsDisplayText(dcsCode, dcsInverted >= 1);
    default: return language.Text(TextKey::None);
  }
}

std::string FiveDecimals(double mhz) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5f", mhz);
  return buffer;
}

std::string TxFreqText(const ChannelRecord& r, const std::string& rxText, Prompt& prompt) {
  if (rxText.empty() || !IsNumeric(rxText) || (r.OffsetDirection != OffsetSign::Minus && r.OffsetDirection != OffsetSign::Plus)) {
    return rxText;
  }
  const auto shownOffset = StoredToOffsetText(r.TxOffset.Raw());
  if (!shownOffset.problem.empty()) prompt.Tell(shownOffset.problem);
  const std::string& offsetText = shownOffset.text;
  const double rx = NumericValue(rxText);
  const double offset = IsNumeric(offsetText) ? NumericValue(offsetText) : 0.0;
  return FiveDecimals(r.OffsetDirection == OffsetSign::Minus ? rx - offset : rx + offset);
}

}  // namespace

std::string GridRowLabel(int row) { return ChannelNumberLabel(row); }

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

GridContext MakeGridContext(const AppState& state, const Language& language, Prompt& prompt) {
  return {language, StepList(state.band.DataBandCode), state.band.Limits.RxLow, prompt};
}

std::vector<std::string> ChannelCellTexts(const ChannelRecord& r, const GridContext& c) {
  std::vector<std::string> cells(kGridTextColumns);
  auto rx = StoredToFreqText(r.RxFreq.Raw(), c.rxLow);
  if (!rx.problem.empty()) c.prompt.Tell(rx.problem);
  cells[0] = std::move(rx.text);
  cells[1] = TxFreqText(r, cells[0], c.prompt);
  cells[2] = RecordBytesAsUtf8(TrimAtNul(r.Name.Raw()));  // cells are UTF-8, like the language texts beside it
  cells[3] = r.StepIndex >= 0 && r.StepIndex < static_cast<int>(c.steps.size()) ? c.steps[r.StepIndex] : "";
  cells[4] = std::string(kBandwidthTexts[static_cast<std::size_t>(GridBandwidthIndex(r.Bandwidth))]);
  cells[5] = c.language.Text(r.AuxMode == 1 ? TextKey::AuxSpecial : TextKey::AuxNormal);
  cells[6] = c.language.Text(AtOrFirst(kTxPowerKeys, StoredValue(r.TxPower)));
  cells[7] = ToneText(r.TxToneMode, r.TxCtcssIndex, r.TxDcsCode, r.TxDcsInverted, c.language);
  cells[8] = ToneText(r.RxToneMode, r.RxCtcssIndex, r.RxDcsCode, r.RxDcsInverted, c.language);
  cells[9] = OptionalSignalGridText(StoredValue(r.OptionalSignal), r.DtmfCode, r.TwoToneCode, r.FiveToneCode,
                                    c.language.Text(TextKey::None));
  return cells;
}

std::vector<std::string> GridRowTexts(const AppState& state, int row, const GridContext& context) {
  const int i = FindChannelIndex(state.channels, row);
  if (i < 0) return std::vector<std::string>(kGridTextColumns);
  return ChannelCellTexts(state.channels.records[static_cast<std::size_t>(i)], context);
}

bool GridClipboardKey(AppState& state, bool& clipboardFilled, char key, int row) {
  constexpr int kMemoryGrid = 0;
  switch (key) {
    case 'C':
      clipboardFilled = true;
      CopyChannel(state.channels, state.channelClipboard, kMemoryGrid, row);
      return false;
    case 'X':
      clipboardFilled = true;
      CutChannel(state.channels, state.channelClipboard, kMemoryGrid, row);
      return true;
    case 'V':
      if (!clipboardFilled) return false;
      PasteChannel(state.channels, state.channelClipboard, kMemoryGrid, row);
      return true;
    default: return false;
  }
}

}  // namespace tolvaro
