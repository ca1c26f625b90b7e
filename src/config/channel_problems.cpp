/*
 * Builds the problem list for channels: each defined channel, in grid order, is checked against
 * the band and the encoder, its optional signalling and PTT-IDs, its Reverse and TalkAround pair
 * and its squelch mode, after which the whole list is scanned for repeated names and tunings.
 * ChannelChecker holds the state, the scope and the output list, and it records the channel each
 * added problem belongs to. Tables tie the fields CheckChannel reports to record member names, and
 * tie each signalling kind and PTT-ID to its feature switch, its code member and its empty-code
 * test. Unreadable frequencies and the encoder's refusals are errors, repeats are notes, and
 * everything else is a warning; feature-switch warnings appear only when the scope says the
 * switches are known.
 */
#include "config/channel_problems.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "core/channel_check.h"
#include "core/channel_codec.h"
#include "core/text_helpers.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

using Problems = std::vector<Problem>;

// Ties a field CheckChannel reports to the member name the problem carries.
struct ChannelCheckRow {
  ChannelField field;
  std::string_view name;  // the record's member behind the field
};
// The record member of each field CheckChannel reports.
constexpr std::array<ChannelCheckRow, 8> kCheckedFields = {{
    {ChannelField::RxFrequency, "RxFreq"},
    {ChannelField::TxFrequency, "TxOffset"},
    {ChannelField::Name, "Name"},
    {ChannelField::Step, "StepIndex"},
    {ChannelField::Bandwidth, "Bandwidth"},
    {ChannelField::Power, "TxPower"},
    {ChannelField::TxTone, "TxToneMode"},
    {ChannelField::RxTone, "RxToneMode"},
}};

// A linear search over the eight rows; a field missing from the table gives an empty name.
std::string_view CheckedMember(ChannelField field) {
  for (const auto& row : kCheckedFields)
    if (row.field == field) return row.name;
  return {};
}

// The optional signalling kinds: which feature switch offers the kind, the
// member holding the code and how that code names its item.
struct SignallingRow {
  OptionalSignalling kind;
  // The FeatureFlags member that must be on for this kind to be offered.
  FeatureFlag FeatureFlags::*feature;
  // The channel member holding the code that refers to the signalling item.
  std::int16_t ChannelRecord::*code;
  std::string_view codeName;
  RefForm form;
  // The problem text used when the item the code refers to does not exist.
  ProblemText missing;
  std::string_view featureName;
};
constexpr std::array<SignallingRow, 3> kSignallingRows = {{
    {OptionalSignalling::Dtmf, &FeatureFlags::DtmfEnabled, &ChannelRecord::DtmfCode, "DtmfCode",
     RefForm::DtmfMemory, ProblemText::EmptyDtmfMemory, "DTMF"},
    {OptionalSignalling::TwoTone, &FeatureFlags::TwoToneEnabled, &ChannelRecord::TwoToneCode, "TwoToneCode",
     RefForm::TwoToneEntry, ProblemText::FreeTwoToneEntry, "2-Tone"},
    {OptionalSignalling::FiveTone, &FeatureFlags::FiveToneEnabled, &ChannelRecord::FiveToneCode, "FiveToneCode",
     RefForm::FiveToneEntry, ProblemText::FreeFiveToneEntry, "5-Tone"},
}};

// The two PTT-IDs: position 1 sends the begin code, 2 the end code, 3 both.
struct PttIdRow {
  std::int16_t ChannelRecord::*member;
  std::string_view name;
  FeatureFlag FeatureFlags::*feature;
  std::string_view featureName;
  // For DTMF the begin code counts as empty when its length is zero or less or its text is empty;
  // for 5-Tone, when its length is zero or its text is empty.
  bool (*beginEmpty)(const ConfigRecord&);
  bool (*endEmpty)(const ConfigRecord&);
};
constexpr std::array<PttIdRow, 2> kPttIdRows = {{
    {&ChannelRecord::DtmfPttId, "DtmfPttId", &FeatureFlags::DtmfEnabled, "DTMF",
     [](const ConfigRecord& c) { return c.Dtmf.BeginLen <= 0 || c.Dtmf.BeginCode.TextView().empty(); },
     [](const ConfigRecord& c) { return c.Dtmf.EndLen <= 0 || c.Dtmf.EndCode.TextView().empty(); }},
    {&ChannelRecord::FiveTonePttId, "FiveTonePttId", &FeatureFlags::FiveToneEnabled, "5-Tone",
     [](const ConfigRecord& c) { return c.FiveTone.BeginCode.Len == 0 || c.FiveTone.BeginCode.Code.TextView().empty(); },
     [](const ConfigRecord& c) { return c.FiveTone.EndCode.Len == 0 || c.FiveTone.EndCode.Code.TextView().empty(); }},
}};

