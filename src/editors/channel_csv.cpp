/*
 * Converts channel memories to and from a delimited table with named columns. Export writes the
 * header and one row per channel with a nine-digit receive frequency, built by ExportRow. Import
 * reads records with CsvReader, maps header names to positions with ColumnsOf, and checks each
 * row's location. A row repeating what the channel holds goes through SaysWhatIsHeld and
 * StoreHeldRow; any other row goes through RowReader and PrepareChannelValues before it is stored.
 * Each refused row and each change made while reading is reported with its file line number.
 */
#include "editors/channel_csv.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/channels.h"
#include "core/text_helpers.h"
#include "core/value_tables.h"
#include "editors/channel_row_texts.h"
#include "editors/channel_rows.h"
#include "shell/channel_grid.h"
#include "text/record_text.h"
#include "text/shown_value.h"

namespace tolvaro {
namespace {

// Written in the tone columns of a channel that does not use that kind of tone, so those cells are
// never empty.
constexpr std::string_view kDefaultTone = "88.5";
constexpr std::string_view kDefaultCode = "023";
// Skipped by CsvReader when the text starts with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Far more columns than any layout of channel files has.
constexpr std::size_t kMaxColumns = 256;

// The columns this layout names, in header order.
enum Column : std::size_t {
  // These values index the export array and the ColumnsOf result, so kColumnNames must keep the
  // same order.
  kLocation, kName, kFrequency, kDuplex, kOffset, kTone, kRToneFreq, kCToneFreq, kDtcsCode, kDtcsPolarity,
  kRxDtcsCode, kCrossMode, kMode, kTStep, kSkip, kPower, kComment, kUrCall, kRpt1Call, kRpt2Call, kDvCode,
  kColumnCount
};
constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "Location", "Name", "Frequency", "Duplex", "Offset", "Tone", "rToneFreq", "cToneFreq", "DtcsCode", "DtcsPolarity",
    "RxDtcsCode", "CrossMode", "Mode", "TStep", "Skip", "Power", "Comment", "URCALL", "RPT1CALL", "RPT2CALL", "DVCODE"};
// Columns export writes empty and import ignores.
constexpr bool Carried(std::size_t column) { return column < kComment; }

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Fixed-point with the given decimals: Decimals(145.5, 6) gives "145.500000".
std::string Decimals(double value, int places) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

// A stored frequency (9 digits, 10 Hz units) in MHz; nothing when not digits.
std::optional<double> StoredMhz(std::string_view digits) {
  if (digits.size() != 9 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long long units = 0;
  for (const char c : digits) units = units * 10 + (c - '0');
  // Units of 10 Hz: "014550000" is 14550000 units, or 145.5 MHz.
  return static_cast<double>(units) / 100000.0;
}

std::string Quoted(const std::string& field) {
  // Fields without a comma, quote or line break go out bare. Others are quoted with each quote
  // doubled, so a"b becomes "a""b".
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string out = "\"";
  for (const char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// A spreadsheet runs a cell starting with one of these as a formula.
bool StartsLikeFormula(std::string_view text) {
  return !text.empty() && (text.front() == '=' || text.front() == '+' || text.front() == '-' || text.front() == '@');
}

std::string WattsText(double watts) { return Decimals(watts, 1) + "W"; }

// ---------------------------------------------------------------- export

std::array<std::string, kColumnCount> ExportRow(const ChannelRecord& r, const AppState& state, double rx) {
  std::array<std::string, kColumnCount> f;
  // Locations are zero-based: channel 1 is written as 0.
  f[kLocation] = std::to_string(r.Number - 1);
  // The file is UTF-8. An apostrophe keeps a spreadsheet from running the
  // name as a formula (and from taking a name that starts with one for
  // such a guard); import drops it.
  const std::string name = RecordBytesAsUtf8(TrimAtNul(r.Name.Raw()));
  // A name that already starts with an apostrophe gets a second one; import drops just one, so
  // "''abc" restores "'abc".
  f[kName] = StartsLikeFormula(name) || name.starts_with('\'') ? "'" + name : name;
  f[kFrequency] = Decimals(rx, 6);
  // An offset that is not nine digits is written as 0.
  const double offset = StoredMhz(r.TxOffset.View()).value_or(0.0);
  // A transmit-inhibited channel is written as Duplex "off" with a zero offset, whatever offset it
  // stores.
  if (r.TxInhibit) {
    f[kDuplex] = "off";
    f[kOffset] = Decimals(0, 6);
  } else {
    f[kDuplex] = r.OffsetDirection == OffsetSign::Minus ? "-" : r.OffsetDirection == OffsetSign::Plus ? "+" : "";
    f[kOffset] = Decimals(f[kDuplex].empty() ? 0.0 : offset, 6);
  }
  const auto tx = r.TxToneMode, rxMode = r.RxToneMode;
  f[kRToneFreq] = tx == ToneMode::Ctcss ? CtcssToneText(r.TxCtcssIndex) : std::string(kDefaultTone);
  f[kCToneFreq] = rxMode == ToneMode::Ctcss ? CtcssToneText(r.RxCtcssIndex) : std::string(kDefaultTone);
  f[kDtcsCode] = tx == ToneMode::Dcs ? DcsCodeText(r.TxDcsCode) : std::string(kDefaultCode);
  f[kRxDtcsCode] = rxMode == ToneMode::Dcs ? DcsCodeText(r.RxDcsCode) : std::string(kDefaultCode);
  // The first letter is for transmit and the second for receive; a side without DCS is N.
  f[kDtcsPolarity] = std::string(tx == ToneMode::Dcs && r.TxDcsInverted ? "R" : "N") +
                     (rxMode == ToneMode::Dcs && r.RxDcsInverted ? "R" : "N");
  f[kCrossMode] = "Tone->Tone";
  const auto part = [](ToneMode m) { return m == ToneMode::Ctcss ? "Tone" : m == ToneMode::Dcs ? "DTCS" : ""; };
  // The cases are tried in order. Transmit CTCSS with receive DCS falls to the last branch and is
  // written Cross with "Tone->DTCS". Two CTCSS tones that differ give "Tone->Tone".
  if (tx == ToneMode::None && rxMode == ToneMode::None) {
    f[kTone] = "";
  } else if (tx == ToneMode::Ctcss && rxMode == ToneMode::None) {
    f[kTone] = "Tone";
  } else if (tx == ToneMode::Ctcss && rxMode == ToneMode::Ctcss && r.TxCtcssIndex == r.RxCtcssIndex) {
    f[kTone] = "TSQL";
  } else if (tx == ToneMode::Dcs && rxMode == ToneMode::Dcs && r.TxDcsCode == r.RxDcsCode) {
    f[kTone] = "DTCS";
  } else if (tx == ToneMode::None && rxMode == ToneMode::Ctcss) {
    // A decode tone alone: both tone columns name it, for readers that take
    // either one.
    f[kTone] = "TSQL-R";
    f[kRToneFreq] = f[kCToneFreq];
  } else if (tx == ToneMode::None && rxMode == ToneMode::Dcs) {
    f[kTone] = "DTCS-R";
    f[kDtcsCode] = f[kRxDtcsCode];
  } else {
    f[kTone] = "Cross";
    f[kCrossMode] = std::string(part(tx)) + "->" + part(rxMode);
  }
  // Only bandwidth index 2 is written NFM; every other index, including 1, is written FM, and
  // ReadMode keeps a channel's index 1 under FM.
  f[kMode] = GridBandwidthIndex(r.Bandwidth) == 2 ? "NFM" : "FM";
  const auto steps = StepList(state.band.DataBandCode);
  // A step index outside the band's list leaves TStep empty; a step text such as "12.5K" is
  // written "12.50".
  if (r.StepIndex >= 0 && r.StepIndex < static_cast<int>(steps.size())) {
    std::string step = steps[static_cast<std::size_t>(r.StepIndex)];
    if (!step.empty() && step.back() == 'K') step.pop_back();
    f[kTStep] = Decimals(NumericValue(step), 2);
  }
  f[kSkip] = r.ScanSkip ? "S" : "";
  // Every row carries watts, so that readers that parse watts load it: a
  // stored value outside the three levels is written as the level the
  // channel editor shows for it (3 shows Low, others High). Importing the
  // row into the same configuration keeps the stored value.
  f[kPower] = WattsText(kPowerWatts[static_cast<std::size_t>(ShownTxPowerLevel(StoredValue(r.TxPower)))]);
  return f;
}

// ---------------------------------------------------------------- import

// One row's fields by column; an absent column reads as empty.
class Row {
 public:
  // Row keeps references to both arguments, so it must not outlive the header map or the record.
  Row(const std::array<std::optional<std::size_t>, kColumnCount>& at, const CsvRecord& record)
      : at_(at), record_(record) {}
  bool Has(Column c) const { return at_[c].has_value(); }
  std::string Get(Column c) const {
    // Also empty when the record stored fewer fields than the column's position.
    return at_[c] && *at_[c] < record_.fields.size() ? std::string(Trim(record_.fields[*at_[c]])) : std::string();
  }

 private:
  const std::array<std::optional<std::size_t>, kColumnCount>& at_;
  const CsvRecord& record_;
};

// Whether a row says exactly what the channel already holds, as export
// would write it: such a row needs no storing (and is never refused, even
// when the radio holds a value the channel editor would not let a user type).
bool SaysWhatIsHeld(const Row& row, const AppState& state, int number) {
  // False for an unknown number, or for a channel whose receive frequency is not nine digits,
  // since export would skip it.
  const int i = FindChannelIndex(state.channels, number);
  if (i < 0) return false;
  const ChannelRecord& r = state.channels.records[static_cast<std::size_t>(i)];
  const auto rx = StoredMhz(r.RxFreq.View());
  if (!rx) return false;
  const auto held = ExportRow(r, state, *rx);
  for (std::size_t c = 0; c < kColumnCount; ++c)
    if (Carried(c) && (!row.Has(static_cast<Column>(c)) || row.Get(static_cast<Column>(c)) != held[c])) return false;
  return true;
}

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
    // Up to three octal digits: "023" is 2 × 8 + 3 = 19, and an 8 or 9 anywhere refuses the code.
    if (c < '0' || c > '7') return std::nullopt;
    value = value * 8 + (c - '0');
  }
  return value;
}

// The values of one row; every reason the row cannot be read goes to
// `reasons`, every change made to it to `notices`.
class RowReader {
 public:
  RowReader(const Row& row, const AppState& state, int number, LanguageIndex language)
      : row_(row), state_(state), number_(number), language_(language) {}

  // Each step runs even after a refusal, so all of a row's reasons are reported together.
  ChannelValues Read() {
    ReadFrequencies();
    ReadName();
    ReadTones();
    ReadMode();
    ReadStep();
    ReadSkip();
    ReadPower();
    return values_;
  }
  std::vector<std::string> reasons;
  std::vector<std::string> notices;

 private:
  void Refuse(RowText id, std::initializer_list<std::string_view> values = {}) {
    reasons.push_back(RowTextOf(id, language_, values));
  }
  std::string Value(Column c) const { return QuotedValue(row_.Get(c)); }

  void ReadFrequencies() {
    const std::string freq = row_.Get(kFrequency);
    // Without a receive frequency values_.rx stays unset, and the import skips
    // PrepareChannelValues for the row.
    if (freq.empty()) return Refuse(RowText::NoFrequency);
    if (!IsNumeric(freq)) return Refuse(RowText::NotANumber, {"Frequency", Value(kFrequency)});
    const double rx = NumericValue(freq);
    values_.rx = Decimals(rx, 6);
    // With no Duplex column the transmit side is left untouched; Offset is read only for "+", "-"
    // and "split".
    if (!row_.Has(kDuplex)) return;
    const std::string duplex = Lower(row_.Get(kDuplex));
    const std::string offsetText = row_.Get(kOffset);
    const bool needsOffset = duplex == "+" || duplex == "-" || duplex == "split";
    if (needsOffset && !IsNumeric(offsetText)) return Refuse(RowText::NotANumber, {"Offset", Value(kOffset)});
    // The direction is the Duplex column's: an offset written with a sign
    // counts by its magnitude, never turning "-" into "+".
    const double offset = needsOffset ? NumericValue(offsetText) : 0.0;
    values_.txInhibit = duplex == "off";
    // With receive 145.6, "-" with 0.6 or -0.6 gives 145.000000 and "+" gives 146.200000. "split"
    // takes the offset as the transmit frequency itself. "" and "off" clear it, and "off" also
    // inhibits transmit.
    if (duplex.empty() || duplex == "off") values_.tx = std::string();
    else if (duplex == "+") values_.tx = Decimals(rx + std::fabs(offset), 6);
    else if (duplex == "-") values_.tx = Decimals(rx - std::fabs(offset), 6);
    else if (duplex == "split") values_.tx = Decimals(offset, 6);
    else Refuse(RowText::DuplexUnknown, {Value(kDuplex)});
  }

  void ReadName() {
    if (!row_.Has(kName)) return;
    // The file is UTF-8; the name takes one record byte per character. An
    // apostrophe before the name is the guard against formulas.
    std::string text = row_.Get(kName);
    // Only one apostrophe is dropped, matching the one export adds.
    if (text.starts_with('\'')) text.erase(0, 1);
    std::string name = Utf8AsRecordBytes(text);
    // A character without a record byte does not survive the round trip; the refusal shows what
    // would remain.
    if (RecordBytesAsUtf8(name) != text)
      return Refuse(RowText::NameCharacter, {QuotedValue(RecordBytesAsUtf8(name))});
    // Longer names keep their first seven bytes, with a notice naming both texts.
    if (name.size() > 7) {
      name.resize(7);
      notices.push_back(RowTextOf(RowText::NameCut, language_, {QuotedValue(text), QuotedValue(RecordBytesAsUtf8(name))}));
    }
    values_.name = std::move(name);
  }

  std::optional<ToneValue> Ctcss(Column column) {
    const auto index = CtcssIndex(row_.Get(column));
    if (!index) {
      Refuse(RowText::ToneUnknown, {kColumnNames[column], ShownValue(row_.Get(column))});
      return std::nullopt;
    }
    return ToneValue{kToneCtcss, *index, 0, false};
  }
  std::optional<ToneValue> Dcs(Column column, bool inverted) {
    const auto value = DcsValue(row_.Get(column));
    if (!value) {
      Refuse(RowText::CodeUnknown, {kColumnNames[column], Value(column)});
      return std::nullopt;
    }
    return ToneValue{kToneDcs, 0, *value, inverted};
  }
  // The polarity of DTCS codes, "NN" when the column is empty.
  std::optional<std::string> Polarity() {
    const std::string polarity = row_.Get(kDtcsPolarity).empty() ? "NN" : row_.Get(kDtcsPolarity);
    const auto side = [](char c) { return c == 'N' || c == 'R'; };
    // Letters are case-sensitive: "NR" is taken and "nr" refused.
    if (polarity.size() == 2 && side(polarity[0]) && side(polarity[1])) return polarity;
    Refuse(RowText::PolarityUnknown, {Value(kDtcsPolarity)});
    return std::nullopt;
  }

  void ReadTones() {
    if (!row_.Has(kTone)) return;
    const std::string mode = row_.Get(kTone);
    // Both sides start as ToneValue{}, so an empty Tone cell stores no tone on either side.
    std::optional<ToneValue> tx = ToneValue{}, rx = ToneValue{};
    if (mode.empty()) {
    } else if (mode == "Tone") {
      // Tone alone encodes on transmit and decodes nothing.
      tx = Ctcss(kRToneFreq);
    } else if (mode == "TSQL") {
      // A file with only the transmit tone means that tone both ways.
      tx = Ctcss(row_.Get(kCToneFreq).empty() ? kRToneFreq : kCToneFreq);
      rx = tx;
    } else if (mode == "TSQL-R") {
      // Receive only: the channel decodes the tone and sends none.
      rx = Ctcss(row_.Get(kCToneFreq).empty() ? kRToneFreq : kCToneFreq);
    } else if (mode == "DTCS-R") {
      const auto polarity = Polarity();
      // DTCS-R reads its code from DtcsCode, where export copies the receive code, with the second
      // polarity letter.
      rx = Dcs(kDtcsCode, polarity && (*polarity)[1] == 'R');
      if (!polarity) rx.reset();
    } else if (mode == "DTCS") {
      const auto polarity = Polarity();
      tx = Dcs(kDtcsCode, polarity && (*polarity)[0] == 'R');
      // The same DtcsCode is read for both sides, each with its own polarity letter; a failed
      // transmit code skips the second read, so the reason is not given twice.
      rx = tx ? std::optional<ToneValue>(Dcs(kDtcsCode, polarity && (*polarity)[1] == 'R')) : std::nullopt;
      if (!polarity) tx.reset();
    } else if (mode == "Cross") {
      const std::string cross = row_.Get(kCrossMode);
      const auto arrow = cross.find("->");
      if (arrow == std::string::npos) return Refuse(RowText::CrossModeForm, {Value(kCrossMode)});
      const std::string txPart = cross.substr(0, arrow), rxPart = cross.substr(arrow + 2);
      const bool usesDcs = txPart == "DTCS" || rxPart == "DTCS";
      // Polarity is checked only when a side uses DTCS, so "Tone->Tone" ignores that column.
      const auto polarity = usesDcs ? Polarity() : std::optional<std::string>("NN");
      const auto side = [&](const std::string& part, bool transmit) -> std::optional<ToneValue> {
        if (part.empty()) return ToneValue{};
        if (part == "Tone") return Ctcss(transmit ? kRToneFreq : kCToneFreq);
        if (part == "DTCS")
          return Dcs(transmit ? kDtcsCode : kRxDtcsCode, polarity && (*polarity)[transmit ? 0 : 1] == 'R');
        return std::nullopt;
      };
      // Both parts are validated before anything is read, so "Tone->DCS" is refused here; an empty
      // part means no tone on that side, as in "DTCS->".
      if ((!txPart.empty() && txPart != "Tone" && txPart != "DTCS") ||
          (!rxPart.empty() && rxPart != "Tone" && rxPart != "DTCS"))
        return Refuse(RowText::CrossModeUnknown, {Value(kCrossMode)});
      tx = side(txPart, true);
      rx = side(rxPart, false);
      if (!polarity) tx.reset();
    } else {
      return Refuse(RowText::ToneModeUnknown, {Value(kTone)});
    }
    // Tones are stored only when both sides were read, never one without the other.
    if (!tx || !rx) return;
    values_.txTone = tx;
    values_.rxTone = rx;
  }

  void ReadMode() {
    const std::string mode = row_.Get(kMode);
    if (mode.empty()) return;
    if (mode == "NFM") {
      values_.bandwidth = 2;
    } else if (mode == "FM") {
      // FM is the wide channel: a 20K channel stays 20K.
      const int i = FindChannelIndex(state_.channels, number_);
      const int now = i >= 0 ? GridBandwidthIndex(state_.channels.records[static_cast<std::size_t>(i)].Bandwidth) : 0;
      // A channel at bandwidth index 1 stays 1 under FM, one at 2 becomes 0, and a new channel
      // gets 0.
      values_.bandwidth = now == 1 ? 1 : 0;
    } else {
      Refuse(RowText::ModeUnknown, {Value(kMode)});
    }
  }

  void ReadStep() {
    const std::string step = row_.Get(kTStep);
    if (step.empty()) return;
    const auto steps = StepList(state_.band.DataBandCode);
    if (IsNumeric(step)) {
      for (std::size_t i = 0; i < steps.size(); ++i) {
        std::string text = steps[i];
        text.pop_back();  // "K"
        // Steps match within 0.005 kHz, so "12.50" matches a band entry "12.5K".
        if (std::fabs(NumericValue(text) - NumericValue(step)) < 0.005) {
          values_.step = static_cast<int>(i);
          return;
        }
      }
    }
    // The step only sets the tuning raster of the channel: a step this band
    // lacks keeps the channel's own rather than losing the channel.
    const int i = FindChannelIndex(state_.channels, number_);
    const int kept = i >= 0 ? state_.channels.records[static_cast<std::size_t>(i)].StepIndex : 0;
    // A new channel gets index 0; the notice shows the bare index when it lies outside the band's
    // list.
    const std::string keptText = kept >= 0 && kept < static_cast<int>(steps.size())
                                     ? steps[static_cast<std::size_t>(kept)]
                                     : std::to_string(kept);
    values_.step = kept;  // also when the row makes a new channel
    notices.push_back(RowTextOf(RowText::StepKept, language_, {ShownValue(step), keptText}));
  }

  void ReadSkip() {
    if (!row_.Has(kSkip)) return;
    const std::string skip = row_.Get(kSkip);
    // "P" is accepted but, like an empty cell, means not skipped.
    if (!skip.empty() && skip != "S" && skip != "P") return Refuse(RowText::SkipUnknown, {Value(kSkip)});
    values_.scanSkip = skip == "S";
  }

  void ReadPower() {
    const std::string text = row_.Get(kPower);
    if (text.empty()) return;
    const std::string power = Lower(text);
    // Level names are case-insensitive and map to levels 0 (high), 1 (middle) and 2 (low).
    if (power == "high" || power == "h") values_.power = 0;
    else if (power == "middle" || power == "mid" || power == "medium" || power == "m") values_.power = 1;
    else if (power == "low" || power == "l") values_.power = 2;
    else {
      // Watts, with or without the unit: "5.0W", "25W", "4".
      std::string_view number = power;
      // After lowering, "5.0W" is "5.0w"; the unit and surrounding spaces are stripped before the
      // number is checked.
      if (number.ends_with('w')) number.remove_suffix(1);
      number = Trim(number);
      if (!IsNumeric(number) || NumericValue(number) < 0) return Refuse(RowText::PowerUnknown, {Value(kPower)});
      values_.power = PowerLevelOfWatts(NumericValue(number));
    }
  }

  const Row& row_;
  const AppState& state_;
  int number_;
  LanguageIndex language_;
  ChannelValues values_;
};

// Where the header puts each column of the layout; their order is free,
// unknown ones are ignored (the first of a repeated name counts).
std::array<std::optional<std::size_t>, kColumnCount> ColumnsOf(const CsvRecord& header) {
  std::array<std::optional<std::size_t>, kColumnCount> at{};
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    // Names match case-insensitively after trimming, so " frequency " finds Frequency.
    const std::string name = Lower(Trim(header.fields[i]));
    for (std::size_t c = 0; c < kColumnCount; ++c)
      if (!at[c] && name == Lower(kColumnNames[c])) at[c] = i;
  }
  return at;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "; ") + part;
  return out;
}

