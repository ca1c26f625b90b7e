/*
 * Loads one channel record, or a blank one for a row without a record, into the editor's lists,
 * text fields and switches, keeps dependent choices consistent while the user edits, and on OK
 * writes the buffer back into the state's channel table. The constructor fills the lists before
 * showing the record, because showing selects among their items. Each Choose and Set handler
 * resets the lists that depend on the changed choice and rebuilds the squelch list. Accept fits
 * the frequencies to the band, writes the buffer into a copy of the record, refuses frequencies
 * that still fail the band check, then stores or deletes and revalidates the channel references
 * held elsewhere in the configuration.
 */
#include "editors/channel_editor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/channel_check.h"
#include "core/frequency.h"
#include "core/options.h"
#include "core/value_tables.h"
#include "editors/record_fields.h"
#include "editors/text_filter.h"
#include "shell/channel_grid.h"
#include "text/language_keys.h"

namespace tolvaro {

namespace {

// Items of the extra-display list in list order; ExtraDisplayPosition and ExtraDisplayValue
// translate between these positions and stored values.
constexpr std::array<TextKey, 10> kExtraDisplayKeys = {
    TextKey::ExtraDisplayOff,           TextKey::ExtraDisplayFrequency,
    TextKey::ExtraDisplayChannelNumber, TextKey::ExtraDisplayName,
    TextKey::ExtraDisplayNameAndFrequency, TextKey::ExtraDisplayNameAndChannel,
    TextKey::ExtraDisplayFrequencyAndChannel, TextKey::ExtraDisplayBatteryVoltage,
    TextKey::ExtraDisplayClock,         TextKey::ExtraDisplayCustomText,
};
// Position 0 is Off; both the DTMF and the 5-Tone PTT-ID lists use these items, and the two
// handlers below treat any position from 1 up as "on".
constexpr std::array<TextKey, 4> kPttIdKeys = {TextKey::Off, TextKey::PttIdBegin, TextKey::PttIdEnd,
                                               TextKey::PttIdBeginAndEnd};

// The language's text for each key, in the order given.
ComboList Texts(const Language& language, std::initializer_list<TextKey> keys) {
  ComboList list;
  for (const TextKey key : keys) list.push_back(language.Text(key));
  return list;
}

// A frequency in 10 Hz units from numeric MHz text.
long long TenHertz(std::string_view mhz) { return std::llround(NumericValue(mhz) * 100000.0); }

// 10 Hz units as "0.00000" (MHz, no leading zeros beyond one).
std::string MhzText(long long tenHertz) {
  // 40 bytes hold any long long in this format. The sign is written separately and both parts use
  // the absolute value, because the remainder of a negative number is negative and would break
  // "%05lld": -150000 gives "-1.50000", 43912500 gives "439.12500".
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%05lld", tenHertz < 0 ? "-" : "", std::llabs(tenHertz) / 100000,
                std::llabs(tenHertz) % 100000);
  return text;
}

}  // namespace

// Stored 0..2 keep their position, stored 3 is shown as position 0 (Off), and stored 4 and up move
// one position down, so stored 5 is shown as position 4, "name and frequency".
int ExtraDisplayPosition(int stored) {
  if (stored == 3) return 0;
  return stored >= 4 ? stored - 1 : stored;
}

// The reverse mapping for writing: positions 0..2 are stored as they are, position 3 and up one
// higher, so stored 3 is never produced here.
int ExtraDisplayValue(int position) { return position > 2 ? position + 1 : position; }

// The DTMF and 5-Tone flags and the receive lower limit are read once, here; later changes to the
// state do not reach an open form.
ChannelEditorForm::ChannelEditorForm(const AppState& state, const Language& language, int row, Prompt& prompt)
    : language_(language),
      row_(row),
      dtmfEnabled_(state.features.DtmfEnabled.On()),
      fiveToneEnabled_(state.features.FiveToneEnabled.On()),
      rxLow_(state.band.Limits.RxLow) {
  FillLists(state);
  const int index = FindChannelIndex(state.channels, row);
  hasRecord_ = index >= 0;
  // A row without a record edits a blank channel for that row; hasRecord_ tells the two cases
  // apart.
  buffer_ = hasRecord_ ? state.channels.records[static_cast<std::size_t>(index)] : BlankChannel(row);
  ShowBuffer(prompt);
}