// The squelch modes the channel editor offers, by whether a decode tone and
// an optional signalling are set (bit n = SquelchType n).
constexpr int kCarrier = 1 << 0, kTone = 1 << 1, kSignalling = 1 << 2, kBoth = 1 << 3, kEither = 1 << 4;
// Indexed as [decode tone][signalling], each entry is a bit set over SquelchType values 0 to 4;
// for example, a decode tone without signalling offers carrier and tone, 0b00011.
constexpr std::array<std::array<int, 2>, 2> kOfferedSquelch = {{
    {kCarrier, kCarrier | kSignalling},                                 // no decode tone
    {kCarrier | kTone, kCarrier | kTone | kSignalling | kBoth | kEither},  // a decode tone
}};

bool SquelchOffered(const ChannelRecord& r) {
  // With Reverse the channel decodes on its transmit tone.
  const ToneMode decode = r.Reverse.On() ? r.TxToneMode : r.RxToneMode;
  const bool tone = decode == ToneMode::Ctcss || decode == ToneMode::Dcs;
  // Only stored values 1 to 3 count as signalling; any other value counts as none.
  const int signal = StoredValue(r.OptionalSignal);
  const bool signalling = signal >= 1 && signal <= 3;
  const int mode = StoredValue(r.SquelchMode);
  // A mode outside 0 to 4 is never offered. For example, a DCS decode tone with signal 2 and mode
  // 3 looks up [1][1], which holds kBoth (bit 3), so the mode is offered; without a decode tone,
  // [0][1] lacks bit 3, so the same mode gives a warning.
  return mode >= 0 && mode < 5 && (kOfferedSquelch[tone][signalling] & (1 << mode)) != 0;
}

// Gives a stored number as decimal text for a problem's values.
std::string Stored(int value) { return std::to_string(value); }

class ChannelChecker {
 public:
  ChannelChecker(const AppState& state, CheckScope scope, Problems& problems)
      : state_(state), scope_(scope), problems_(problems) {}

  // The item is set first, so every problem added for this channel carries its number; the calls
  // below fix the order in which its problems appear.
  void Check(const ChannelRecord& r) {
    item_ = ItemRef{ItemKind::Channel, r.Number};
    AgainstBandAndEncoder(r);
    Signalling(r);
    PttIds(r);
    if (r.Reverse.On() && r.TalkAround.On()) Add(ProblemLevel::Warning, "Reverse", ProblemText::ReverseAndTalkAround);
    if (!SquelchOffered(r))
      Add(ProblemLevel::Warning, "SquelchMode", ProblemText::SquelchNotOffered, {Stored(StoredValue(r.SquelchMode))});
  }

 private:
  void Add(ProblemLevel level, std::string_view field, ProblemText text, std::vector<std::string> values = {}) {
    problems_.push_back({level, ProblemArea::Channels, item_, field, text, std::move(values)});
  }

