/*
 * Builds the configuration check's problem list by running one pass per section over the AppState,
 * each pass appending Problem records to one shared vector, and ends by sorting that vector by
 * section and item. Every pass only reads the state; the pass that runs the encoders works on a
 * copy. One table of reference rows drives both the reference warnings and SettingReferences, so
 * the two agree on which settings name an item. The encoder pass has to run after all the others,
 * because it reports a refusal only for a section where no other pass has already found an error.
 */
#include "config/configuration_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "config/channel_problems.h"
#include "config/regions.h"
#include "core/alert_settings.h"
#include "core/channel_codec.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "core/text_helpers.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

using Problems = std::vector<Problem>;

// True for empty text as well, so a caller that must reject an empty value tests for it first, as
// the password check does.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Also true for empty text: a 5-Tone code with a length of 0 or below is checked over no symbols
// and is never reported as a bad symbol.
bool AllHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return HexDigitValue(c).has_value(); });
}

// ---- References of the settings --------------------------------------------

// A setting that names an item, and when the radio uses it. A setting kept
// while it is not used is noted only where `noteWhenInactive` says so (the
// editors keep these values while their switch is off).
struct ReferenceRow {
  ProblemArea area;
  std::string_view field;
  // Reads the raw stored number out of the record.
  int (*stored)(const ConfigRecord&);
  // Says how that number is to be read; no form means the setting names no item in the current
  // state, as with an alarm ID whose type is neither DTMF nor 5-Tone.
  std::optional<RefForm> (*form)(const ConfigRecord&);
  // Whether the radio uses the setting now; an inactive setting is never checked for a missing
  // item.
  bool (*active)(const ConfigRecord&);
  bool noteWhenInactive;
};

// The form shared by the priority and alarm channels: a channel number in which 0 means none.
constexpr std::optional<RefForm> kChannelNumber(const ConfigRecord&) { return RefForm::ChannelNumber; }

// True only while scanning is on and the priority mode names this channel or Both; with Both, each
// priority channel counts as watched.
bool ScanWatches(const ConfigRecord& c, PriorityScan one) {
  return c.Scan->ScanMode == ScanModeSetting::On && (c.Scan->PriorityMode == one || c.Scan->PriorityMode == PriorityScan::Both);
}

// Any nonzero alarm mode counts as on.
bool AlarmOn(const ConfigRecord& c) { return c.Alert->AlarmMode != 0; }

// The power-on channel is stored as a slot (0 for channel number 1) and is always in use. Both
// priority channels get a note when they are kept while unwatched. The alarm ID's kind of item
// follows the ID type, and the alarm channel counts only in Selected mode.
const std::array<ReferenceRow, 5> kReferenceRows = {{
    {ProblemArea::Options, option_field::kPowerOnChannel.name, [](const ConfigRecord& c) { return int{c.Options->OptionChannel}; },
     [](const ConfigRecord&) -> std::optional<RefForm> { return RefForm::ChannelSlot; },
     [](const ConfigRecord&) { return true; }, false},
    {ProblemArea::Scan, scan_field::kPriorityChannel1.name, [](const ConfigRecord& c) { return int{c.Scan->PriorityChannel1}; },
     kChannelNumber, [](const ConfigRecord& c) { return ScanWatches(c, PriorityScan::Channel1); }, true},
    {ProblemArea::Scan, scan_field::kPriorityChannel2.name, [](const ConfigRecord& c) { return int{c.Scan->PriorityChannel2}; },
     kChannelNumber, [](const ConfigRecord& c) { return ScanWatches(c, PriorityScan::Channel2); }, true},
    {ProblemArea::Alert, alert_field::kAlarmIdCode.name, [](const ConfigRecord& c) { return int{c.Alert->AlarmIdCode}; },
     [](const ConfigRecord& c) -> std::optional<RefForm> {
       if (c.Alert->AlarmIdType == AlarmIdKind::Dtmf) return RefForm::DtmfMemory;
       if (c.Alert->AlarmIdType == AlarmIdKind::FiveTone) return RefForm::FiveToneEntry;
       return std::nullopt;
     },
     AlarmOn, false},
    {ProblemArea::Alert, alert_field::kAlarmChannel.name, [](const ConfigRecord& c) { return int{c.Alert->AlarmChannel}; },
     kChannelNumber,
     [](const ConfigRecord& c) { return AlarmOn(c) && c.Alert->AlarmChannelMode == AlarmChannelChoice::Selected; }, false},
}};