// The direction items follow OffsetDirection's values: 0 none, 1 "-", 2 "+", which ShowBuffer and
// Accept rely on when deriving or setting the transmit frequency.
ChannelEditorLists MakeChannelEditorLists(const Language& language, int bandCode) {
  ChannelEditorLists l;
  l.step = StepList(bandCode);
  l.bandwidth.assign(kBandwidthEditorTexts.begin(), kBandwidthEditorTexts.end());
  for (const TextKey key : kTxPowerKeys) l.power.push_back(language.Text(key));
  l.toneType = {language.Text(TextKey::None), std::string(kToneModeTexts[kToneCtcss]),
                std::string(kToneModeTexts[kToneDcs])};
  for (const TextKey key : kSquelchModeKeys) l.squelch.push_back(language.Text(key));
  for (const TextKey key : kPttIdKeys) l.pttId.push_back(language.Text(key));
  l.scrambler = Texts(language, {TextKey::Off, TextKey::On});
  l.busyLock = {language.Text(TextKey::Off), "Repeater", "Busy"};
  l.direction = {language.Text(TextKey::ExtraDisplayOff), "-", "+"};
  for (const TextKey key : kExtraDisplayKeys) l.extraDisplay.push_back(language.Text(key));
  return l;
}

// The signal list begins with None and holds only the enabled kinds, so a position is not a signal
// kind; the kind is found from the shown text instead.
void ChannelEditorForm::FillLists(const AppState& state) {
  ChannelEditorLists lists = MakeChannelEditorLists(language_, state.band.DataBandCode);
  step.items = std::move(lists.step);
  bandwidth.items = std::move(lists.bandwidth);
  power.items = std::move(lists.power);
  signal.items = {language_.Text(TextKey::None)};
  if (state.features.DtmfEnabled) signal.items.emplace_back(kOptionalSignalTexts[kSignalDtmf]);
  if (state.features.TwoToneEnabled) signal.items.emplace_back(kOptionalSignalTexts[kSignalTwoTone]);
  if (state.features.FiveToneEnabled) signal.items.emplace_back(kOptionalSignalTexts[kSignalFiveTone]);
  for (int m = 1; m <= 16; ++m) dtmfCode.items.push_back("M" + std::to_string(m));
  const auto& twoTone = state.config.TwoTone.Entry;
  // The 2-Tone and 5-Tone code lists hold only the entries that are not free, each as its index in
  // text, so positions differ from codes and are shown and read back by text.
  for (std::size_t k = 0; k < twoTone.size(); ++k)
    if (!twoTone[k].Free) twoToneCode.items.push_back(std::to_string(k));
  const auto& fiveTone = state.config.FiveTone.Entry;
  for (std::size_t k = 0; k < fiveTone.size(); ++k)
    if (!fiveTone[k].Free) fiveToneCode.items.push_back(std::to_string(k));
  for (ToneSide* side : {&tx, &rx}) {
    side->type.items = lists.toneType;
    side->ctcss.items = CtcssToneList();
    side->dcs.items = DcsCodeList();
  }
  squelchFull_ = std::move(lists.squelch);
  // The PTT-ID items are copied for the DTMF list before being moved into the 5-Tone list.
  dtmfPttId.items = lists.pttId;
  fiveTonePttId.items = std::move(lists.pttId);
  scrambler.items = std::move(lists.scrambler);
  busyLock.items = std::move(lists.busyLock);
  direction.items = std::move(lists.direction);
  extraDisplay.items = std::move(lists.extraDisplay);
}

