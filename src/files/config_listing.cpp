/*
 * Renders the whole configuration as text for a terminal. It starts with model and band lines,
 * then one section per settings group in a fixed order: channels as a table of columns, everything
 * else as lines of name and value. Listing collects all of it in one string stream, and each List
 * function adds its heading and fields. Texts from records pass through Shown, which converts them
 * to UTF-8 and escapes control bytes. PaddedTo then aligns them by characters, not bytes.
 */
#include "files/config_listing.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/channels.h"
#include "core/frequency.h"
#include "core/value_tables.h"
#include "text/record_text.h"
#include "text/shown_value.h"

namespace tolvaro {
namespace {

// CTCSS prints by table index and DCS by code and inversion flag. Any other mode prints "-".
std::string ToneText(ToneMode mode, int ctcssIndex, int dcsCode, int inverted) {
  if (mode == ToneMode::Ctcss) return CtcssToneText(ctcssIndex);
  if (mode == ToneMode::Dcs) return DcsDisplayText(dcsCode, inverted != 0);
  return "-";
}

// An index outside the table prints the number itself. Index 5 in a three-entry table prints "5",
// and a negative index prints as negative.
template <typename T>
std::string Pick(const T& table, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? std::string(table[static_cast<std::size_t>(index)])
                                                                      : std::to_string(index);
}

// A record's text as the listing prints it: UTF-8, as every other text.
// Texts from a file, as a terminal may show them: control bytes (a name
// holding ESC [2J) are written escaped ("\x1B[2J"), never sent.
std::string Shown(std::string_view recordBytes) {
  return ShownValue(RecordBytesAsUtf8(recordBytes), std::string::npos);
}

// UTF-8 text padded with spaces to `width` characters (printf pads bytes).
std::string PaddedTo(std::string text, std::size_t width) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is one per character.
  // "Zürich" is 7 bytes but 6 characters, so width 7 adds one space. Text longer than `width` is
  // left uncut.
  const auto characters = static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

class Listing {
 public:
  // The underline is as long as the title in bytes.
  void Heading(std::string_view title) { out_ << "\n" << title << "\n" << std::string(title.size(), '-') << "\n"; }
  void Field(std::string_view name, const std::string& value) {
    // Pads the name to 28 characters, so "ScanMode" gets 20 spaces and values line up. A name of
    // 28 characters or more gets a single space.
    out_ << "  " << name << std::string(name.size() < 28 ? 28 - name.size() : 1, ' ') << value << "\n";
  }
  // Narrow integers such as std::uint8_t and bool convert to long here, so they print as numbers,
  // never as characters.
  void Field(std::string_view name, long value) { Field(name, std::to_string(value)); }
  std::ostringstream& Raw() { return out_; }
  std::string Text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

void ListChannels(Listing& l, const AppState& state) {
  // A record that is not numeric shows as the band's low edge.
  l.Heading("Channels");
  // snprintf cuts any row longer than the buffer.
  char line[256];
  std::snprintf(line, sizeof line, "  %-4s %-7s %-10s %-3s %-8s %-8s %-8s %-6s %-6s %-4s\n", "No.", "Name",
                "Rx MHz", "Dir", "Offset", "Rx tone", "Tx tone", "Power", "Width", "Skip");
  l.Raw() << line;
  // Rows stop at whichever comes first, the count or kSlotCount, so a count larger than the record
  // array reads nothing beyond it.
  for (int i = 0; i < state.channels.count && i < kSlotCount; ++i) {
    const auto& c = state.channels.records[static_cast<std::size_t>(i)];
    // The name column is padded with PaddedTo instead of %-7s, because printf would count a
    // multi-byte character's bytes. Power and the other enumerations print through Pick, so an
    // unknown stored value shows as its number.
    std::snprintf(line, sizeof line, "  %-4s %s %-10s %-3s %-8s %-8s %-8s %-6s %-6s %-4s\n",
                  ChannelNumberLabel(c.Number).c_str(), PaddedTo(Shown(c.Name.Text()), 7).c_str(),
                  StoredToFreqText(c.RxFreq.Raw(), state.band.Limits.RxLow).text.c_str(),
                  Pick(kOffsetDirectionTexts, StoredValue(c.OffsetDirection)).c_str(),
                  StoredToOffsetText(c.TxOffset.Raw()).text.c_str(),
                  ToneText(c.RxToneMode, c.RxCtcssIndex, c.RxDcsCode, c.RxDcsInverted).c_str(),
                  ToneText(c.TxToneMode, c.TxCtcssIndex, c.TxDcsCode, c.TxDcsInverted).c_str(),
                  Pick(std::array<std::string_view, 3>{"High", "Middle", "Low"}, StoredValue(c.TxPower)).c_str(),
                  Pick(kBandwidthTexts, StoredValue(c.Bandwidth)).c_str(), c.ScanSkip ? "yes" : "no");
    l.Raw() << line;
  }
  // Prints the stored count itself, even when the rows stopped at kSlotCount.
  l.Raw() << "  (" << state.channels.count << " channels)\n";
}

// Settings print as their stored numbers. The power-on message and the power-on password print as
// their text, escaped by Shown.
void ListOptions(Listing& l, const OptionSettings& o) {
  l.Heading("Options");
  l.Field("Option1702", o.Option1702);
  l.Field("Option1703", o.Option1703);
  l.Field("OptionChannel", o.OptionChannel);
  l.Field("Option1705", o.Option1705);
  l.Field("Option1706", o.Option1706);
  l.Field("Option1707", o.Option1707);
  l.Field("Option1708", o.Option1708);
  l.Field("Option1702Alt", o.Option1702Alt);
  l.Field("Option1709", o.Option1709);
  l.Field("Option1710", o.Option1710);
  l.Field("ToneFrequency", o.ToneFrequency);
  l.Field("Option1712", o.Option1712);
  l.Field("Option1713", o.Option1713);
  l.Field("Option1714", o.Option1714);
  l.Field("Option1715", o.Option1715);
  l.Field("Option1716", o.Option1716);
  l.Field("Option1717", o.Option1717);
  l.Field("Option1719", o.Option1719);
  l.Field("TailToneElimination", o.TailToneElimination);
  l.Field("FunctionOperation", o.FunctionOperation);
  l.Field("InternalFunctionOperation", o.InternalFunctionOperation);
  l.Field("InitializationKey", o.InitializationKey);
  l.Field("PhaseShift", o.PhaseShift);
  l.Field("PowerOnMessage", Shown(o.PowerOnMessage.Text()));
  l.Field("PowerOnPasswordEnabled", o.PowerOnPasswordEnabled);
  l.Field("PowerOnPassword", Shown(o.PowerOnPassword.Text()));
}

// Enumerated fields go through StoredValue, so they print their stored number, not a name.
void ListScanAndAlert(Listing& l, const ScanSettings& s, const AlertSettings& a) {
  l.Heading("Scan");
  l.Field("ScanMode", StoredValue(s.ScanMode));
  l.Field("PriorityMode", StoredValue(s.PriorityMode));
  l.Field("PriorityChannel1", s.PriorityChannel1);
  l.Field("PriorityChannel2", s.PriorityChannel2);
  l.Field("RevertChannel", s.RevertChannel);
  l.Field("LookBackTimeA", s.LookBackTimeA);
  l.Field("LookBackTimeB", s.LookBackTimeB);
  l.Field("RxResumeDelay", s.RxResumeDelay);
  l.Field("TxResumeDelay", s.TxResumeDelay);
  l.Field("ScanType", s.ScanType);
  l.Field("ScanEntryTone", s.ScanEntryTone);
  l.Field("ScanWaitTime", s.ScanWaitTime);
  l.Heading("Emergency alert");
  l.Field("AlarmMode", a.AlarmMode);
  l.Field("AlarmIdType", StoredValue(a.AlarmIdType));
  l.Field("AlarmIdCode", a.AlarmIdCode);
  l.Field("AlarmTime", a.AlarmTime);
  l.Field("AlarmTxTime", a.AlarmTxTime);
  l.Field("AlarmRxTime", a.AlarmRxTime);
  l.Field("AlarmChannelMode", StoredValue(a.AlarmChannelMode));
  l.Field("AlarmChannel", a.AlarmChannel);
  l.Field("AlarmCycle", a.AlarmCycle);
  l.Field("LoneWorker", StoredValue(a.LoneWorker));
  l.Field("LoneWorkerPreAlert", a.LoneWorkerPreAlert);
  l.Field("LoneWorkerTime", a.LoneWorkerTime);
}

// Only memories with a nonzero length are listed, numbered from M1 for index 0.
void ListDtmf(Listing& l, const DtmfSettings& d) {
  l.Heading("DTMF");
  for (std::size_t i = 0; i < d.Memory.size(); ++i)
    if (d.Memory[i].Len > 0) l.Field("Memory M" + std::to_string(i + 1), Shown(d.Memory[i].Code.Text()));
  l.Field("BeginCode", Shown(d.BeginCode.Text()));
  l.Field("EndCode", Shown(d.EndCode.Text()));
  l.Field("KillCode", Shown(d.KillCode.Text()));
  l.Field("StunCode", Shown(d.StunCode.Text()));
  l.Field("SelfId", Shown(d.SelfId.Text()));
  l.Field("AniEnabled", d.AniEnabled);
  l.Field("SendTimeIndex", d.SendTimeIndex);
  l.Field("PttIdMode", d.PttIdMode);
  l.Field("Separator", d.Separator);
  l.Field("GroupCode", d.GroupCode);
  l.Field("DecodeResponse", d.DecodeResponse);
  l.Field("FirstDigitDelay", d.FirstDigitDelay);
  l.Field("PreSendDelay", d.PreSendDelay);
  l.Field("PostSendDelay", d.PostSendDelay);
  l.Field("ResetTime", d.ResetTime);
  l.Field("PauseTime", d.PauseTime);
  l.Field("SideTone", d.SideTone);
}

// The four tones and the four timings each share one line. Free entries are skipped, and entry
// tones print as stored numbers with the unit stated beside them.
void ListTwoTone(Listing& l, const TwoToneSettings& t) {
  l.Heading("2-Tone");
  l.Field("Sequence", t.Sequence);
  l.Field("FirstTone", t.FirstTone);
  l.Field("SecondTone", t.SecondTone);
  l.Field("ToneA / B / C / D", std::to_string(t.ToneA) + " / " + std::to_string(t.ToneB) + " / " +
                                   std::to_string(t.ToneC) + " / " + std::to_string(t.ToneD));
  l.Field("Timing 1 / 2 / 3 / 4", std::to_string(t.Timing1) + " / " + std::to_string(t.Timing2) + " / " +
                                      std::to_string(t.Timing3) + " / " + std::to_string(t.Timing4));
  l.Field("ResetTime", t.ResetTime);
  l.Field("DecodeResponse", t.DecodeResponse);
  l.Field("SideTone", t.SideTone);
  for (std::size_t i = 0; i < t.Entry.size(); ++i) {
    const auto& e = t.Entry[i];
    if (e.Free) continue;
    l.Field("Entry " + std::to_string(i + 1),
            std::to_string(e.Tone1) + " / " + std::to_string(e.Tone2) + " (0.1 Hz)  " + Shown(e.Name.Text()));
  }
}

// DecodeTime is passed in separately because it is a field of the configuration itself, not of
// FiveToneSettings. Info codes are listed only when their length is nonzero, and entries only when
// Free is zero.
void ListFiveTone(Listing& l, const FiveToneSettings& f, std::uint8_t decodeTime) {
  l.Heading("5-Tone");
  l.Field("Standard", f.Standard);
  l.Field("SelfId", Shown(f.SelfId.Text()));
  l.Field("IdLen", f.IdLen);
  l.Field("ToneLength", f.ToneLength);
  l.Field("DecodeResponse", f.DecodeResponse);
  l.Field("DecodeTime", decodeTime);
  l.Field("ResetTime", f.ResetTime);
  l.Field("FirstDigitDelay", f.FirstDigitDelay);
  l.Field("PreSendDelay", f.PreSendDelay);
  l.Field("PostSendDelay", f.PostSendDelay);
  l.Field("PauseTime", f.PauseTime);
  l.Field("PauseCode", f.PauseCode);
  l.Field("PauseCodeTime", f.PauseCodeTime);
  l.Field("Separator", f.Separator);
  l.Field("SideTone", f.SideTone);
  l.Field("BeginCode", Shown(f.BeginCode.Code.Text()));
  l.Field("EndCode", Shown(f.EndCode.Code.Text()));
  for (std::size_t i = 0; i < f.InfoCode.size(); ++i)
    if (f.InfoCode[i].Len > 0)
      l.Field("Info code " + std::to_string(i + 1),
              Shown(f.InfoCode[i].Code.Text()) + "  " + Shown(f.InfoCode[i].Name.Text()));
  for (std::size_t i = 0; i < f.Entry.size(); ++i)
    if (f.Entry[i].Free == 0)
      l.Field("Entry " + std::to_string(i + 1),
              Shown(f.Entry[i].Code.Text()) + "  " + Shown(f.Entry[i].Name.Text()));
}

// An entry with both an empty call ID and an empty name is skipped. The label uses the entry's own
// Index plus one, not its place in the list. "(empty)" appears when nothing was printed.
void ListBook(Listing& l, const CommBook& book) {
  l.Heading("Communication book");
  int shown = 0;
  for (const auto& e : book.entries) {
    if (e.CallId.Text().empty() && e.Name.Text().empty()) continue;
    l.Field("Entry " + std::to_string(e.Index + 1), Shown(e.CallId.Text()) + "  " + Shown(e.Name.Text()));
    ++shown;
  }
  if (shown == 0) l.Raw() << "  (empty)\n";
}

}  // namespace

// The sections follow in a fixed order, and the result is the one string the stream built.
std::string ConfigurationListing(const AppState& state) {
  Listing l;
  l.Raw() << "Model: " << state.band.ModelDisplayName() << "\n"
          << "Band:  " << state.band.DataBandCode << " " << state.band.DataBandText << "\n";
  ListChannels(l, state);
  ListOptions(l, state.config.Options);
  ListScanAndAlert(l, state.config.Scan, state.config.Alert);
  ListDtmf(l, state.config.Dtmf);
  ListTwoTone(l, state.config.TwoTone);
  ListFiveTone(l, state.config.FiveTone, state.config.DecodeTime);
  ListBook(l, state.config.Book);
  return l.Text();
}

}  // namespace tolvaro
