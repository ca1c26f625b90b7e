#include "editors/channel_csv.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "core/channels.h"
#include "core/frequency.h"
#include "core/text_helpers.h"
#include "core/value_tables.h"
#include "editors/channel_rows.h"
#include "shell/channel_grid.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

constexpr std::array<std::string_view, 3> kPowerWords = {"High", "Middle", "Low"};
constexpr std::string_view kDefaultTone = "88.5";
constexpr std::string_view kDefaultCode = "023";

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

std::string Decimals(double value, int places) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

// A stored frequency (9 digits, 10 Hz units) in MHz; nothing when not digits.
std::optional<double> StoredMhz(std::string_view digits) {
  if (digits.size() != 9 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoll(std::string(digits)) / 100000.0;
}

std::string Quoted(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string out = "\"";
  for (const char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// ---------------------------------------------------------------- export

std::vector<std::string> ExportRow(const ChannelRecord& r, const AppState& state, double rx) {
  std::map<std::string_view, std::string> f;
  f["Location"] = std::to_string(r.Number - 1);
  f["Name"] = RecordBytesAsUtf8(TrimAtNul(r.Name.Raw()));  // the file is UTF-8
  f["Frequency"] = Decimals(rx, 6);
  const double offset = StoredMhz(r.TxOffset.View()).value_or(0.0);
  if (r.TxInhibit) {
    f["Duplex"] = "off";
    f["Offset"] = Decimals(0, 6);
  } else {
    f["Duplex"] = r.OffsetDirection == OffsetSign::Minus ? "-" : r.OffsetDirection == OffsetSign::Plus ? "+" : "";
    f["Offset"] = Decimals(f["Duplex"].empty() ? 0.0 : offset, 6);
  }
  const auto tx = r.TxToneMode, rxMode = r.RxToneMode;
  const std::string txTone = tx == ToneMode::Ctcss ? CtcssToneText(r.TxCtcssIndex) : std::string(kDefaultTone);
  const std::string rxTone = rxMode == ToneMode::Ctcss ? CtcssToneText(r.RxCtcssIndex) : std::string(kDefaultTone);
  const std::string txCode = tx == ToneMode::Dcs ? DcsCodeText(r.TxDcsCode) : std::string(kDefaultCode);
  const std::string rxCode = rxMode == ToneMode::Dcs ? DcsCodeText(r.RxDcsCode) : std::string(kDefaultCode);
  f["rToneFreq"] = txTone;
  f["cToneFreq"] = rxTone;
  f["DtcsCode"] = txCode;
  f["RxDtcsCode"] = rxCode;
  f["DtcsPolarity"] = std::string(tx == ToneMode::Dcs && r.TxDcsInverted ? "R" : "N") +
                      (rxMode == ToneMode::Dcs && r.RxDcsInverted ? "R" : "N");
  f["CrossMode"] = "Tone->Tone";
  const auto part = [](ToneMode m) { return m == ToneMode::Ctcss ? "Tone" : m == ToneMode::Dcs ? "DTCS" : ""; };
  if (tx == ToneMode::None && rxMode == ToneMode::None) {
    f["Tone"] = "";
  } else if (tx == ToneMode::Ctcss && rxMode == ToneMode::None) {
    f["Tone"] = "Tone";
  } else if (tx == ToneMode::Ctcss && rxMode == ToneMode::Ctcss && r.TxCtcssIndex == r.RxCtcssIndex) {
    f["Tone"] = "TSQL";
  } else if (tx == ToneMode::Dcs && rxMode == ToneMode::Dcs && r.TxDcsCode == r.RxDcsCode) {
    f["Tone"] = "DTCS";
  } else {
    f["Tone"] = "Cross";
    f["CrossMode"] = std::string(part(tx)) + "->" + part(rxMode);
  }
  f["Mode"] = GridBandwidthIndex(r.Bandwidth) == 2 ? "NFM" : "FM";
  const auto steps = StepList(state.band.DataBandCode);
  if (r.StepIndex >= 0 && r.StepIndex < static_cast<int>(steps.size())) {
    std::string step = steps[static_cast<std::size_t>(r.StepIndex)];
    if (!step.empty() && step.back() == 'K') step.pop_back();
    f["TStep"] = Decimals(NumericValue(step), 2);
  }
  f["Skip"] = r.ScanSkip ? "S" : "";
  const int power = StoredValue(r.TxPower);
  f["Power"] = power >= 0 && power < 3 ? std::string(kPowerWords[static_cast<std::size_t>(power)]) : "";

  std::vector<std::string> row;
  std::string_view header = kChannelCsvHeader;
  while (!header.empty()) {
    const auto comma = header.find(',');
    row.push_back(f[header.substr(0, comma)]);
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
  }
  return row;
}

// ---------------------------------------------------------------- import

// Whether a row says exactly what the channel already holds, as export
// would write it: such a row needs no storing (and is never refused, even
// when the radio holds a value the channel editor would not let a user type).
bool SaysWhatIsHeld(const std::map<std::string, std::string>& fields, const AppState& state, int number) {
  const int i = FindChannelIndex(state.channels, number);
  if (i < 0) return false;
  const ChannelRecord& r = state.channels.records[static_cast<std::size_t>(i)];
  const auto rx = StoredMhz(r.RxFreq.View());
  if (!rx) return false;
  const auto held = ExportRow(r, state, *rx);
  std::size_t column = 0;
  std::string_view header = kChannelCsvHeader;
  constexpr std::string_view kNotCarried[] = {"comment", "urcall", "rpt1call", "rpt2call", "dvcode"};
  while (!header.empty()) {
    const auto comma = header.find(',');
    const std::string name = Lower(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    const auto it = fields.find(name);
    const bool carried = std::ranges::find(kNotCarried, name) == std::end(kNotCarried);
    if (carried && (it == fields.end() || it->second != held[column])) return false;
    ++column;
  }
  return true;
}

struct Row {
  const std::map<std::string, std::string>& fields;
  std::string Get(const char* name) const {
    const auto it = fields.find(Lower(name));
    return it == fields.end() ? std::string() : it->second;
  }
  bool Has(const char* name) const { return fields.contains(Lower(name)); }
};

std::optional<int> CtcssIndex(const std::string& text) {
  if (!IsNumeric(text)) return std::nullopt;
  const double hz = NumericValue(text);
  for (std::size_t i = 0; i < kCtcssTones.size(); ++i)
    if (std::fabs(NumericValue(kCtcssTones[i]) - hz) < 0.05) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> DcsValue(const std::string& text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '7') return std::nullopt;
    value = value * 8 + (c - '0');
  }
  return value;
}

// The values of one row, or the reason it is refused.
std::optional<ChannelValues> ReadRow(const Row& row, const AppState& state, int number, std::string& reason) {
  ChannelValues v;
  const std::string freq = row.Get("Frequency");
  if (freq.empty() || !IsNumeric(freq)) {
    reason = freq.empty() ? "no Frequency" : "Frequency \"" + freq + "\" is not a number";
    return std::nullopt;
  }
  const double rx = NumericValue(freq);
  v.rx = Decimals(rx, 6);

  if (row.Has("Duplex")) {
    const std::string duplex = Lower(row.Get("Duplex"));
    const std::string offsetText = row.Get("Offset");
    const bool needsOffset = duplex == "+" || duplex == "-" || duplex == "split";
    if (needsOffset && !IsNumeric(offsetText)) {
      reason = "Offset \"" + offsetText + "\" is not a number";
      return std::nullopt;
    }
    const double offset = needsOffset ? NumericValue(offsetText) : 0.0;
    v.txInhibit = duplex == "off";
    if (duplex.empty() || duplex == "off") v.tx = std::string();
    else if (duplex == "+") v.tx = Decimals(rx + offset, 6);
    else if (duplex == "-") v.tx = Decimals(rx - offset, 6);
    else if (duplex == "split") v.tx = Decimals(offset, 6);
    else {
      reason = "Duplex \"" + row.Get("Duplex") + "\" is not one of \"\", +, -, split, off";
      return std::nullopt;
    }
  }

  if (row.Has("Name")) {
    // The file is UTF-8; the name takes one record byte per character.
    const std::string text = row.Get("Name");
    std::string name = Utf8AsRecordBytes(text);
    if (RecordBytesAsUtf8(name) != text) {
      reason = "Name \"" + RecordBytesAsUtf8(name) + "\" holds a character a channel name cannot hold (shown as ?)";
      return std::nullopt;
    }
    v.name = std::move(name);
  }

  if (row.Has("Tone")) {
    const std::string mode = row.Get("Tone");
    const auto ctcss = [&](const char* column) -> std::optional<ToneValue> {
      const auto index = CtcssIndex(row.Get(column));
      if (!index) reason = std::string(column) + " " + row.Get(column) + " Hz is not a tone this radio has";
      return index ? std::optional<ToneValue>(ToneValue{kToneCtcss, *index, 0, false}) : std::nullopt;
    };
    const std::string polarity = row.Get("DtcsPolarity").empty() ? "NN" : row.Get("DtcsPolarity");
    if (polarity.size() != 2 || (polarity[0] != 'N' && polarity[0] != 'R') || (polarity[1] != 'N' && polarity[1] != 'R')) {
      reason = "DtcsPolarity \"" + polarity + "\" is not NN, NR, RN or RR";
      return std::nullopt;
    }
    const auto dcs = [&](const char* column, bool inverted) -> std::optional<ToneValue> {
      const auto value = DcsValue(row.Get(column));
      if (!value) reason = std::string(column) + " \"" + row.Get(column) + "\" is not a code this radio has";
      return value ? std::optional<ToneValue>(ToneValue{kToneDcs, 0, *value, inverted}) : std::nullopt;
    };
    std::optional<ToneValue> tx = ToneValue{}, rxTone = ToneValue{};
    if (mode.empty()) {
    } else if (mode == "Tone") {
      tx = ctcss("rToneFreq");
    } else if (mode == "TSQL") {
      tx = ctcss("cToneFreq");
      rxTone = tx;
    } else if (mode == "DTCS") {
      tx = dcs("DtcsCode", polarity[0] == 'R');
      rxTone = dcs("DtcsCode", polarity[1] == 'R');
    } else if (mode == "Cross") {
      const std::string cross = row.Get("CrossMode");
      const auto arrow = cross.find("->");
      if (arrow == std::string::npos) {
        reason = "CrossMode \"" + cross + "\" is not <transmit>-><receive>";
        return std::nullopt;
      }
      const std::string txPart = cross.substr(0, arrow), rxPart = cross.substr(arrow + 2);
      const auto side = [&](const std::string& part, bool transmit) -> std::optional<ToneValue> {
        if (part.empty()) return ToneValue{};
        if (part == "Tone") return ctcss(transmit ? "rToneFreq" : "cToneFreq");
        if (part == "DTCS") return dcs(transmit ? "DtcsCode" : "RxDtcsCode", polarity[transmit ? 0 : 1] == 'R');
        reason = "CrossMode \"" + cross + "\" holds a mode this radio cannot";
        return std::nullopt;
      };
      tx = side(txPart, true);
      if (tx) rxTone = side(rxPart, false);
    } else {
      reason = "Tone mode \"" + mode + "\" cannot be held by this radio";
      return std::nullopt;
    }
    if (!tx || !rxTone) return std::nullopt;
    v.txTone = tx;
    v.rxTone = rxTone;
  }

  if (const std::string mode = row.Get("Mode"); !mode.empty()) {
    if (mode == "NFM") {
      v.bandwidth = 2;
    } else if (mode == "FM") {
      // FM is the wide channel: a 20K channel stays 20K.
      const int i = FindChannelIndex(state.channels, number);
      const int now = i >= 0 ? GridBandwidthIndex(state.channels.records[static_cast<std::size_t>(i)].Bandwidth) : 0;
      v.bandwidth = now == 1 ? 1 : 0;
    } else {
      reason = "Mode \"" + mode + "\" cannot be held by this radio (FM or NFM)";
      return std::nullopt;
    }
  }

  if (const std::string step = row.Get("TStep"); !step.empty()) {
    const auto steps = StepList(state.band.DataBandCode);
    std::optional<int> found;
    if (IsNumeric(step)) {
      for (std::size_t i = 0; i < steps.size(); ++i) {
        std::string text = steps[i];
        text.pop_back();  // "K"
        if (std::fabs(NumericValue(text) - NumericValue(step)) < 0.005) found = static_cast<int>(i);
      }
    }
    if (!found) {
      reason = "TStep " + step + " kHz is not a step of this band";
      return std::nullopt;
    }
    v.step = *found;
  }

  if (row.Has("Skip")) {
    const std::string skip = row.Get("Skip");
    if (!skip.empty() && skip != "S" && skip != "P") {
      reason = "Skip \"" + skip + "\" is not \"\", S or P";
      return std::nullopt;
    }
    v.scanSkip = skip == "S";
  }

  if (const std::string power = Lower(row.Get("Power")); !power.empty()) {
    if (power == "high" || power == "h") v.power = 0;
    else if (power == "middle" || power == "mid" || power == "medium" || power == "m") v.power = 1;
    else if (power == "low" || power == "l") v.power = 2;
    else {
      reason = "Power \"" + row.Get("Power") + "\" is not High, Middle or Low";
      return std::nullopt;
    }
  }
  return v;
}

}  // namespace

std::vector<CsvRecord> ParseCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    CsvRecord record;
    record.line = line;
    std::string field;
    bool quoted = false, fieldStarted = false;
    for (;;) {
      if (i >= text.size()) {
        if (quoted) record.wellFormed = false;
        break;
      }
      const char c = text[i++];
      if (quoted) {
        if (c == '"') {
          if (i < text.size() && text[i] == '"') {
            field += '"';
            ++i;
          } else {
            quoted = false;
          }
        } else {
          if (c == '\n') ++line;
          field += c;
        }
        continue;
      }
      if (c == '"' && !fieldStarted) {
        quoted = true;
        fieldStarted = true;
      } else if (c == ',') {
        record.fields.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
      } else if (c == '\n') {
        ++line;
        break;
      } else if (c != '\r') {
        field += c;
        fieldStarted = true;
      }
    }
    record.fields.push_back(std::move(field));
    const bool blank = record.fields.size() == 1 && Trim(record.fields.front()).empty();
    if (!blank) records.push_back(std::move(record));
  }
  return records;
}

