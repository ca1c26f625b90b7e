#include "editors/grid_paste.h"

#include <cmath>
#include <optional>

#include "core/channels.h"
#include "core/text_helpers.h"
#include "core/value_tables.h"
#include "editors/channel_csv.h"
#include "editors/channel_rows.h"
#include "shell/channel_grid.h"
#include "shell/grid_sheet.h"
#include "text/language_keys.h"
#include "text/record_text.h"
#include "text/shown_value.h"

namespace tolvaro {
namespace {

constexpr int kVisibleCount = static_cast<int>(kSheetColumns.size());

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '"')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '"')) text.remove_suffix(1);
  return std::string(text);
}

template <typename List>
std::optional<int> Position(const List& list, std::string_view text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return std::nullopt;
}

// A tone cell: the "none" text or nothing, a CTCSS tone ("88.5"), a DCS code
// ("D023N", "D023I").
std::optional<ToneValue> ParseTone(const std::string& text, const Language& language) {
  if (text.empty() || text == language.Text(TextKey::None)) return ToneValue{};
  if (text.size() == 5 && (text[0] == 'D' || text[0] == 'd') && (text[4] == 'N' || text[4] == 'I')) {
    int value = 0;
    for (int i = 1; i <= 3; ++i) {
      if (text[static_cast<std::size_t>(i)] < '0' || text[static_cast<std::size_t>(i)] > '7') return std::nullopt;
      value = value * 8 + (text[static_cast<std::size_t>(i)] - '0');
    }
    return ToneValue{.type = kToneDcs, .ctcss = 0, .dcs = value, .inverted = text[4] == 'I'};
  }
  if (!IsNumeric(text)) return std::nullopt;
  const double hz = NumericValue(text);
  for (std::size_t i = 0; i < kCtcssTones.size(); ++i)
    if (std::fabs(NumericValue(kCtcssTones[i]) - hz) < 0.05)
      return ToneValue{.type = kToneCtcss, .ctcss = static_cast<int>(i), .dcs = 0, .inverted = false};
  return std::nullopt;
}

// "DTMF M3", "2tone 5", "5tone 12" or the "none" text.
std::optional<SignalValue> ParseSignal(const std::string& text, const Language& language) {
  if (text.empty() || text == language.Text(TextKey::None)) return SignalValue{};
  const auto number = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  if (text.starts_with("DTMF M")) {
    const auto m = number(std::string_view(text).substr(6));
    if (!m || *m < 1 || *m > 16) return std::nullopt;
    return SignalValue{kSignalDtmf, *m - 1};
  }
  if (text.starts_with("2tone ")) {
    if (const auto n = number(std::string_view(text).substr(6))) return SignalValue{kSignalTwoTone, *n};
  }
  if (text.starts_with("5tone ")) {
    if (const auto n = number(std::string_view(text).substr(6))) return SignalValue{kSignalFiveTone, *n};
  }
  return std::nullopt;
}

// Puts one cell into `values`; the reason when it cannot be read.
std::string ReadCell(int column, const std::string& text, const AppState& state, const Language& language,
                     ChannelValues& values) {
  const auto& limits = state.band.Limits;
  const auto frequency = [&text](double low, double high) -> std::string {
    if (!IsNumeric(text)) return "not a frequency";
    const double mhz = NumericValue(text);
    return mhz < low || mhz > high ? "outside the band " + BandRangeText(low, high) : std::string();
  };
  switch (column) {
    case 1:
    case 2: {
      // An empty receive cell deletes the channel, an empty transmit cell is simplex.
      const bool receive = column == 1;
      if (!text.empty()) {
        const auto why = receive ? frequency(limits.RxLow, limits.RxHigh) : frequency(limits.TxLow, limits.TxHigh);
        if (!why.empty()) return why;
      }
      (receive ? values.rx : values.tx) = text;
      return {};
    }
    case 3: {
      // The cell is UTF-8; the name takes one byte per character. The
      // characters are checked in the cell itself, so one that no byte stands
      // for is refused rather than stored as "?".
      std::string name = Utf8AsRecordBytes(text);
      if (name.size() > 7) return "longer than 7 characters";
      for (const char c : text)
        if (c < 0x20 || c > 0x7E) return "holds a character the radio cannot show";
      values.name = std::move(name);
      return {};
    }
    default: break;
  }
  // An empty cell of a list column says nothing: the channel keeps its value.
  if (text.empty()) return {};
  switch (column) {
    case 4:
      if (const auto p = Position(StepList(state.band.DataBandCode), text)) {
        values.step = *p;
        return {};
      }
      return "not a step of this band";
    case 5:
      if (const auto p = Position(kBandwidthTexts, text)) values.bandwidth = *p;
      else if (const auto q = Position(kBandwidthEditorTexts, text)) values.bandwidth = *q;
      else return "not a bandwidth (25K, 20K, 12.5K)";
      return {};
    case 7:
      for (std::size_t i = 0; i < kTxPowerKeys.size(); ++i)
        if (text == language.Text(kTxPowerKeys[i])) {
          values.power = static_cast<int>(i);
          return {};
        }
      return "not a power level";
    case 8:
    case 9: {
      const auto tone = ParseTone(text, language);
      if (!tone) return "not a tone or code this radio can hold";
      (column == 8 ? values.txTone : values.rxTone) = tone;
      return {};
    }
    case 10:
      if (const auto signal = ParseSignal(text, language)) {
        values.signal = signal;
        return {};
      }
      return "not an optional signalling";
    default: return {};
  }
}