  // The encoder's refusal comes first: it stops the whole write. The band
  // check may name the same field more precisely (a frequency that is not
  // digits); a field the encoder refuses is not also a warning.
  void AgainstBandAndEncoder(const ChannelRecord& r) {
    const std::string_view unfit = FirstUnfitField(r);
    // Starts true when nothing is unfit, so the closing error is added only for a real unfit field
    // that was not already reported as NotAFrequency.
    bool unfitTold = unfit.empty();
    const BandLimits& limits = state_.band.Limits;
    for (const ChannelProblem& p : CheckChannel(r, state_.band)) {
      const std::string_view field = MemberOf(r, p.field);
      if (p.fault == ChannelFault::NotAFrequency) {
        Add(ProblemLevel::Error, field, ProblemText::NotAFrequency,
            {RecordBytesAsUtf8(TrimAtNul(p.field == ChannelField::RxFrequency ? r.RxFreq.View() : r.TxOffset.View()))});
        unfitTold = unfitTold || field == unfit;
        continue;
      }
      // Any other fault on the unfit field is dropped, because the closing error covers it.
      if (field == unfit) continue;
      switch (p.fault) {
        case ChannelFault::OutsideBand: {
          const bool rx = p.field == ChannelField::RxFrequency;
          // When no unit value can be computed, 0 is shown.
          const auto units = rx ? RxUnits(r) : TxUnits(r);
          Add(ProblemLevel::Warning, field, ProblemText::OutsideBand,
              {UnitsText(units.value_or(0)), UnitsText(LimitUnits(rx ? limits.RxLow : limits.TxLow)),
               UnitsText(LimitUnits(rx ? limits.RxHigh : limits.TxHigh))});
          break;
        }
        case ChannelFault::NotShowable: Add(ProblemLevel::Warning, field, ProblemText::NameNotShowable); break;
        case ChannelFault::NotOffered:
          Add(ProblemLevel::Warning, field,
              p.field == ChannelField::Step ? ProblemText::StepNotOffered : ProblemText::NotOffered,
              {StoredText(r, field)});
          break;
        // Already handled above; listed so the switch covers every fault.
        case ChannelFault::NotAFrequency: break;
      }
    }
    if (!unfitTold) Add(ProblemLevel::Error, unfit, ProblemText::ValueDoesNotFit, {StoredText(r, unfit)});
  }

  // The member behind a field CheckChannel reports; a tone is its code of
  // the chosen kind.
  static std::string_view MemberOf(const ChannelRecord& r, ChannelField field) {
    // Picks the member by tone kind; for example, a DCS transmit tone gives "TxDcsCode", and no
    // tone gives "TxToneMode".
    const auto tone = [](ToneMode mode, std::string_view ctcss, std::string_view dcs, std::string_view none) {
      return mode == ToneMode::Ctcss ? ctcss : mode == ToneMode::Dcs ? dcs : none;
    };
    switch (field) {
      case ChannelField::TxTone: return tone(r.TxToneMode, "TxCtcssIndex", "TxDcsCode", "TxToneMode");
      case ChannelField::RxTone: return tone(r.RxToneMode, "RxCtcssIndex", "RxDcsCode", "RxToneMode");
      default: return CheckedMember(field);
    }
  }

  // The stored value of a member, by its name: the numbers through the
  // record's field table, the texts as they are.
  static std::string StoredText(const ChannelRecord& r, std::string_view member) {
    // Numeric members are found through kChannelNumberFields first; the few texts are matched by
    // name, and any other name gives the RxFreq text.
    for (const ChannelFieldRow& row : kChannelNumberFields)
      if (row.name == member) return std::to_string(row.value.get(r));
    if (member == "Number") return std::to_string(r.Number);
    if (member == "Name") return RecordBytesAsUtf8(TrimAtNul(r.Name.View()));
    if (member == "PttIdCode") return RecordBytesAsUtf8(TrimAtNul(r.PttIdCode.View()));
    if (member == "TxOffset") return RecordBytesAsUtf8(TrimAtNul(r.TxOffset.View()));
    return RecordBytesAsUtf8(TrimAtNul(r.RxFreq.View()));
  }

  void Signalling(const ChannelRecord& r) {
    for (const SignallingRow& row : kSignallingRows) {
      // Only the row matching the channel's chosen kind applies, so at most one kind is checked
      // per channel.
      if (r.OptionalSignal != row.kind) continue;
      if (FeatureOff(row.feature))
        Add(ProblemLevel::Warning, "OptionalSignal", ProblemText::FeatureOff, {std::string(row.featureName)});
      // When the code refers to no item, no missing-item warning follows.
      const auto target = ReferencedItem(row.form, r.*row.code);
      if (target && !ItemExists(state_, *target))
        Add(ProblemLevel::Warning, row.codeName, row.missing, {ItemLabel(*target)});
    }
  }