// The transmit text is derived, not stored: receive 439.12500 with offset 5.00000 and direction 1
// shows 434.12500, direction 2 shows 444.12500, direction 0 the receive frequency.
void ChannelEditorForm::ShowBuffer(Prompt& prompt) {
  const ChannelRecord& r = buffer_;
  // A stored frequency that is not digits shows a substitute; the editor
  // says so, once per field.
  auto shownRx = StoredToFreqText(r.RxFreq.View(), rxLow_);
  auto shownOffset = StoredToOffsetText(r.TxOffset.View());
  for (const auto* shown : {&shownRx, &shownOffset})
    if (!shown->problem.empty()) prompt.Tell(shown->problem);
  rxText = std::move(shownRx.text);
  offsetText = std::move(shownOffset.text);
  const int dir = FieldValue(r.OffsetDirection);
  if (!IsNumeric(rxText)) {
    // A receive text that is not numeric is copied as it is, since no offset arithmetic applies to
    // it.
    txText = rxText;
  } else {
    const long long rx = TenHertz(rxText), offset = TenHertz(offsetText);
    txText = MhzText(dir == 2 ? rx + offset : dir == 1 ? rx - offset : rx);
  }
  const std::string shownName = TrimAtNul(r.Name.View());
  // One byte per name box; boxes beyond the stored name are left empty.
  for (std::size_t i = 0; i < kChannelNameBoxes; ++i) name[i] = i < shownName.size() ? shownName.substr(i, 1) : "";

  step.Show(FieldValue(r.StepIndex));
  bandwidth.Show(FieldValue(r.Bandwidth));
  const int storedPower = FieldValue(r.TxPower);
  // Stored power 3 is shown as the same item as 2.
  power.Show(storedPower == 3 ? 2 : storedPower);
  tx.type.Show(FieldValue(r.TxToneMode));
  rx.type.Show(FieldValue(r.RxToneMode));
  dtmfPttId.Show(FieldValue(r.DtmfPttId));
  fiveTonePttId.Show(FieldValue(r.FiveTonePttId));
  scrambler.Show(FieldValue(r.Scrambler));
  busyLock.Show(FieldValue(r.BusyLock));

  const int storedSignal = FieldValue(r.OptionalSignal);
  // A known signal kind is selected by its text, because its list position depends on which kinds
  // are enabled.
  if (storedSignal >= kSignalDtmf && storedSignal <= kSignalFiveTone) {
    signal.ShowText(kOptionalSignalTexts[static_cast<std::size_t>(storedSignal)]);
  } else {
    signal.Show(storedSignal == kSignalNone ? 0 : -1);  // an unknown kind is kept until chosen
  }
  // Every code list and tone list is loaded from its stored value, shown or
  // not: a list the user cannot see keeps its value on OK.
  dtmfCode.Show(FieldValue(r.DtmfCode));
  // Selected by text, since these lists hold entry numbers that are not positions.
  twoToneCode.ShowText(std::to_string(FieldValue(r.TwoToneCode)));
  fiveToneCode.ShowText(std::to_string(FieldValue(r.FiveToneCode)));

  const auto showSide = [](ToneSide& side, int ctcssIndex, int dcsCode, int inverted) {
    side.ctcss.Show(ctcssIndex);
    side.dcs.Show(dcsCode);
    side.inverted = inverted != 0;
  };
  showSide(tx, FieldValue(r.TxCtcssIndex), FieldValue(r.TxDcsCode), FieldValue(r.TxDcsInverted));
  showSide(rx, FieldValue(r.RxCtcssIndex), FieldValue(r.RxDcsCode), FieldValue(r.RxDcsInverted));

  txInhibit = r.TxInhibit.On();
  reverse = r.Reverse.On();
  talkAround = r.TalkAround.On();
  compander = r.Compander.On();
  scanSkip = r.ScanSkip.On();

  // The squelch items depend on the tone types, signal and reverse shown above, so the list is
  // rebuilt only after they are set; the stored mode is then matched by its text in the full list.
  RebuildSquelch();
  const int storedSquelch = FieldValue(r.SquelchMode);
  if (storedSquelch >= 0 && storedSquelch < static_cast<int>(squelchFull_.size())) {
    squelch.ShowText(squelchFull_[static_cast<std::size_t>(storedSquelch)]);
  } else {
    squelch.Show(-1);  // no such mode: the first item, the stored value kept
  }

  direction.Show(dir);
  // Stored extra-display values are shown through their position mapping, not directly.
  extraDisplay.Show(ExtraDisplayPosition(FieldValue(r.ExtraDisplay)));
  pttIdCode = TrimAtNul(r.PttIdCode.View());
  pttIdDecode = r.PttIdDecode.On();
}

// The signal kind named by the shown text; None, or a text matching no kind, gives kSignalNone.
int ChannelEditorForm::ShownCodeList() const {
  const std::string chosen = signal.Text();
  for (int kind = kSignalDtmf; kind <= kSignalFiveTone; ++kind)
    if (chosen == kOptionalSignalTexts[static_cast<std::size_t>(kind)]) return kind;
  return kSignalNone;
}

