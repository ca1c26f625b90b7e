/*
 * Keeps the 2-Tone editor's state on a copy of the configuration and turns typed text into record
 * values. ShowRecord loads the settings into StoredChoice values and tone texts, repairing values
 * it cannot show. The decode table is edited cell by cell: EnterCell and EnterKey choose the next
 * open cell, and CommitCell writes each editor's text into its entry. Tones are rounded once to
 * the record's tenths of a hertz, and counts are derived from the rounded value. Accept commits,
 * saves, copies back and repairs references, in that order.
 */
#include "editors/two_tone_editor.h"

#include <algorithm>
#include <cmath>

#include "editors/signalling_lists.h"
#include "signalling/signal_references.h"
#include "text/language_keys.h"

namespace tolvaro {

namespace {

constexpr std::array<std::uint16_t, 4> kDefaultTones{3217, 9281, 6265, 20438};  // 0.1 Hz
constexpr std::uint16_t kDefaultToneCount = 1843;

// A tone text the editor takes: digits with at most one point.
bool IsToneNumber(std::string_view text) {
  // "" and "." are refused because no digit is seen; "12.3.4" fails at the second point; "440."
  // and ".5" pass.
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

double Limited(std::string_view text, double low, double high) {
  return std::clamp(NumericValue(text), low, high);
}

// Rounds to the nearest tenth: 1000.04 Hz gives 10000; with tones clamped to at most 3116 Hz, the
// largest value, 31160, fits in 16 bits.
std::uint16_t Tenths(double hz) { return static_cast<std::uint16_t>(std::lround(hz * 10)); }
// The tone generator's count of a tone: 9 600 000 / (f x factor), whole part.
std::uint16_t ToneCount(double hz, int factor) { return static_cast<std::uint16_t>(9600000.0 / (hz * factor)); }

std::string ToneText(std::uint16_t tenths) { return OneDecimal(tenths / 10.0); }

}  // namespace

// Each list starts at the offset that ShowRecord and SaveSettings pass to StoredChoice (5 for the
// timings 1 to 3, 0 for the rest) and holds as many items as their count, so position p stands for
// stored value p plus offset.
TwoToneEditorLists MakeTwoToneEditorLists(const Language& language) {
  TwoToneEditorLists l;
  for (const auto& s : kTwoToneSequences) l.sequence.emplace_back(s.name);
  l.timing = TenthsList(5, 96);
  l.timing4 = NumberList(0, 100, 21);
  l.resetTime = TenthsList(0, 251);
  l.decodeResponse = {language.Option(OptionKey::ResponseNone), language.Option(OptionKey::ResponseAlert),
                      language.Option(OptionKey::ResponseAlertAndReply)};
  return l;
}

TwoToneEditorForm::TwoToneEditorForm(const ConfigRecord& live) : working_(live) { ShowRecord(); }

void TwoToneEditorForm::ShowRecord() {
  TwoToneSettings& t = working_.TwoTone;
  // An out-of-range stored value shows item 0 but stays in working_ until the user picks; a
  // Timing1 of 12 shows position 7.
  sequence = StoredChoice::Of(t.Sequence, 0, kTwoToneSequenceCount);
  decodeResponse = StoredChoice::Of(t.DecodeResponse, 0, 3);
  timing1 = StoredChoice::Of(t.Timing1, 5, 96);
  timing2 = StoredChoice::Of(t.Timing2, 5, 96);
  timing3 = StoredChoice::Of(t.Timing3, 5, 96);
  timing4 = StoredChoice::Of(t.Timing4, 0, 21);
  resetTime = StoredChoice::Of(t.ResetTime, 0, 251);
  // ShowRecord repairs working_ itself: a side tone above 1 becomes 0, zero counts take the
  // default, and a tone whose high byte is 0 or 0xFF takes its slot's default, so OK writes these
  // back even if nothing is touched.
  if (t.SideTone > 1) t.SideTone = 0;
  sideTone = t.SideTone == 1;
  if (t.FirstToneCount == 0) t.FirstToneCount = kDefaultToneCount;
  if (t.SecondToneCount == 0) t.SecondToneCount = kDefaultToneCount;
  std::array<std::uint16_t*, 4> slots{&t.ToneA, &t.ToneB, &t.ToneC, &t.ToneD};
  for (std::size_t i = 0; i < 4; ++i) {
    const unsigned high = *slots[i] >> 8U;
    if (high == 0 || high == 0xFF) *slots[i] = kDefaultTones[i];
    tones_[i] = ToneText(*slots[i]);
  }
}

std::array<bool, 4> TwoToneEditorForm::ToneEnabled() const {
  const auto& s = kTwoToneSequences[static_cast<std::size_t>(sequence.position)];
  std::array<bool, 4> on{};
  on[static_cast<std::size_t>(s.first)] = true;
  if (s.second >= 0) on[static_cast<std::size_t>(s.second)] = true;
  return on;
}

std::string TwoToneEditorForm::LeaveToneField(int tone, std::string_view text) {
  auto& shown = tones_[static_cast<std::size_t>(tone)];
  if (text.empty()) {
    // Empty shows the lowest tone, 288.0; refused text leaves the shown text as it was; a number
    // is clamped and rounded, so "5000" shows "3116.0". Only tones_ changes here.
    shown = OneDecimal(kTwoToneToneMin);
  } else if (IsToneNumber(text)) {
    shown = ToneText(Tenths(Limited(text, kTwoToneToneMin, kTwoToneToneMax)));
  }
  return shown;
}

std::string TwoToneEditorForm::Cell(int row, int column) const {
  if (row < 1 || row >= kTwoToneGridRows || column < 1 || column > 3) return {};
  // An entry shows only while it is in use and has its first tone.
  const TwoToneEntry& e = working_.TwoTone.Entry[static_cast<std::size_t>(row - 1)];
  if (e.Free || e.Count1 == 0) return {};
  switch (column) {
    case 1: return ToneText(e.Tone1);
    case 2: return e.Count2 != 0 ? ToneText(e.Tone2) : "";
    default: return e.Name.Text();
  }
}

GridCell TwoToneEditorForm::EnterCell(GridCell cell, std::string_view openText) {
  if (cell.row < 1 || cell.row >= kTwoToneGridRows || cell.column < 1 || cell.column > 3) return open_;
  // Tone 2 and the name need a tone 1; the exception covers moving right from that row's tone 1
  // editor while it holds a number, which the commit below turns into tone 1.
  if (cell.column >= 2 && Cell(cell.row, 1).empty()) {
    const bool typingTone1 = open_ == GridCell{cell.row, 1} && IsToneNumber(openText);
    if (!typingTone1) cell.column = 1;
  }
  if (open_.row != 0) CommitCell(open_, openText);
  open_ = cell;
  return open_;
}

bool TwoToneEditorForm::CommitCell(GridCell cell, std::string_view text) {
  if (cell.row < 1 || cell.row >= kTwoToneGridRows) return false;
  // A cell only visited keeps its entry as it is (its counts, a name read
  // from a radio, the bytes of a free entry).
  if (text == Cell(cell.row, cell.column)) return true;
  TwoToneEntry& e = EntryOfRow(cell.row);
  if (cell.column == 3) {
    e.Name = FixedText<kTwoToneNameWidth>::WithNul(TrimAtNul(FilterText(text, KeptNameKey, kTwoToneNameWidth)));
    return true;
  }
  if (cell.column != 1 && cell.column != 2) return false;
  if (text.empty()) {
    if (cell.column == 1) {
      // No tone 1: the entry is free and keeps nothing.
      e = TwoToneEntry{};
    } else {
      e.Count2 = 0;
      e.Tone2 = 0;
    }
    return true;
  }
  if (!IsToneNumber(text)) return false;  // refused: the cell keeps its value
  // The cell shows the tone the record stores (0.1 Hz), rounded once.
  const std::uint16_t tenths = Tenths(Limited(text, kTwoToneToneMin, kTwoToneToneMax));
  const double hz = tenths / 10.0;
  if (cell.column == 1) {
    e.Tone1 = tenths;
    e.Count1 = ToneCount(hz, 16);
    e.Free = false;
  } else {
    e.Tone2 = tenths;
    e.Count2 = ToneCount(hz, 16);
  }
  return true;
}

void TwoToneEditorForm::CloseEditor(std::string_view openText) {
  if (open_.row != 0) CommitCell(open_, openText);
  open_ = {};
}

GridCell TwoToneEditorForm::EnterKey(std::string_view openText) {
  if (open_.row == 0) return open_;
  const int nextRow = open_.row + 1 < kTwoToneGridRows ? open_.row + 1 : 1;
  // An empty tone 1 skips the rest of the row; the commit inside EnterCell clears the entry if it
  // had a tone.
  if (open_.column == 1 && openText.empty()) return EnterCell({nextRow, 1}, openText);
  if (open_.column < 3) {
    CommitCell(open_, openText);
    // The text just committed is passed as the open text, so EnterCell's own commit finds it
    // unchanged; if tone 1 was refused, its cell is empty and EnterCell sends the user back to it.
    return EnterCell({open_.row, open_.column + 1}, Cell(open_.row, open_.column));
  }
  return EnterCell({nextRow, 1}, openText);
}

void TwoToneEditorForm::SaveSettings(const std::array<std::string, 4>& toneTexts) {
  TwoToneSettings& t = working_.TwoTone;
  decodeResponse.StoreInto(t.DecodeResponse, 0, 3);
  timing4.StoreInto(t.Timing4, 0, 21);
  timing3.StoreInto(t.Timing3, 5, 96);
  timing1.StoreInto(t.Timing1, 5, 96);
  timing2.StoreInto(t.Timing2, 5, 96);
  resetTime.StoreInto(t.ResetTime, 0, 251);
  t.SideTone = sideTone ? 1 : 0;

  // OK clamps to 280..3116, not the field's 288: "100" saves as 280.0, and "abc" over a field
  // showing "1000.0" keeps 1000.0.
  std::array<double, 4> hz{};
  for (std::size_t i = 0; i < 4; ++i) {
    // Refused text keeps the value the field had.
    const std::string& text = IsToneNumber(toneTexts[i]) ? toneTexts[i] : tones_[i];
    // Rounded once to the record's 0.1 Hz, so field and record agree.
    hz[i] = IsToneNumber(text) ? Tenths(Limited(text, kTwoToneOkMin, kTwoToneToneMax)) / 10.0 : 0.0;
    tones_[i] = OneDecimal(hz[i]);
  }

  sequence.StoreInto(t.Sequence, 0, kTwoToneSequenceCount);
  const auto& s = kTwoToneSequences[static_cast<std::size_t>(sequence.position)];
  const double first = hz[static_cast<std::size_t>(s.first)];
  t.FirstTone = Tenths(first);
  // The own code's counts use factor 2 where the table uses 16: 1000 Hz gives 4800.
  t.FirstToneCount = ToneCount(first, 2);
  const double second = s.second >= 0 ? hz[static_cast<std::size_t>(s.second)] : 0.0;
  if (second > 0) {
    t.SecondTone = Tenths(second);
    t.SecondToneCount = ToneCount(second, 2);
  } else {
    t.SecondTone = 0;
    t.SecondToneCount = 0;
  }
  t.ToneA = Tenths(hz[0]);
  t.ToneB = Tenths(hz[1]);
  t.ToneC = Tenths(hz[2]);
  t.ToneD = Tenths(hz[3]);
}

void TwoToneEditorForm::Accept(std::string_view openText, std::array<std::string, 4> toneTexts, ConfigRecord& live,
                               ChannelList& channels) {
  // The grid editor is committed first so that its entry is in working_ before the copy;
  // references are repaired last, against the live record.
  CloseEditor(openText);
  SaveSettings(toneTexts);
  CopySignallingBack(working_, live);
  RepairSignalReferences(channels, live.TwoTone, live.FiveTone);
}

}  // namespace tolvaro