  void PttIds(const ChannelRecord& r) {
    const ConfigRecord& c = state_.config;
    for (const PttIdRow& row : kPttIdRows) {
      // Bit 0 asks for the begin code and bit 1 for the end code; for example, position 2 with an
      // empty end code warns, while position 0 means no PTT-ID and is skipped.
      const int position = r.*row.member;
      if (position == 0) continue;
      if (FeatureOff(row.feature))
        Add(ProblemLevel::Warning, row.name, ProblemText::FeatureOff, {std::string(row.featureName)});
      if (((position & 1) != 0 && row.beginEmpty(c)) || ((position & 2) != 0 && row.endEmpty(c)))
        Add(ProblemLevel::Warning, row.name, ProblemText::PttIdCodeEmpty, {std::string(row.featureName)});
    }
    // When both PTT-IDs are set, one extra warning is added, and it is attached to DtmfPttId.
    if (r.DtmfPttId != 0 && r.FiveTonePttId != 0) Add(ProblemLevel::Warning, "DtmfPttId", ProblemText::BothPttIds);
  }

  // When the scope does not know the switches, no switch counts as off.
  bool FeatureOff(FeatureFlag FeatureFlags::*feature) const {
    return scope_.featureSwitchesKnown && !(state_.features.*feature).On();
  }

  const AppState& state_;
  CheckScope scope_;
  Problems& problems_;
  ItemRef item_;
};

// Notes for channels that repeat an earlier one: the same name, or the same
// receive frequency with the same tones. The VFO is a scratch channel and
// takes no part.
void Duplicates(const std::vector<ChannelRecord>& channels, Problems& problems) {
  // Keeps the first channel number for each name; each later channel with the same name gets a
  // note that points at it.
  std::map<std::string, int> names;
  using Tuning = std::tuple<std::string, int, int, int, int>;
  std::map<Tuning, int> tunings;
  // Inverted DCS codes are offset by 1000, so DCS 23 inverted keys as 1023 and differs from plain
  // 23; modes with no tone key as 0.
  const auto tone = [](ToneMode mode, int ctcss, int dcs, bool inverted) {
    return mode == ToneMode::Ctcss ? ctcss : mode == ToneMode::Dcs ? dcs + (inverted ? 1000 : 0) : 0;
  };
  for (const ChannelRecord& r : channels) {
    // The VFO's Number is its slot plus one; undefined channels are skipped as well.
    if (r.Number == kSlotVFO + 1 || r.InUse != ChannelUse::Defined) continue;
    const ItemRef item{ItemKind::Channel, r.Number};
    const std::string name = TrimAtNul(r.Name.View());
    // A blank name never counts as a duplicate.
    if (!name.empty()) {
      const auto [it, fresh] = names.emplace(name, r.Number);
      if (!fresh)
        problems.push_back({ProblemLevel::Note, ProblemArea::Channels, item, "Name", ProblemText::DuplicateName,
                            {ItemLabel({ItemKind::Channel, it->second})}});
    }
    // The key is the trimmed receive frequency text together with each side's tone mode and code;
    // the transmit frequency plays no part.
    const Tuning tuning{TrimAtNul(r.RxFreq.View()),
                        StoredValue(r.RxToneMode),
                        tone(r.RxToneMode, r.RxCtcssIndex, r.RxDcsCode, r.RxDcsInverted.On()),
                        StoredValue(r.TxToneMode),
                        tone(r.TxToneMode, r.TxCtcssIndex, r.TxDcsCode, r.TxDcsInverted.On())};
    // The first channel with a tuning keeps it, and each later one is noted against that channel.
    const auto [it, fresh] = tunings.emplace(tuning, r.Number);
    if (!fresh)
      problems.push_back({ProblemLevel::Note, ProblemArea::Channels, item, "RxFreq", ProblemText::DuplicateChannel,
                          {ItemLabel({ItemKind::Channel, it->second})}});
  }
}

}  // namespace

// Prints the units with five decimal places; for example, 14512500 gives "145.12500".
std::string UnitsText(long long units) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%05lld", units / 100000, (units < 0 ? -units : units) % 100000);
  return text;
}

void CheckChannels(const AppState& state, CheckScope scope, std::vector<Problem>& problems) {
  // Sorting into grid order first makes the problems follow the grid, so a duplicate note points
  // at the earlier channel in that order.
  const std::vector<ChannelRecord> channels = ChannelsInGridOrder(state.channels);
  ChannelChecker checker(state, scope, problems);
  for (const ChannelRecord& r : channels)
    if (r.InUse == ChannelUse::Defined) checker.Check(r);
  Duplicates(channels, problems);
}

}  // namespace tolvaro