// The decoding side is receive, or transmit when reverse is on. Item 0 of the full list is always
// offered, 1 needs a decode tone, 2 a signal, and 3 and 4 both; for example a receive CTCSS tone
// with signal None offers items 0 and 1. The previous text is selected again, and the stored value
// is kept only while that same text is still shown.
void ChannelEditorForm::RebuildSquelch() {
  const std::string remembered = squelch.Text();
  const bool kept = squelch.keepsStored;
  const int decodeType = reverse ? tx.type.position : rx.type.position;
  const bool toneSet = decodeType == kToneCtcss || decodeType == kToneDcs;
  const bool signalSet = signal.position > 0;
  squelch.items = {squelchFull_[0]};
  if (toneSet) squelch.items.push_back(squelchFull_[1]);
  if (signalSet) squelch.items.push_back(squelchFull_[2]);
  if (toneSet && signalSet) {
    squelch.items.push_back(squelchFull_[3]);
    squelch.items.push_back(squelchFull_[4]);
  }
  squelch.ShowText(remembered);
  squelch.keepsStored = kept && squelch.Text() == remembered;
}

// Only frequency keys are kept, and at most 9 characters, the width of the stored frequency field.
void ChannelEditorForm::SetRxText(std::string text) { rxText = FilterText(text, FrequencyKey, 9); }

// A Pick that returns false changed nothing, so no reset follows. Choosing a kind resets its code
// list to its first code, and the squelch list is rebuilt because a signal makes more modes
// available.
void ChannelEditorForm::ChooseSignal(int position) {
  if (!signal.Pick(position)) return;
  EditorList* codes = nullptr;
  switch (ShownCodeList()) {
    case kSignalDtmf: codes = &dtmfCode; break;
    case kSignalTwoTone: codes = &twoToneCode; break;
    case kSignalFiveTone: codes = &fiveToneCode; break;
    default: break;
  }
  // The first code, or none from an empty list (which stores 0).
  if (codes) codes->Choose(0);
  RebuildSquelch();
}

// A new tone type selects the first CTCSS tone or DCS code of the list it shows.
void ChannelEditorForm::ChooseToneType(ToneSide& side, int position) {
  if (!side.type.Pick(position)) return;
  if (side.ShowsCtcss()) side.ctcss.Choose(0);
  if (side.ShowsDcs()) side.dcs.Choose(0);
  RebuildSquelch();
}

// DTMF and 5-Tone PTT-ID exclude each other: turning one on sets the other to Off.
void ChannelEditorForm::ChooseDtmfPttId(int position) {
  if (!dtmfPttId.Pick(position)) return;
  if (dtmfPttId.position >= 1) fiveTonePttId.Choose(0);
}

// The same exclusion, seen from the 5-Tone side.
void ChannelEditorForm::ChooseFiveTonePttId(int position) {
  if (!fiveTonePttId.Pick(position)) return;
  if (fiveTonePttId.position >= 1) dtmfPttId.Choose(0);
}

// Reverse and talk-around exclude each other; reverse also moves the decoding side, hence the
// squelch rebuild.
void ChannelEditorForm::SetReverse(bool on) {
  reverse = on;
  if (on) talkAround = false;
  RebuildSquelch();
}

// Turning talk-around on clears reverse, so the squelch list is rebuilt for the receive side.
void ChannelEditorForm::SetTalkAround(bool on) {
  talkAround = on;
  if (on) reverse = false;
  RebuildSquelch();
}

// The edited flag makes WriteRecord replace the stored code; without it the stored bytes stay.
void ChannelEditorForm::SetPttIdCode(const std::string& text) {
  pttIdCode = FilterText(text, DigitKey, kPttIdCodeDigits);
  pttIdCodeEdited_ = true;
}