// Channel references, and any kind without its own text, fall back to NoSuchChannel.
ProblemText MissingText(ItemKind kind) {
  switch (kind) {
    case ItemKind::DtmfMemory: return ProblemText::EmptyDtmfMemory;
    case ItemKind::TwoToneEntry: return ProblemText::FreeTwoToneEntry;
    case ItemKind::FiveToneEntry: return ProblemText::FreeFiveToneEntry;
    default: return ProblemText::NoSuchChannel;
  }
}

// With no channel at all the option editor offers only "0" for the
// power-on channel, which then names nothing to choose from.
bool NothingToChoose(const AppState& state, const ReferenceRow& row, int stored) {
  // Any other row, or a power-on value other than 0, is judged the normal way.
  if (row.field != option_field::kPowerOnChannel.name || stored != 0) return false;
  const auto& records = state.channels.records;
  // Looks only at the first count records, with count clamped to 0..kSlotCount before it bounds
  // the search, and asks whether any of them is defined with a number up to kSlotPB + 1.
  return std::none_of(records.begin(), records.begin() + std::clamp<int>(state.channels.count, 0, kSlotCount),
                      [](const ChannelRecord& r) { return r.InUse == ChannelUse::Defined && r.Number <= kSlotPB + 1; });
}

// The order of the tests matters. A setting with no form, or one that names nothing (channel
// number 0), is skipped before its activity is asked, so a stored "none" is never noted. An
// inactive setting gives at most a note, and only an active one is checked for its item. Example:
// priority channel 1 holds 12 while scanning is off, which gives a note whether or not channel 12
// exists.
void References(const AppState& state, Problems& problems) {
  for (const ReferenceRow& row : kReferenceRows) {
    const auto form = row.form(state.config);
    if (!form) continue;
    const int stored = row.stored(state.config);
    const auto target = ReferencedItem(*form, stored);
    if (!target || NothingToChoose(state, row, stored)) continue;
    if (!row.active(state.config)) {
      if (row.noteWhenInactive)
        problems.push_back({ProblemLevel::Note, row.area, std::nullopt, row.field, ProblemText::InactiveSetting, {}});
      continue;
    }
    if (!ItemExists(state, *target))
      problems.push_back({ProblemLevel::Warning, row.area, std::nullopt, row.field, MissingText(target->kind),
                          {ItemLabel(*target)}});
  }
}

// ---- Options ---------------------------------------------------------------

void Options(const AppState& state, Problems& problems) {
  const OptionSettings& o = state.config.Options;
  const auto add = [&](ProblemLevel level, std::string_view field, ProblemText text, std::vector<std::string> values) {
    problems.push_back({level, ProblemArea::Options, std::nullopt, field, text, std::move(values)});
  };
  // Every number the radio holds must fit its place: a byte, or one bit.
  for (const OptionFieldRow* row : kOptionRows) {
    const int value = row->value.get(o);
    // The largest value for each image form is 1 for a bit and 255 for a byte. A field the image
    // does not hold takes the value itself, so such a field is never too large. A negative value
    // is an error only for the held forms. Example: a bit field holding 2 gives an error showing
    // 2.
    const int high = row->form == ImageForm::Bit ? 1 : row->form == ImageForm::None ? value : 255;
    if (value < 0 && row->form != ImageForm::None) {
      add(ProblemLevel::Error, row->name, ProblemText::ValueDoesNotFit, {std::to_string(value)});
    } else if (value > high) {
      add(ProblemLevel::Error, row->name, ProblemText::ValueDoesNotFit, {std::to_string(value)});
    }
  }
  // The password is checked only while it is switched on. An empty one gets its own warning, since
  // AllDigits accepts empty text.
  if (o.PowerOnPasswordEnabled.On()) {
    const std::string password(o.PowerOnPassword.TextView());
    if (password.empty()) add(ProblemLevel::Warning, "PowerOnPassword", ProblemText::PasswordEmpty, {});
    else if (!AllDigits(password)) add(ProblemLevel::Warning, "PowerOnPassword", ProblemText::NotDigits, {RecordBytesAsUtf8(password)});
  }
}

// ---- Alert -----------------------------------------------------------------

