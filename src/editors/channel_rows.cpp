/*
 * Turns one table row's values into a channel record and, when nothing refuses them, stores it.
 * PrepareChannelValues starts from the channel's record, or from a blank one for a new or replaced
 * channel. It fits the frequencies into the band and onto its raster and derives the offset and
 * its direction from the two frequencies. It then applies the other values, runs CheckChannel and
 * keeps only the problems in fields the values changed. Refusals and notices collect in the
 * PreparedChannel, and notices are dropped once anything is refused. StorePreparedChannel then
 * writes, appends or deletes the record and revalidates channel references; StoreChannelValues
 * runs both in that order.
 */
#include "editors/channel_rows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/channel_check.h"
#include "core/channels.h"
#include "core/frequency.h"
#include "core/options.h"
#include "core/text_helpers.h"
#include "core/value_tables.h"
#include "editors/channel_row_texts.h"
#include "text/record_text.h"
#include "text/shown_value.h"

namespace tolvaro {
namespace {

// Nine zero-padded digits of 10 Hz units, the form this file writes into RxFreq and TxOffset:
// 145.5 MHz is 14550000 units and becomes "014550000".
std::string UnitsDigits(long long units) {
  char text[24];
  std::snprintf(text, sizeof text, "%09lld", units);
  return text;
}

// Two tone settings match only when mode, CTCSS index, DCS code and inversion all match, so a
// changed index under the same mode still counts as a change.
bool SameTone(ToneMode mode, int ctcss, int dcs, std::int16_t inverted, ToneMode mode2, int ctcss2, int dcs2,
              std::int16_t inverted2) {
  return mode == mode2 && ctcss == ctcss2 && dcs == dcs2 && inverted == inverted2;
}

// Whether the field of a problem holds another value than before: a value
// the row did not change is not the row's fault (a channel read from a radio
// may hold what a user could not type), so it never refuses the row.
bool FieldChanged(ChannelField field, const ChannelRecord& before, const ChannelRecord& after) {
  switch (field) {
    case ChannelField::RxFrequency: return before.RxFreq != after.RxFreq;
    case ChannelField::TxFrequency:
      // The transmit frequency follows from the receive frequency, the offset and its direction,
      // so a change in any of the three changes it.
      return before.RxFreq != after.RxFreq || before.TxOffset != after.TxOffset ||
             before.OffsetDirection != after.OffsetDirection;
    case ChannelField::Name: return before.Name != after.Name;
    case ChannelField::Step: return before.StepIndex != after.StepIndex;
    case ChannelField::Bandwidth: return before.Bandwidth != after.Bandwidth;
    case ChannelField::Power: return before.TxPower != after.TxPower;
    case ChannelField::TxTone:
      return !SameTone(before.TxToneMode, before.TxCtcssIndex, before.TxDcsCode, before.TxDcsInverted.Stored(),
                       after.TxToneMode, after.TxCtcssIndex, after.TxDcsCode, after.TxDcsInverted.Stored());
    case ChannelField::RxTone:
      return !SameTone(before.RxToneMode, before.RxCtcssIndex, before.RxDcsCode, before.RxDcsInverted.Stored(),
                       after.RxToneMode, after.RxCtcssIndex, after.RxDcsCode, after.RxDcsInverted.Stored());
  }
  // A field this switch does not name counts as changed, so its problem always refuses the row.
  return true;
}

// Only the index or code that belongs to the new type is written; switching to none or CTCSS
// leaves the old DCS code and inversion in the record.
void SetTone(ChannelRecord& r, bool transmit, const ToneValue& tone) {
  (transmit ? r.TxToneMode : r.RxToneMode) = FromStoredValue<ToneMode>(static_cast<std::int16_t>(tone.type));
  if (tone.type == kToneCtcss) (transmit ? r.TxCtcssIndex : r.RxCtcssIndex) = static_cast<std::int16_t>(tone.ctcss);
  if (tone.type == kToneDcs) {
    (transmit ? r.TxDcsCode : r.RxDcsCode) = static_cast<std::int16_t>(tone.dcs);
    (transmit ? r.TxDcsInverted : r.RxDcsInverted) = tone.inverted;
  }
}

// The squelch modes that need a decode tone or signalling fall back to the
// carrier when the channel no longer has them, as the editor's list does.
void FitSquelch(ChannelRecord& r) {
  // A reversed channel decodes with its transmit tone, otherwise with its receive tone.
  const ToneMode decode = r.Reverse ? r.TxToneMode : r.RxToneMode;
  const bool toneSet = decode == ToneMode::Ctcss || decode == ToneMode::Dcs;
  const bool signalSet = r.OptionalSignal != OptionalSignalling::None;
  const int mode = StoredValue(r.SquelchMode);
  // Mode 0 always stays; 1 needs a tone, 2 needs signalling, and 3 and 4 need both; values outside
  // 0..4 are left alone. For example, mode 3 with a CTCSS tone but no signalling becomes Carrier.
  const bool allowed = mode == 0 || (mode == 1 && toneSet) || (mode == 2 && signalSet) ||
                       ((mode == 3 || mode == 4) && toneSet && signalSet) || mode < 0 || mode > 4;
  if (!allowed) r.SquelchMode = SquelchType::Carrier;
}

// The reason the configuration cannot take this signalling, or nothing.
std::optional<std::string> SetSignal(ChannelRecord& r, const AppState& state, const SignalValue& signal,
                                     LanguageIndex language) {
  if (signal.kind == kSignalNone) {
    r.OptionalSignal = OptionalSignalling::None;
    return std::nullopt;
  }
  // A kind outside the DTMF to 5-Tone range is refused before it can index kOptionalSignalTexts.
  if (signal.kind < kSignalDtmf || signal.kind > kSignalFiveTone) return RowTextOf(RowText::NoSuchChannel, language);
  const std::string kindText(kOptionalSignalTexts[static_cast<std::size_t>(signal.kind)]);
  const auto& f = state.features;
  // The kind's feature must be switched on in the configuration; this check comes before any check
  // of the code.
  const bool enabled = signal.kind == kSignalDtmf      ? f.DtmfEnabled.On()
                       : signal.kind == kSignalTwoTone ? f.TwoToneEnabled.On()
                                                       : f.FiveToneEnabled.On();
  if (!enabled) return RowTextOf(RowText::SignalNotEnabled, language, {kindText});
  const auto& twoTone = state.config.TwoTone.Entry;
  const auto& fiveTone = state.config.FiveTone.Entry;
  const auto code = static_cast<std::size_t>(signal.code);
  // The code must not be negative, which is tested before the cast to size_t could wrap. DTMF
  // codes 0..15 are accepted; a 2-Tone entry must exist and not be Free, and a 5-Tone entry must
  // exist with Free stored as 0.
  const bool inUse = signal.code >= 0 && (signal.kind == kSignalDtmf      ? signal.code < 16
                                          : signal.kind == kSignalTwoTone ? code < twoTone.size() && !twoTone[code].Free
                                                                          : code < fiveTone.size() && fiveTone[code].Free.Stored() == 0);
  if (!inUse) {
    // DTMF groups are shown one-based with an M, so code 0 reads "M1"; 2-Tone and 5-Tone codes are
    // shown as stored.
    const std::string codeText =
        signal.kind == kSignalDtmf ? "M" + std::to_string(signal.code + 1) : std::to_string(signal.code);
    return RowTextOf(RowText::SignalEntryUnused, language, {kindText, codeText});
  }
  // The signalling kind and its code are written only after every check passes; the codes of the
  // other kinds keep their values.
  r.OptionalSignal = FromStoredValue<OptionalSignalling>(static_cast<std::int16_t>(signal.kind));
  const auto stored = static_cast<std::int16_t>(signal.code);
  if (signal.kind == kSignalDtmf) r.DtmfCode = stored;
  else if (signal.kind == kSignalTwoTone) r.TwoToneCode = stored;
  else r.FiveToneCode = stored;
  return std::nullopt;
}

// Turns one CheckChannel problem into its refusal text: an OutsideBand fault shows the frequency
// in MHz with the band's range, and any other frequency fault quotes the record's stored digits.
std::string ProblemText(const ChannelProblem& problem, const ChannelRecord& r, const BandState& band,
                        LanguageIndex language) {
  const auto& limits = band.Limits;
  // RxUnits and TxUnits count 10 Hz units, so dividing by 1e5 gives MHz: 14550000 shows as
  // "145.5". A missing value shows as 0.
  const auto units = [](std::optional<long long> u) { return MhzValueText(u ? static_cast<double>(*u) / 1e5 : 0); };
  switch (problem.field) {
    case ChannelField::RxFrequency:
      if (problem.fault == ChannelFault::OutsideBand)
        return RowTextOf(RowText::RxOutsideBand, language,
                         {units(RxUnits(r)), BandRangeText(limits.RxLow, limits.RxHigh)});
      return RowTextOf(RowText::RxNotFrequency, language, {QuotedValue(r.RxFreq.Text())});
    case ChannelField::TxFrequency:
      if (problem.fault == ChannelFault::OutsideBand)
        return RowTextOf(RowText::TxOutsideBand, language,
                         {units(TxUnits(r)), BandRangeText(limits.TxLow, limits.TxHigh)});
      // The transmit text quotes the stored offset digits, not a transmit frequency.
      return RowTextOf(RowText::TxNotFrequency, language, {QuotedValue(r.TxOffset.Text())});
    case ChannelField::Name:
      // The name is cut at its first NUL and its record bytes are converted to UTF-8 before
      // quoting.
      return RowTextOf(RowText::NameNotShowable, language, {QuotedValue(RecordBytesAsUtf8(TrimAtNul(r.Name.View())))});
    case ChannelField::Step: return RowTextOf(RowText::StepNotOffered, language);
    case ChannelField::Bandwidth: return RowTextOf(RowText::BandwidthNotOffered, language);
    case ChannelField::Power: return RowTextOf(RowText::PowerNotOffered, language);
    case ChannelField::TxTone: return RowTextOf(RowText::TxToneNotOffered, language);
    case ChannelField::RxTone: return RowTextOf(RowText::RxToneNotOffered, language);
  }
  return {};
}

}  // namespace

// The squelch mode and the signalling come from BlankChannel. FitSquelch then drops the mode to
// carrier when the copied tones or the blank signalling cannot carry it.
ChannelRecord NewChannelWithListedFields(const ChannelRecord& held) {
  ChannelRecord r = BlankChannel(held.Number);
  r.InUse = held.InUse;
  r.RxFreq = held.RxFreq;
  r.TxOffset = held.TxOffset;
  r.OffsetDirection = held.OffsetDirection;
  r.Name = held.Name;
  r.StepIndex = held.StepIndex;
  r.Bandwidth = held.Bandwidth;
  r.TxPower = held.TxPower;
  r.TxToneMode = held.TxToneMode;
  r.TxCtcssIndex = held.TxCtcssIndex;
  r.TxDcsCode = held.TxDcsCode;
  r.TxDcsInverted = held.TxDcsInverted;
  r.RxToneMode = held.RxToneMode;
  r.RxCtcssIndex = held.RxCtcssIndex;
  r.RxDcsCode = held.RxDcsCode;
  r.RxDcsInverted = held.RxDcsInverted;
  r.TxDcsHighBit = held.TxDcsHighBit;
  r.RxDcsHighBit = held.RxDcsHighBit;
  r.TxInhibit = held.TxInhibit;
  r.ScanSkip = held.ScanSkip;
  FitSquelch(r);
  return r;
}

// Prints five decimals, then cuts trailing zeros and a bare point: 145.5 prints as "145.50000" and
// becomes "145.5", and 136.0 becomes "136".
std::string MhzValueText(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.5f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string BandRangeText(double low, double high) { return MhzValueText(low) + "-" + MhzValueText(high) + " MHz"; }

PreparedChannel PrepareChannelValues(const AppState& state, LanguageIndex language, int number,
                                     const ChannelValues& v) {
  PreparedChannel out;
  out.number = number;
  // A refusal is collected and preparing goes on, so one row can report several reasons.
  const auto refuse = [&out, language](RowText id, std::initializer_list<std::string_view> values = {}) {
    out.refusals.push_back(RowTextOf(id, language, values));
  };
  // A number outside 1..kSlotCount returns at once, with no record.
  if (number < 1 || number > kSlotCount) {
    refuse(RowText::NoSuchChannel);
    return out;
  }
  const int index = FindChannelIndex(state.channels, number);
  const bool exists = index >= 0;
  // A channel that does not exist can only be made by a row that gives a receive frequency.
  if (!exists && !v.rx) {
    refuse(RowText::NoChannelToChange);
    return out;
  }
  // Deleting returns before any other value is read, so the row's other fields never refuse a
  // delete.
  if (v.rx && v.rx->empty()) {  // an empty receive frequency deletes
    out.deletes = true;
    return out;
  }

  const ChannelRecord before = exists ? state.channels.records[static_cast<std::size_t>(index)] : BlankChannel(number);
  // A new channel in place of the old one keeps none of its settings; the
  // old one still decides which problems are the values' fault.
  const bool fresh = v.newChannel && v.rx;
  // With fresh set, r starts blank, but `before` stays the old record, so FieldChanged still
  // compares against what the channel held.
  ChannelRecord r = fresh ? BlankChannel(number) : before;
  r.InUse = ChannelUse::Defined;
  const auto& limits = state.band.Limits;
  const int bandCode = state.band.DataBandCode;

  // A frequency in band, fitted to the band's raster (with a notice when
  // that moved it), in 10 Hz units; -1 when it is refused.
  const auto fit = [&](const std::string& text, bool receive) -> long long {
    if (!IsNumeric(text)) {
      refuse(receive ? RowText::RxNotFrequency : RowText::TxNotFrequency, {QuotedValue(text)});
      return -1;
    }
    const double mhz = NumericValue(text);
    const double low = receive ? limits.RxLow : limits.TxLow, high = receive ? limits.RxHigh : limits.TxHigh;
    if (!(mhz >= low && mhz <= high)) {
      refuse(receive ? RowText::RxOutsideBand : RowText::TxOutsideBand,
             {MhzValueText(mhz), BandRangeText(low, high)});
      return -1;
    }
    const double fitted = receive ? SnapRxFreq(mhz, limits, bandCode) : SnapTxFreq(mhz, limits, bandCode);
    const long long units = std::llround(fitted * 1e5);
    if (units != std::llround(mhz * 1e5))
      out.notices.push_back(RowTextOf(receive ? RowText::RxMoved : RowText::TxMoved, language,
                                      {MhzValueText(mhz), FormatMhz(fitted)}));
    return units;
  };

  // 10 Hz units; -1 for none.
  long long rx = exists ? RxUnits(before).value_or(-1) : -1;
  bool frequenciesRead = true;
  if (v.rx) {
    rx = fit(*v.rx, true);
    frequenciesRead = rx >= 0;
  }
  // What the transmit side becomes: the record's offset is kept unless
  // `txChanges`; then -1 is simplex.
  bool txChanges = false;
  long long tx = -1;
  if (v.tx) {
    txChanges = true;
    if (!v.tx->empty()) {
      tx = fit(*v.tx, false);
      if (tx < 0) frequenciesRead = false;
    }
  } else if (v.rx && (!exists || fresh)) {
    txChanges = true;
  } else if (v.rx && rx >= 0 &&
             (before.OffsetDirection == OffsetSign::Minus || before.OffsetDirection == OffsetSign::Plus)) {
    // Only the receive frequency changes: the transmit side keeps its offset.
    const long long oldRx = RxUnits(before).value_or(-1), oldTx = TxUnits(before).value_or(-1);
    if (oldRx >= 0 && oldTx >= 0) {
      txChanges = true;
      // Example: with an old rx of 14550000 and an old tx of 14490000, a new rx of 14600000 gives
      // 14540000. That value goes through fit again, so the band limits and the raster apply to it
      // too.
      tx = fit(FormatMhz(static_cast<double>(rx + (oldTx - oldRx)) / 1e5), false);
      if (tx < 0) frequenciesRead = false;
    }
  }
  // The record's frequencies change only when every frequency given was read; otherwise the
  // refusals already stop the store.
  if (frequenciesRead && rx >= 0) {
    r.RxFreq = FixedText<9>::From(UnitsDigits(rx));
    if (txChanges && tx < 0) {
      r.OffsetDirection = OffsetSign::Off;
      r.TxOffset = FixedText<9>::From(kNoOffset);
    } else if (txChanges) {
      // Example: an rx of 14550000 and a tx of 14490000 give Minus with "000060000"; equal
      // frequencies give Off with zero digits.
      r.OffsetDirection = rx > tx ? OffsetSign::Minus : rx < tx ? OffsetSign::Plus : OffsetSign::Off;
      r.TxOffset = FixedText<9>::From(UnitsDigits(std::llabs(tx - rx)));
    }
  }

  if (v.name) {
    // More than 7 bytes is refused. A shorter name is padded with spaces to the 7 bytes the record
    // holds, so "CALL" becomes "CALL   ".
    if (v.name->size() > 7) refuse(RowText::NameTooLong, {QuotedValue(RecordBytesAsUtf8(*v.name))});
    else r.Name = FixedText<7>::From(*v.name + std::string(7 - v.name->size(), ' '));
  }
  // Step, bandwidth and power are stored as given, with no range check here.
  if (v.step) r.StepIndex = static_cast<std::int16_t>(*v.step);
  if (v.bandwidth) r.Bandwidth = FromStoredValue<ChannelBandwidth>(static_cast<std::int16_t>(*v.bandwidth));
  if (v.power) r.TxPower = FromStoredValue<TxPowerLevel>(static_cast<std::int16_t>(*v.power));
  if (v.txTone) SetTone(r, true, *v.txTone);
  if (v.rxTone) SetTone(r, false, *v.rxTone);
  if (v.signal) {
    if (const auto why = SetSignal(r, state, *v.signal, language)) out.refusals.push_back(*why);
  }
  // FitSquelch runs only when tones, signalling or a fresh start could have removed what the
  // squelch mode needs; an untouched channel keeps its mode.
  if (v.txTone || v.rxTone || v.signal || fresh) FitSquelch(r);
  if (v.txInhibit) r.TxInhibit = *v.txInhibit;
  if (v.scanSkip) r.ScanSkip = *v.scanSkip;

  for (const auto& problem : CheckChannel(r, state.band)) {
    // For an existing channel, a problem in a field still equal to the old record is skipped; a
    // new channel reports every problem.
    if (exists && !FieldChanged(problem.field, before, r)) continue;
    // A frequency that could not be read was refused above already.
    const bool frequency = problem.field == ChannelField::RxFrequency || problem.field == ChannelField::TxFrequency;
    if (frequency && !frequenciesRead) continue;
    out.refusals.push_back(ProblemText(problem, r, state.band, language));
  }
  // A new channel needs a free slot, so it is refused when all kSlotCount slots are used.
  if (!exists && state.channels.count >= kSlotCount) refuse(RowText::NoSuchChannel);
  // Nothing is stored once a refusal exists, so no notice is kept.
  if (!out.refusals.empty()) out.notices.clear();
  // The record is set even when the values are refused, so a caller can see what they would make.
  out.record = r;
  return out;
}

// Does nothing for a refused channel or for deleting a channel that is not there. A new channel
// goes after the last used record and is skipped if the list filled after preparing. Any change
// then runs RevalidateChannelRefs over the options, scan and alert settings.
void StorePreparedChannel(AppState& state, const PreparedChannel& prepared) {
  if (!prepared.Stored()) return;
  const int index = FindChannelIndex(state.channels, prepared.number);
  if (prepared.deletes) {
    if (index < 0) return;
    DeleteChannel(state.channels, prepared.number);
  } else if (index >= 0) {
    state.channels.records[static_cast<std::size_t>(index)] = prepared.record;
  } else {
    if (state.channels.count >= kSlotCount) return;
    state.channels.records[static_cast<std::size_t>(state.channels.count)] = prepared.record;
    ++state.channels.count;
  }
  RevalidateChannelRefs(state.config.Options, state.config.Scan, state.config.Alert, state.channels);
}

StoreOutcome StoreChannelValues(AppState& state, LanguageIndex language, int number, const ChannelValues& values) {
  PreparedChannel prepared = PrepareChannelValues(state, language, number, values);
  StorePreparedChannel(state, prepared);
  // Only the StoreOutcome part moves out: refusals and notices are kept, while number, deletes and
  // record are dropped.
  return std::move(static_cast<StoreOutcome&>(prepared));
}

}  // namespace tolvaro