ChannelEditorForm::Outcome ChannelEditorForm::Accept(AppState& state, Prompt& prompt) {
  const std::string outOfBand = language_.Text(TextKey::FrequencyOutsideBand);
  const auto revalidate = [&state] {
    RevalidateChannelRefs(state.config.Options, state.config.Scan, state.config.Alert, state.channels);
  };
  if (rxText.empty()) {
    // The VFO row cannot be deleted; the form stays open with a message.
    if (row_ == kSlotVFO + 1) {
      prompt.Tell(kVfoNullText);
      return Outcome::KeptOpen;
    }
    DeleteChannel(state.channels, row_);
    // Other configuration refers to channels, so references are revalidated after every deletion
    // and every store.
    revalidate();
    return Outcome::Deleted;
  }
  // Only an empty receive field deletes; any other text that is not a
  // frequency is refused with the frequency warning.
  if (!IsNumeric(rxText)) {
    prompt.Tell(outOfBand, PromptIcon::Warning);
    return Outcome::KeptOpen;
  }
  // A frequency moved to the band's edge is named in the warning.
  const auto fieldWarning = [&](TextKey field) {
    // Chinese uses a full-width colon between the field name and the warning.
    return language_.Text(field) + (language_.Index() == LanguageIndex::Chinese ? "\uFF1A" : ": ") + outOfBand;
  };
  const BandCheck band{state.band.Limits, state.band.DataBandCode, outOfBand, fieldWarning(TextKey::RxFrequency),
                       fieldWarning(TextKey::TxFrequency)};
  // Each frequency fitted to the band is shown as fitted, and each one that
  // had to be moved there is named in a warning, in the order they are fitted.
  const auto fitted = [&prompt](FreqText checked) {
    if (!checked.problem.empty()) prompt.Tell(checked.problem, PromptIcon::Warning);
    return std::move(checked.text);
  };
  // The fitted receive text replaces the typed one, so the direction and offset below are computed
  // from what will be stored.
  rxText = fitted(CheckedRxText(rxText, band));

  // A cleared transmit field is simplex: no direction, no offset.
  int offsetDirection = 0;
  std::string storedOffset(kNoOffset);
  if (!txText.empty()) {
    txText = fitted(CheckedTxText(txText, band));
    const long long rx = TenHertz(rxText), tx = TenHertz(txText);
    // Receive 439.125 with transmit 434.125 gives direction 1 ("-") and offset text 5.00000; equal
    // frequencies give direction 0.
    offsetDirection = rx > tx ? 1 : rx < tx ? 2 : 0;
    const std::string normalized = fitted(NormalizeOffset(MhzText(std::llabs(tx - rx)), rxText, offsetDirection, band));
    // Receive and transmit in different bands can fit the transmit frequency
    // to the other side of the receive frequency: such an offset has no
    // record text, and the band check below refuses it.
    storedOffset = normalized.starts_with('-') ? std::string() : FreqTextToStored(normalized);
  }

  const int index = FindChannelIndex(state.channels, row_);
  if (index < 0 && state.channels.count >= kSlotCount) return Outcome::KeptOpen;  // cannot happen: Numbers are unique
  // An existing record is copied so that fields the editor does not write keep their values.
  ChannelRecord record = index >= 0 ? state.channels.records[static_cast<std::size_t>(index)] : BlankChannel(row_);
  WriteRecord(record, rxText, offsetDirection, storedOffset);
  if (index < 0) {
    // A new record is marked defined, and its PTT-ID code is always written, padded on the left
    // with zeros: "12" becomes "00012".
    record.InUse = ChannelUse::Defined;
    record.PttIdCode = FixedText<kPttIdCodeDigits>::From(
        std::string(kPttIdCodeDigits - std::min(pttIdCode.size(), kPttIdCodeDigits), '0') + pttIdCode);
  }
  // The frequencies as stored must lie in the band. The other fields come
  // from the lists, which keep a stored value they cannot show, so only the
  // frequencies are the editor's to refuse.
  for (const auto& problem : CheckChannel(record, state.band)) {
    // Only frequency problems stop the store; other problems the check reports are ignored here.
    if (problem.field == ChannelField::RxFrequency || problem.field == ChannelField::TxFrequency) {
      prompt.Tell(outOfBand, PromptIcon::Warning);
      return Outcome::KeptOpen;
    }
  }
  if (index >= 0) {
    state.channels.records[static_cast<std::size_t>(index)] = record;
  } else {
    // A new record goes at the end of the table; the count check above keeps this index inside it.
    state.channels.records[static_cast<std::size_t>(state.channels.count)] = record;
    ++state.channels.count;
  }
  revalidate();
  return Outcome::Stored;
}