void AlertFeatures(const AppState& state, Problems& problems) {
  const AlertSettings& a = state.config.Alert;
  if (!AlarmOn(state.config)) return;
  const auto feature = [&](bool on, std::string_view name) {
    if (!on)
      problems.push_back({ProblemLevel::Warning, ProblemArea::Alert, std::nullopt, alert_field::kAlarmIdType.name,
                          ProblemText::FeatureOff, {std::string(name)}});
  };
  // Only the ID type in use is checked against its switch; any other type gives no warning.
  if (a.AlarmIdType == AlarmIdKind::Dtmf) feature(state.features.DtmfEnabled.On(), "DTMF");
  if (a.AlarmIdType == AlarmIdKind::FiveTone) feature(state.features.FiveToneEnabled.On(), "5-Tone");
}

// ---- DTMF ------------------------------------------------------------------

// A DTMF code holds the hexadecimal digit of each symbol ("*" as "E", "#" as
// "F"); a length beyond the slot makes the radio keep no code at all.
void DtmfCode(std::optional<ItemRef> item, std::string_view field, std::string_view code, int length,
              std::size_t width, Problems& problems) {
  const auto add = [&](ProblemText text, std::vector<std::string> values) {
    problems.push_back({ProblemLevel::Error, ProblemArea::Dtmf, item, field, text, std::move(values)});
  };
  // Every DTMF problem is an error, and one code gives at most one. A negative or over-long length
  // ends the check before the symbols are looked at.
  if (length < 0) {
    add(ProblemText::ValueDoesNotFit, {std::to_string(length)});
    return;
  }
  if (static_cast<std::size_t>(length) > width) {
    add(ProblemText::CodeTooLong, {std::to_string(length), std::to_string(width)});
    return;
  }
  // The symbols are written in pairs: an odd length writes one more.
  const std::string_view sent = code.substr(0, static_cast<std::size_t>(length + length % 2));
  // Example: length 3 checks the first four characters, so a non-hex fourth character is reported
  // even though it lies past the length. The report shows the whole stored code, not just the part
  // that was checked.
  if (!AllHex(sent)) add(ProblemText::CodeBadSymbol, {RecordBytesAsUtf8(code)});
}

struct DtmfNumberRow {
  std::string_view name;
  std::int16_t DtmfSettings::*member;
};
// The numbers the encoder writes as they are; each must fit a byte.
constexpr std::array<DtmfNumberRow, 5> kDtmfNumbers = {{
    {"PreSendDelay", &DtmfSettings::PreSendDelay},
    {"ResetTime", &DtmfSettings::ResetTime},
    {"SideTone", &DtmfSettings::SideTone},
    {"PostSendDelay", &DtmfSettings::PostSendDelay},
    {"PauseTime", &DtmfSettings::PauseTime},
}};

// The special codes take the long or short width as listed, every memory takes the long width, and
// the five numbers must lie in 0..255. Memories are reported with their index; the special codes
// and numbers are reported as section settings.
void Dtmf(const AppState& state, Problems& problems) {
  const DtmfSettings& d = state.config.Dtmf;
  DtmfCode(std::nullopt, "BeginCode", d.BeginCode.TextView(), d.BeginLen, kDtmfLongCodeWidth, problems);
  DtmfCode(std::nullopt, "EndCode", d.EndCode.TextView(), d.EndLen, kDtmfLongCodeWidth, problems);
  DtmfCode(std::nullopt, "KillCode", d.KillCode.TextView(), d.KillLen, kDtmfShortCodeWidth, problems);
  DtmfCode(std::nullopt, "StunCode", d.StunCode.TextView(), d.StunLen, kDtmfShortCodeWidth, problems);
  for (std::size_t k = 0; k < kDtmfMemoryCount; ++k)
    DtmfCode(ItemRef{ItemKind::DtmfMemory, static_cast<int>(k)}, "Code", d.Memory[k].Code.TextView(), d.Memory[k].Len,
             kDtmfLongCodeWidth, problems);
  for (const DtmfNumberRow& row : kDtmfNumbers)
    if (const int value = d.*row.member; value < 0 || value > 255)
      problems.push_back({ProblemLevel::Error, ProblemArea::Dtmf, std::nullopt, row.name, ProblemText::ValueDoesNotFit,
                          {std::to_string(value)}});
}

// ---- 2-Tone and 5-Tone -------------------------------------------------------