std::string Place(int row, int column, const std::vector<std::string>& titles) {
  std::string title = column >= 1 && column <= static_cast<int>(titles.size()) ? titles[column - 1] : "";
  for (auto pos = title.find("\r\n"); pos != std::string::npos; pos = title.find("\r\n")) title.replace(pos, 2, " ");
  return "Row " + GridRowLabel(row) + (title.empty() ? "" : ", " + title);
}

}  // namespace

namespace {

// The next line of tab-separated text (without its "\r\n" or "\n"), taken
// off the front of `text`.
std::string_view NextLine(std::string_view& text) {
  const auto end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The cells of one line, at most `maxCells` of them; `extra` counts the rest.
std::vector<std::string> Cells(std::string_view line, std::size_t maxCells, std::size_t& extra) {
  std::vector<std::string> cells;
  extra = 0;
  for (;;) {
    const auto tab = line.find('\t');
    if (cells.size() < maxCells) cells.push_back(Trim(line.substr(0, tab)));
    else ++extra;
    if (tab == std::string_view::npos) break;
    line = line.substr(tab + 1);
  }
  return cells;
}

}  // namespace

std::vector<std::vector<std::string>> SplitTsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t extra = 0;
  while (!text.empty()) rows.push_back(Cells(NextLine(text), std::string_view::npos, extra));
  return rows;
}

std::vector<std::string> PasteTsv(AppState& state, const Language& language, std::string_view text, int row,
                                  int column) {
  std::vector<std::string> problems;
  // A block copied from a spreadsheet that holds the CSV layout, header
  // first, goes by its column names through the rules of CSV import.
  if (IsChannelTableHeader(text, '\t')) {
    const auto result = ImportChannelsTable(state, language, text, '\t');
    for (const auto& refused : result.refused) problems.push_back(CsvProblemText(refused, language.Index()));
    return problems;
  }
  const auto titles = GridTitles(language);
  int first = 0;
  while (first < kVisibleCount && kSheetColumns[static_cast<std::size_t>(first)] < column) ++first;
  const auto room = static_cast<std::size_t>(kVisibleCount - first);
  // Memory and messages follow the grid, not the size of the text: cells
  // beyond the last column are counted per row, rows beyond the last row
  // make one line, and a cell is quoted with at most a few dozen characters.
  for (int target = row; !text.empty(); ++target) {
    if (target > kGridRows) {
      std::size_t rows = 0;
      while (!text.empty()) {
        NextLine(text);
        ++rows;
      }
      problems.push_back("Row " + std::to_string(target - 1) +
                         (rows > 1 ? " and the " + std::to_string(rows - 1) + " after it" : "") +
                         ": beyond the last row of the grid");
      break;
    }
    std::size_t extra = 0;
    const auto cells = Cells(NextLine(text), room, extra);
    ChannelValues values;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const int gridColumn = kSheetColumns[static_cast<std::size_t>(first) + c];
      if (const auto why = ReadCell(gridColumn, cells[c], state, language, values); !why.empty())
        problems.push_back(Place(target, gridColumn, titles) + " " + QuotedValue(cells[c]) + ": " + why);
    }
    if (extra > 0)
      problems.push_back(Place(target, 0, titles) + ": " + std::to_string(extra) +
                         (extra == 1 ? " cell" : " cells") + " beyond the last column");
    for (const auto& why : StoreChannelValues(state, language.Index(), target, values).refusals)
      problems.push_back(Place(target, 0, titles) + ": " + why);
  }
  return problems;
}

}  // namespace tolvaro
