#include "editors/grid_cell_edit.h"

#include <algorithm>

#include "core/channels.h"
#include "core/prompt.h"
#include "core/value_tables.h"
#include "editors/channel_editor.h"
#include "editors/channel_row_texts.h"
#include "editors/channel_rows.h"
#include "shell/channel_grid.h"
#include "text/record_text.h"
#include "text/shown_value.h"

namespace tolvaro {
namespace {

enum GridColumn { kRx = 1, kTx = 2, kName = 3, kStep = 4, kBandwidth = 5, kPower = 7, kTxTone = 8, kRxTone = 9 };

constexpr int kMaxFrequencyLength = 9;

bool HasChannel(const AppState& state, int row) { return FindChannelIndex(state.channels, row) >= 0; }

// One tone cell's list: "none", the CTCSS tones, the DCS codes as the grid
// shows them, normal ("D023N") then inverted ("D023I"). The items come from
// the channel editor's tone lists of that side.
struct ToneList {
  ComboList items;
  int ctcssCount = 0;
  int dcsCount = 0;
};

ToneList ToneListOf(const ToneSide& side) {
  ToneList list;
  list.items.push_back(side.type.items.front());
  list.items.insert(list.items.end(), side.ctcss.items.begin(), side.ctcss.items.end());
  for (const bool inverted : {false, true})
    for (const auto& code : side.dcs.items) list.items.push_back("D" + code + (inverted ? "I" : "N"));
  list.ctcssCount = side.ctcss.Size();
  list.dcsCount = side.dcs.Size();
  return list;
}

// The position of the item that names what the cell shows, or -1 when none
// does (a step the band's list lacks shows an empty cell). The list opens
// there, so picking the item the cell showed is no edit and any other pick
// is one, whatever value the record holds behind the cell's text.
int ItemNamed(const ComboList& names, std::string_view shown) {
  const auto it = std::find(names.begin(), names.end(), shown);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// The tone a position of that list stands for.
ToneValue ToneAt(const ToneList& list, int position) {
  if (position <= 0) return ToneValue{};
  if (position <= list.ctcssCount) return ToneValue{.type = kToneCtcss, .ctcss = position - 1, .dcs = 0, .inverted = false};
  const int dcs = position - 1 - list.ctcssCount;
  return ToneValue{.type = kToneDcs, .ctcss = 0, .dcs = dcs % list.dcsCount, .inverted = dcs >= list.dcsCount};
}

// The channel editor's form of the row: its lists and what they show.
ChannelEditorForm EditorFormOf(const AppState& state, const Language& language, int row) {
  SilentPrompt silent;  // a stored frequency that is not digits: the grid already says so
  return ChannelEditorForm(state, language, row, silent);
}

GridCellOutcome Store(AppState& state, const Language& language, int row, const ChannelValues& values) {
  const PreparedChannel prepared = PrepareChannelValues(state, language.Index(), row, values);
  GridCellOutcome outcome;
  if (!prepared.Stored()) {
    outcome.result = GridCellOutcome::Result::Refused;
    for (const auto& why : prepared.refusals) outcome.reason += (outcome.reason.empty() ? "" : "; ") + why;
    return outcome;
  }
  const ChannelList before = state.channels;
  StorePreparedChannel(state, prepared);
  if (before == state.channels) return outcome;
  outcome.result = prepared.deletes ? GridCellOutcome::Result::Deleted : GridCellOutcome::Result::Stored;
  outcome.notices = prepared.notices;
  return outcome;
}

}  // namespace

GridCellEditor GridCellEditorOf(const AppState& state, const Language& language, int row, int column) {
  GridCellEditor editor;
  if (row < 1 || row > kGridRows) return editor;
  const bool used = HasChannel(state, row);
  if (!used && column != kRx) return editor;
  const auto text = [&](KeyFilter filter, int maxLength) {
    editor.kind = GridCellKind::Text;
    editor.text = GridRowTexts(state, row, MakeGridContext(state, language))[static_cast<std::size_t>(column - 1)];
    editor.filter = filter;
    editor.maxLength = maxLength;
    return editor;
  };
  const auto list = [&](const ComboList& items, int position) {
    editor.kind = GridCellKind::List;
    editor.items = items;
    editor.position = position;
    return editor;
  };
  switch (column) {
    case kRx: return text(FrequencyKey, kMaxFrequencyLength);
    case kTx: return text(PrintableKey, kMaxFrequencyLength);
    case kName: return text(NameKey, static_cast<int>(kChannelNameBoxes));
    default: break;
  }
  if (column != kStep && column != kBandwidth && column != kPower && column != kTxTone && column != kRxTone)
    return editor;
  const ChannelEditorForm form = EditorFormOf(state, language, row);
  const std::string shown =
      GridRowTexts(state, row, MakeGridContext(state, language))[static_cast<std::size_t>(column - 1)];
  switch (column) {
    case kStep: return list(form.step.items, ItemNamed(form.step.items, shown));
    case kBandwidth:  // the grid names the items "25K", the list "25KHz"
      return list(form.bandwidth.items, ItemNamed(ComboList(kBandwidthTexts.begin(), kBandwidthTexts.end()), shown));
    case kPower: return list(form.power.items, ItemNamed(form.power.items, shown));
    case kTxTone:
    case kRxTone: {
      const ToneList tones = ToneListOf(column == kTxTone ? form.tx : form.rx);
      return list(tones.items, ItemNamed(tones.items, shown));
    }
    default: return editor;
  }
}

GridCellOutcome CommitGridCellText(AppState& state, const Language& language, int row, int column,
                                   std::string_view text) {
  const GridCellEditor editor = GridCellEditorOf(state, language, row, column);
  if (editor.kind != GridCellKind::Text || text == editor.text) return {};
  ChannelValues values;
  switch (column) {
    case kRx:
      if (text.empty() && row == kSlotVFO + 1)
        return {.result = GridCellOutcome::Result::Refused, .reason = std::string(kVfoNullText), .notices = {}};
      values.rx = std::string(text);
      break;
    case kTx: values.tx = std::string(text); break;
    case kName: {
      // One record byte per character; a character no byte stands for is
      // refused rather than stored as "?".
      std::string bytes = Utf8AsRecordBytes(text);
      if (RecordBytesAsUtf8(bytes) != text)
        return {.result = GridCellOutcome::Result::Refused,
                .reason = RowTextOf(RowText::NameNotShowable, language.Index(), {QuotedValue(text)}),
                .notices = {}};
      values.name = std::move(bytes);
      break;
    }
    default: return {};
  }
  return Store(state, language, row, values);
}

GridCellOutcome CommitGridCellItem(AppState& state, const Language& language, int row, int column, int position) {
  const GridCellEditor editor = GridCellEditorOf(state, language, row, column);
  if (editor.kind != GridCellKind::List || position == editor.position) return {};
  if (position < 0 || position >= static_cast<int>(editor.items.size())) return {};
  ChannelValues values;
  switch (column) {
    case kStep: values.step = position; break;
    case kBandwidth: values.bandwidth = position; break;
    case kPower: values.power = position; break;
    case kTxTone:
    case kRxTone: {
      const ChannelEditorForm form = EditorFormOf(state, language, row);
      const ToneValue tone = ToneAt(ToneListOf(column == kTxTone ? form.tx : form.rx), position);
      (column == kTxTone ? values.txTone : values.rxTone) = tone;
      break;
    }
    default: return {};
  }
  return Store(state, language, row, values);
}

}  // namespace tolvaro