void TwoTone(const AppState& state, Problems& problems) {
  // Maps each tone pair to the first non-free entry holding it. emplace keeps that first index, so
  // every later duplicate is noted against the same earliest entry. Example: entries 2, 5 and 9
  // share a pair, which gives notes on 5 and 9, each naming 2.
  std::map<std::pair<int, int>, int> pairs;
  const auto& entries = state.config.TwoTone.Entry;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Free.On()) continue;
    const auto [it, fresh] = pairs.emplace(std::pair{int{entries[i].Tone1}, int{entries[i].Tone2}}, static_cast<int>(i));
    if (!fresh)
      problems.push_back({ProblemLevel::Note, ProblemArea::TwoTone, ItemRef{ItemKind::TwoToneEntry, static_cast<int>(i)},
                          "Tone1", ProblemText::DuplicateTonePair, {std::to_string(it->second)}});
  }
}

// A 5-Tone code longer than its slot is cut by the encoder; a digit that is
// not a tone digit stops it.
void FiveToneCode(std::optional<ItemRef> item, std::string_view field, std::string_view code, int length,
                  int capacity, Problems& problems) {
  // An over-long length is reported but the check goes on, so one code can give both errors; the
  // symbols are then checked only up to the capacity.
  if (length > capacity)
    problems.push_back({ProblemLevel::Error, ProblemArea::FiveTone, item, field, ProblemText::CodeTooLong,
                        {std::to_string(length), std::to_string(capacity)}});
  // A code shorter than its length is completed by the encoder.
  const std::string_view digits = code.substr(0, static_cast<std::size_t>(std::clamp(length, 0, capacity)));
  if (!AllHex(digits))
    problems.push_back({ProblemLevel::Error, ProblemArea::FiveTone, item, field, ProblemText::CodeBadSymbol,
                        {RecordBytesAsUtf8(digits)}});
}

void FiveTone(const AppState& state, Problems& problems) {
  const FiveToneSettings& f = state.config.FiveTone;
  // The self ID counts only its first IdLen characters, never more than kFiveToneSelfIdDigits, and
  // each of them must be a decimal digit, not merely a hex tone digit.
  const std::string_view id = f.SelfId.TextView().substr(0, std::min<std::size_t>(f.IdLen, kFiveToneSelfIdDigits));
  if (!AllDigits(id))
    problems.push_back({ProblemLevel::Error, ProblemArea::FiveTone, std::nullopt, "SelfId", ProblemText::NotDigits,
                        {RecordBytesAsUtf8(id)}});
  FiveToneCode(std::nullopt, "BeginCode", f.BeginCode.Code.TextView(), f.BeginCode.Len, kFiveTonePttIdCapacity, problems);
  FiveToneCode(std::nullopt, "EndCode", f.EndCode.Code.TextView(), f.EndCode.Len, kFiveTonePttIdCapacity, problems);
  for (std::size_t i = 0; i < kFiveToneInfoCodeCount; ++i)
    FiveToneCode(std::nullopt, "InfoCode", f.InfoCode[i].Code.TextView(), f.InfoCode[i].Len, kFiveToneInfoCapacity, problems);
  // Duplicate entries are found by the code cut at its length, so characters past Len do not tell
  // two codes apart. An empty code is never counted as a duplicate, and each note names the
  // earliest entry holding the code.
  std::map<std::string, int> codes;
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
    const ToneCodeEntry& e = f.Entry[j];
    if (e.Free.On()) continue;
    const ItemRef item{ItemKind::FiveToneEntry, static_cast<int>(j)};
    FiveToneCode(item, "Code", e.Code.TextView(), e.Len, kFiveToneEntryCapacity, problems);
    const std::string code(e.Code.TextView().substr(0, e.Len));
    if (code.empty()) continue;
    const auto [it, fresh] = codes.emplace(code, static_cast<int>(j));
    if (!fresh)
      problems.push_back({ProblemLevel::Note, ProblemArea::FiveTone, item, "Code", ProblemText::DuplicateCode,
                          {std::to_string(it->second)}});
  }
}

// ---- Communication book ------------------------------------------------------

void CommBookEntries(const AppState& state, Problems& problems) {
  // A call ID with a non-digit character is an error and is left out of the duplicate search, so a
  // bad ID never earns a duplicate note as well. The note names the earliest entry with the same
  // ID.
  std::map<std::string, int> ids;
  for (std::size_t n = 0; n < kCommBookEntryCount; ++n) {
    const CommBookEntry& e = state.config.Book[n];
    if (e.IsEmpty()) continue;
    const ItemRef item{ItemKind::BookEntry, static_cast<int>(n)};
    const std::string id = e.CallId.Text();
    if (!AllDigits(id)) {
      problems.push_back({ProblemLevel::Error, ProblemArea::CommBook, item, "CallId", ProblemText::CallIdNotDigits, {RecordBytesAsUtf8(id)}});
      continue;
    }
    const auto [it, fresh] = ids.emplace(id, static_cast<int>(n));
    if (!fresh)
      problems.push_back({ProblemLevel::Note, ProblemArea::CommBook, item, "CallId", ProblemText::DuplicateCallId,
                          {std::to_string(it->second)}});
  }
}