// How the summary names a channel: its name, or its receive frequency when
// it has none.
std::string ChannelShownName(const ChannelRecord& r) {
  const std::string name(Trim(RecordBytesAsUtf8(TrimAtNul(r.Name.Raw()))));
  if (!name.empty()) return ShownValue(name);
  const auto rx = StoredMhz(r.RxFreq.View());
  // A receive frequency that is not nine digits is shown as its raw text.
  return rx ? MhzValueText(*rx) + " MHz" : ShownValue(r.RxFreq.Text());
}

// Stores a row that says exactly what its channel holds: the channel stays
// as it is when its other settings are kept, else it becomes a new channel
// with the same listed fields.
void StoreHeldRow(AppState& state, int number, const CsvImportOptions& options) {
  if (options.keepOtherSettings) return;
  // Called only after SaysWhatIsHeld found the channel, so i is a valid index.
  const int i = FindChannelIndex(state.channels, number);
  PreparedChannel prepared;
  prepared.number = number;
  prepared.record = NewChannelWithListedFields(state.channels.records[static_cast<std::size_t>(i)]);
  // Stores only when rebuilding from the listed fields changed the record.
  if (prepared.record != state.channels.records[static_cast<std::size_t>(i)]) StorePreparedChannel(state, prepared);
}

}  // namespace