std::string ExportChannelsCsv(const AppState& state) {
  std::string text = std::string(kChannelCsvHeader) + "\r\n";
  for (int number = 1; number <= kMemoryChannelCount; ++number) {
    const int i = FindChannelIndex(state.channels, number);
    if (i < 0) continue;
    const ChannelRecord& r = state.channels.records[static_cast<std::size_t>(i)];
    const auto rx = StoredMhz(r.RxFreq.View());
    if (!rx) continue;  // no frequency: nothing a CSV row could say
    const auto fields = ExportRow(r, state, *rx);
    for (std::size_t f = 0; f < fields.size(); ++f) text += (f > 0 ? "," : "") + Quoted(fields[f]);
    text += "\r\n";
  }
  return text;
}

CsvImportResult ImportChannelsCsv(AppState& state, const Language& language, std::string_view text) {
  CsvImportResult result;
  auto records = ParseCsv(text);
  if (records.empty()) {
    result.refused.push_back({1, "no header line"});
    return result;
  }
  // The header names the columns; their order is free.
  std::vector<std::string> columns;
  for (const auto& name : records.front().fields) columns.push_back(Lower(Trim(name)));
  if (!std::ranges::count(columns, "location") || !std::ranges::count(columns, "frequency")) {
    result.refused.push_back({records.front().line, "the header has no Location and Frequency columns"});
    return result;
  }
  std::vector<bool> seen(kMemoryChannelCount + 1, false);
  for (std::size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    const auto refuse = [&](std::string reason) { result.refused.push_back({record.line, std::move(reason)}); };
    if (!record.wellFormed) {
      refuse("a quoted field does not end");
      continue;
    }
    if (record.fields.size() != columns.size()) {
      refuse(std::to_string(record.fields.size()) + " fields where the header has " + std::to_string(columns.size()));
      continue;
    }
    std::map<std::string, std::string> fields;
    for (std::size_t c = 0; c < columns.size(); ++c) fields[columns[c]] = Trim(record.fields[c]);
    const Row row{fields};
    const std::string location = row.Get("Location");
    const bool digits = !location.empty() && location.size() <= 3 &&
                        std::ranges::all_of(location, [](char ch) { return ch >= '0' && ch <= '9'; });
    const int number = digits ? std::stoi(location) + 1 : 0;
    if (!digits || number > kMemoryChannelCount) {
      refuse("Location \"" + location + "\" is not a memory channel (0..199)");
      continue;
    }
    if (seen[static_cast<std::size_t>(number)]) {
      refuse("Location " + location + " appears a second time");
      continue;
    }
    seen[static_cast<std::size_t>(number)] = true;
    if (SaysWhatIsHeld(fields, state, number)) {
      ++result.stored;
      continue;
    }
    std::string reason;
    const auto values = ReadRow(row, state, number, reason);
    if (!values) {
      refuse(reason);
      continue;
    }
    if (auto why = ApplyChannelValues(state, language, number, *values); !why.empty()) {
      refuse(std::move(why));
      continue;
    }
    ++result.stored;
  }
  return result;
}

std::string CsvProblemText(const CsvRowProblem& problem) {
  return "line " + std::to_string(problem.line) + ": " + problem.reason;
}

}  // namespace tolvaro