// ---- The encoders themselves -------------------------------------------------

// The rules above name every value the encoders refuse that the check knows
// of; should an encoder refuse one more, the write would still stop, so the
// check says so for that section too.
void EncoderRefusals(const AppState& state, Problems& problems) {
  // The encoders run on a copy whose image is cleared first, so their writing leaves the caller's
  // state as it was.
  AppState copy = state;
  ClearRadioImage(copy.image);
  SilentPrompt silent;
  ConfigRecord& c = copy.config;
  // EncodeOptions takes two DTMF settings as well as the options.
  const OptionRegionDtmfValues dtmf{c.Dtmf.AniEnabled, c.Dtmf.SendTimeIndex};
  const std::array<std::pair<ProblemArea, bool>, 5> refused = {{
      {ProblemArea::Channels, !EncodeChannels(copy.channels, copy.image, silent)},
      {ProblemArea::Options, !EncodeOptions(c.Options, dtmf, copy.image, silent)},
      {ProblemArea::FiveTone, !SetCommDataBy5Tone(c.FiveTone, c.DecodeTime, copy.image, silent)},
      {ProblemArea::TwoTone, !SetCommDataBy2Tone(c.TwoTone, copy.image, silent)},
      {ProblemArea::Dtmf, !SetCommDataByDTMF(c.Dtmf, copy.image, silent)},
  }};
  for (const auto& entry : refused) {
    // Named copies, not structured bindings: a lambda may not capture those in every compiler.
    const ProblemArea area = entry.first;
    const bool failed = entry.second;
    // A refusal is reported only where no earlier pass put an error in the same section; warnings
    // and notes there do not count. A section already showing an error therefore gets no second
    // error for the same stopped write.
    const bool known = std::any_of(problems.begin(), problems.end(), [area](const Problem& p) {
      return p.area == area && p.level == ProblemLevel::Error;
    });
    if (failed && !known)
      problems.push_back({ProblemLevel::Error, area, std::nullopt, {}, ProblemText::EncoderRefused, {}});
  }
}

}  // namespace

// Applies the same filters as the reference pass up to the target, but ignores whether a setting
// is active and whether its item exists, so a listing can mark missing items itself.
std::vector<SettingReference> SettingReferences(const AppState& state) {
  std::vector<SettingReference> references;
  for (const ReferenceRow& row : kReferenceRows) {
    const auto form = row.form(state.config);
    if (!form) continue;
    const int stored = row.stored(state.config);
    const auto target = ReferencedItem(*form, stored);
    if (target && !NothingToChoose(state, row, stored)) references.push_back({row.area, row.field, *target});
  }
  return references;
}

std::vector<Problem> CheckConfiguration(const AppState& state, CheckScope scope) {
  Problems problems;
  CheckChannels(state, scope, problems);
  Options(state, problems);
  References(state, problems);
  // Without known switches, a feature used while it is switched off goes unreported.
  if (scope.featureSwitchesKnown) AlertFeatures(state, problems);
  Dtmf(state, problems);
  TwoTone(state, problems);
  FiveTone(state, problems);
  CommBookEntries(state, problems);
  EncoderRefusals(state, problems);
  // Section by section, and within a section by item (settings first).
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    // The key is the section, then 0 for a section's own settings and index + 1 for an item, so
    // settings come first; stable_sort keeps the append order among equal keys. Example: a DTMF
    // BeginCode error keys as (Dtmf, 0) and a problem on memory 0 as (Dtmf, 1). The Scan and Alert
    // problems from the reference pass move to their sections' places in the enum order.
    const auto key = [](const Problem& p) { return std::pair{p.area, p.item ? p.item->index + 1 : 0}; };
    return key(a) < key(b);
  });
  return problems;
}

// Any level that is neither an error nor a warning counts as a note.
ProblemCounts CountProblems(const std::vector<Problem>& problems) {
  ProblemCounts counts;
  for (const Problem& p : problems) {
    if (p.level == ProblemLevel::Error) ++counts.errors;
    else if (p.level == ProblemLevel::Warning) ++counts.warnings;
    else ++counts.notes;
  }
  return counts;
}

}  // namespace tolvaro