int PowerLevelOfWatts(double watts) {
  // Picks the nearest level by absolute difference; on a tie the lower level index stays, because
  // the comparison is strict.
  int nearest = 0;
  for (int level = 1; level < static_cast<int>(kPowerWatts.size()); ++level)
    if (std::fabs(watts - kPowerWatts[static_cast<std::size_t>(level)]) <
        std::fabs(watts - kPowerWatts[static_cast<std::size_t>(nearest)]))
      nearest = level;
  return nearest;
}

CsvReader::CsvReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {
  // A leading UTF-8 byte order mark is skipped.
  if (text_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
}

// Returns the next record that is not blank. A line of only spaces, with no delimiter or quote, is
// passed over, while "," gives two empty fields.
bool CsvReader::Next(CsvRecord& record, std::size_t maxFields) {
  while (at_ < text_.size()) {
    // A record's line is where it starts; quoted line breaks advance line_ for the next record.
    record.line = line_;
    record.fields.clear();
    record.fieldCount = 0;
    record.wellFormed = true;
    record.overlong = false;
    std::string field;
    bool quoted = false, fieldStarted = false, blank = true;
    const auto endField = [&] {
      // Fields past maxFields are counted but not stored, so a caller can spot a too-wide line
      // from fieldCount.
      if (record.fieldCount < maxFields) record.fields.push_back(std::move(field));
      ++record.fieldCount;
      field.clear();
      fieldStarted = false;
    };
    const auto add = [&](char c) {
      // A field stops growing at kMaxFieldBytes; the rest of the line is still consumed and
      // overlong is set.
      if (field.size() < CsvReader::kMaxFieldBytes) field += c;
      else record.overlong = true;
    };
    // A line ends at LF, CR or CRLF.
    const auto lineEnd = [&](char c) {
      // CR followed by LF is taken as one line end, so CRLF files count each line once.
      if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
      ++line_;
    };
    for (;;) {
      if (at_ >= text_.size()) {
        // End of text inside quotes marks the record malformed; it is still returned so the caller
        // can refuse it.
        if (quoted) record.wellFormed = false;
        break;
      }
      const char c = text_[at_++];
      if (quoted) {
        if (c == '"') {
          // Inside quotes a doubled quote is one literal quote; a single one closes the quotes,
          // and text after it joins the same field.
          if (at_ < text_.size() && text_[at_] == '"') {
            add('"');
            ++at_;
          } else {
            quoted = false;
          }
        } else {
          // Line breaks inside quotes stay in the field, CRLF as both bytes, and still count
          // toward line_.
          if (c == '\n' || c == '\r') {
            add(c);
            if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') add(text_[at_]);
            lineEnd(c);
          } else {
            add(c);
          }
        }
        continue;
      }
      // A quote opens quoting only as a field's first character; elsewhere it is kept literally,
      // as in ab"c.
      if (c == '"' && !fieldStarted) {
        quoted = true;
        fieldStarted = true;
        blank = false;
      } else if (c == delimiter_) {
        endField();
        blank = false;
      } else if (c == '\n' || c == '\r') {
        lineEnd(c);
        break;
      } else {
        add(c);
        fieldStarted = true;
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
      }
    }
    endField();
    // Blank lines are passed over, but a malformed one is returned even when blank.
    if (!blank || !record.wellFormed) return true;
  }
  return false;
}

std::vector<CsvRecord> ParseCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvReader reader(text);
  CsvRecord record;
  while (reader.Next(record, kMaxColumns)) records.push_back(record);
  return records;
}