// Each list writes its shown value, or through StoredOr and keepsStored the record's current value
// when it holds a stored value it cannot show.
void ChannelEditorForm::WriteRecord(ChannelRecord& r, const std::string& rxFreq, int offsetDirection,
                                    const std::string& offset) const {
  r.RxFreq = FixedText<9>::From(FreqTextToStored(rxFreq));
  r.TxOffset = FixedText<9>::From(offset);
  SetField(r.OffsetDirection, offsetDirection);
  std::string typedName;
  // An empty box becomes a space and only the first byte of a box is used, so boxes "A", "", "B"
  // give "A B".
  for (const auto& box : name) typedName += box.empty() ? ' ' : box.front();
  r.Name = FixedText<7>::From(typedName);

  SetField(r.StepIndex, step.StoredOr(FieldValue(r.StepIndex)));
  SetField(r.Bandwidth, bandwidth.StoredOr(FieldValue(r.Bandwidth)));
  SetField(r.TxPower, power.StoredOr(FieldValue(r.TxPower)));
  // The signal kind comes from the shown text, not the list position.
  SetField(r.OptionalSignal, signal.keepsStored ? FieldValue(r.OptionalSignal) : ShownCodeList());
  SetField(r.DtmfCode, dtmfCode.StoredOr(FieldValue(r.DtmfCode)));
  // A code chosen from an empty 2-Tone or 5-Tone code list stores 0.
  SetField(r.TwoToneCode, twoToneCode.keepsStored ? FieldValue(r.TwoToneCode) : TextToLongOr(twoToneCode.Text(), 0));
  SetField(r.FiveToneCode,
           fiveToneCode.keepsStored ? FieldValue(r.FiveToneCode) : TextToLongOr(fiveToneCode.Text(), 0));

  SetField(r.TxToneMode, tx.type.StoredOr(FieldValue(r.TxToneMode)));
  SetField(r.TxCtcssIndex, tx.ctcss.StoredOr(FieldValue(r.TxCtcssIndex)));
  SetField(r.TxDcsCode, tx.dcs.StoredOr(FieldValue(r.TxDcsCode)));
  SetField(r.TxDcsInverted, tx.inverted ? 1 : 0);
  SetField(r.RxToneMode, rx.type.StoredOr(FieldValue(r.RxToneMode)));
  SetField(r.RxCtcssIndex, rx.ctcss.StoredOr(FieldValue(r.RxCtcssIndex)));
  SetField(r.RxDcsCode, rx.dcs.StoredOr(FieldValue(r.RxDcsCode)));
  SetField(r.RxDcsInverted, rx.inverted ? 1 : 0);

  // The shown squelch list is a subset, so the mode is its index in the full list: with a signal
  // but no decode tone, shown position 1 is mode 2.
  const int squelchMode = ComboIndexOf(squelchFull_, squelch.Text(), 0);
  SetField(r.SquelchMode, squelch.keepsStored ? FieldValue(r.SquelchMode) : squelchMode);
  SetField(r.DtmfPttId, dtmfPttId.StoredOr(FieldValue(r.DtmfPttId)));
  SetField(r.FiveTonePttId, fiveTonePttId.StoredOr(FieldValue(r.FiveTonePttId)));
  SetField(r.Scrambler, scrambler.StoredOr(FieldValue(r.Scrambler)));
  SetField(r.BusyLock, busyLock.StoredOr(FieldValue(r.BusyLock)));

  r.TxInhibit = txInhibit;
  r.Reverse = reverse;
  r.TalkAround = talkAround;
  r.Compander = compander;
  r.ScanSkip = scanSkip;

  // A position of -1 (nothing selected) is written as position 0, which is stored as 0.
  SetField(r.ExtraDisplay,
           extraDisplay.keepsStored ? FieldValue(r.ExtraDisplay) : ExtraDisplayValue(std::max(extraDisplay.position, 0)));
  r.PttIdDecode = pttIdDecode;
  // An untouched PTT-ID code keeps its bytes; a typed one is padded on the
  // left with "0" to five digits.
  if (pttIdCodeEdited_) {
    r.PttIdCode = FixedText<kPttIdCodeDigits>::From(
        std::string(kPttIdCodeDigits - std::min(pttIdCode.size(), kPttIdCodeDigits), '0') + pttIdCode);
  }
}

}  // namespace tolvaro