std::string ExportChannelsCsv(const AppState& state) {
  std::string text = std::string(kChannelCsvHeader) + "\r\n";
  // Channels go out in number order; numbers without a record are skipped.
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

CsvImportResult ImportChannelsCsv(AppState& state, const Language& language, std::string_view text,
                                  CsvImportOptions options) {
  return ImportChannelsTable(state, language, text, ',', options);
}

bool IsChannelTableHeader(std::string_view text, char delimiter) {
  CsvReader reader(text, delimiter);
  CsvRecord header;
  // Reading one field more than kMaxColumns lets a wider header be told apart and rejected.
  if (!reader.Next(header, kMaxColumns + 1) || header.fieldCount > kMaxColumns) return false;
  const auto at = ColumnsOf(header);
  return at[kLocation] && at[kFrequency];
}

CsvImportResult ImportChannelsTable(AppState& state, const Language& language, std::string_view text,
                                    char delimiter, CsvImportOptions options) {
  const LanguageIndex lang = language.Index();
  CsvImportResult result;
  CsvReader reader(text, delimiter);
  CsvRecord header;
  if (!reader.Next(header, kMaxColumns + 1)) {
    result.refused.push_back({1, RowTextOf(RowText::NoHeader, lang)});
    return result;
  }
  if (header.fieldCount > kMaxColumns) {
    result.refused.push_back({header.line, RowTextOf(RowText::HeaderTooWide, lang, {std::to_string(kMaxColumns)})});
    return result;
  }
  const auto at = ColumnsOf(header);
  if (!at[kLocation] || !at[kFrequency]) {
    result.refused.push_back({header.line, RowTextOf(RowText::HeaderLacksColumns, lang)});
    return result;
  }
  // Data rows are read at the header's width, so fields beyond it are dropped, and FewerFields
  // compares against it.
  const std::size_t columns = header.fieldCount;
  // Indexed by channel number 1..kMemoryChannelCount; a second row for the same number is refused.
  std::vector<bool> seen(kMemoryChannelCount + 1, false);
  CsvRecord record;
  while (reader.Next(record, columns)) {
    const auto refuse = [&](std::string reason) { result.refused.push_back({record.line, std::move(reason)}); };
    if (!record.wellFormed) {
      refuse(RowTextOf(RowText::QuoteOpen, lang));
      continue;
    }
    if (record.overlong) {
      refuse(RowTextOf(RowText::FieldTooLong, lang, {std::to_string(CsvReader::kMaxFieldBytes)}));
      continue;
    }
    // Fields beyond the header's (a trailing comma) are ignored; fewer
    // leave the row's meaning open.
    if (record.fieldCount < columns) {
      refuse(RowTextOf(RowText::FewerFields, lang, {std::to_string(record.fieldCount), std::to_string(columns)}));
      continue;
    }
    const Row row(at, record);
    const std::string location = row.Get(kLocation);
    const bool digits = !location.empty() && location.size() <= 3 &&
                        std::ranges::all_of(location, [](char ch) { return ch >= '0' && ch <= '9'; });
    // Up to three digits, zero-based: "0" is channel 1 and "12" channel 13. A number above
    // kMemoryChannelCount is refused, and "-1" or "1.0" fails the digit check.
    const int number = digits ? std::stoi(location) + 1 : 0;
    if (!digits || number > kMemoryChannelCount) {
      refuse(RowTextOf(RowText::LocationNotMemory, lang, {QuotedValue(location)}));
      continue;
    }
    if (seen[static_cast<std::size_t>(number)]) {
      refuse(RowTextOf(RowText::LocationTwice, lang, {location}));
      continue;
    }
    // The number is marked before the row is read, so a later duplicate is refused even if this
    // row is refused.
    seen[static_cast<std::size_t>(number)] = true;
    // A row repeating the held channel skips RowReader and its checks.
    if (SaysWhatIsHeld(row, state, number)) {
      StoreHeldRow(state, number, options);
      ++result.stored;
      continue;
    }
    RowReader reader(row, state, number, lang);
    ChannelValues values = reader.Read();
    // newChannel is set unless other settings are kept, the same option StoreHeldRow follows for
    // held rows.
    values.newChannel = !options.keepOtherSettings;
    std::vector<std::string> reasons = std::move(reader.reasons);
    std::vector<std::string> notices = std::move(reader.notices);
    PreparedChannel prepared;
    // Without a receive frequency the row already carries a reason, so only the reader's reasons
    // are reported.
    if (values.rx) {
      prepared = PrepareChannelValues(state, lang, number, values);
      reasons.insert(reasons.end(), prepared.refusals.begin(), prepared.refusals.end());
      notices.insert(notices.end(), prepared.notices.begin(), prepared.notices.end());
    }
    if (!reasons.empty()) {
      // The row's old channel stays between the imported ones: say so, so
      // that nobody writes it to a radio unknowingly.
      if (const int i = FindChannelIndex(state.channels, number); i >= 0)
        refuse(RowTextOf(RowText::KeptOldChannel, lang,
                         {ChannelNumberLabel(number),
                          ChannelShownName(state.channels.records[static_cast<std::size_t>(i)]), Joined(reasons)}));
      else
        refuse(Joined(reasons));
      continue;
    }
    // Only rows without any reason reach the store; their notices go out with the row's line.
    StorePreparedChannel(state, prepared);
    ++result.stored;
    if (!notices.empty()) result.notices.push_back({record.line, Joined(notices)});
  }
  return result;
}

std::string CsvProblemText(const CsvRowProblem& problem, LanguageIndex language) {
  // Formats one refusal or notice with its file line number.
  return RowTextOf(RowText::LineReason, language, {std::to_string(problem.line), problem.reason});
}

}  // namespace tolvaro
