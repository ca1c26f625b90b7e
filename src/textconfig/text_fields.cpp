/*
 * Builds, once for each record type, the rows that the text writer and reader both walk, each row
 * carrying a key name, a keep flag and write, read and same functions. Number rows come from the
 * records' field tables through AddRows or AddSettings, which take a list, reference or DCS form
 * from the forms given when the name matches, and otherwise use a plain integer form. Text rows
 * come from TextOf, with a padding that decides how the bytes round-trip. Each accessor fills a
 * function-local static vector on its first call and returns that same vector after, in the order
 * the keys appear in the text.
 */
#include "textconfig/text_fields.h"

#include <algorithm>
#include <array>

#include "config/signalling_fields.h"
#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "core/value_tables.h"

namespace tolvaro {

namespace {

// Copies any iterable of string-convertible items into strings, so fixed tables can feed ListForm.
template <typename Items>
std::vector<std::string> Strings(const Items& items) {
  return std::vector<std::string>(items.begin(), items.end());
}

// The lists whose first item the tables leave empty ("no tone", "no
// signalling") read `none` here, so every item has a word.
std::vector<std::string> WithNone(std::vector<std::string> items) {
  // Replaces the first item, so `items` must hold at least one item.
  items.front() = "none";
  return items;
}

// Names are in table order, so the stored index i is shown as the i-th name.
std::vector<std::string> ToneStandardNames() {
  std::vector<std::string> names;
  for (const auto& standard : kToneStandards) names.emplace_back(standard.name);
  return names;
}

// Names are in table order, so the stored sequence index selects the name at that position.
std::vector<std::string> TwoToneSequenceNames() {
  std::vector<std::string> names;
  for (const auto& sequence : kTwoToneSequences) names.emplace_back(sequence.name);
  return names;
}

// The channel fields shown with a list or a reference; every other number is
// written as itself, and the reserved ones go under `keep:`.
struct ChannelForm {
  // Compared exactly with a row's name to pick its form.
  std::string_view name;
  NumberForm form;
};

std::vector<ChannelForm> ChannelForms() {
  // Built once and shared by the Rx and Tx rows.
  const NumberForm toneMode = ListForm(WithNone(Strings(kToneModeTexts)));
  const NumberForm ctcss = ListForm(Strings(kCtcssTones));
  return {
      {"StepIndex", BandListForm(&StepList)},
      {"Bandwidth", ListForm(Strings(kBandwidthTexts))},
      {"OffsetDirection", ListForm(Strings(kOffsetDirectionTexts))},
      {"TxPower", ListForm({"High", "Middle", "Low"})},
      {"RxToneMode", toneMode},
      {"TxToneMode", toneMode},
      {"RxCtcssIndex", ctcss},
      {"TxCtcssIndex", ctcss},
      {"RxDcsCode", DcsCodeForm()},
      {"TxDcsCode", DcsCodeForm()},
      {"OptionalSignal", ListForm(WithNone(Strings(kOptionalSignalTexts)))},
      {"TwoToneCode", ReferenceForm(ReferenceKind::TwoToneEntry)},
      {"FiveToneCode", ReferenceForm(ReferenceKind::FiveToneEntry)},
      {"DtmfCode", ReferenceForm(ReferenceKind::DtmfMemory)},
      {"SquelchMode", ListForm({"Carrier", "Tone", "Signalling", "ToneAndSignalling", "ToneOrSignalling"})},
      {"BusyLock", ListForm({"Off", "Repeater", "Busy"})},
  };
}

// Channel rows whose names are listed here are written under `keep:` and only when they differ
// from a new channel.
constexpr std::array<std::string_view, 10> kChannelKeptFields = {
    "RxDcsHighBit", "TxDcsHighBit", "AuxMode", "Reserved13", "Reserved14",
    "Reserved21",   "Reserved29",   "Reserved32", "ExtraDisplay", "ChannelByte27"};

template <typename Record, typename Rows>
void AddRows(TextFields<Record>& fields, const Rows& rows, const std::vector<ChannelForm>& forms,
             std::span<const std::string_view> kept) {
  // For each row, the kept list decides its keep flag, and a name found in `forms` gives it that
  // form; every other row becomes a plain integer over its stored type's range.
  for (const auto* row : rows) {
    const bool keep = std::find(kept.begin(), kept.end(), row->name) != kept.end();
    const auto form = std::find_if(forms.begin(), forms.end(), [&](const ChannelForm& f) { return f.name == row->name; });
    fields.push_back(form == forms.end() ? IntegerField(row->name, row->value, keep)
                                         : NumberField(row->name, row->value, form->form, keep));
  }
}

// The alert's identity code names a DTMF memory or a 5-Tone entry, as the
// identity type says; with no type it is the stored number.
TextField<AlertSettings> AlarmIdCodeField() {
  // The kind is taken from the record at each call. On read, the AlarmIdType already stored in the
  // record decides how the code's text is parsed.
  const auto kindOf = [](const AlertSettings& alert) -> std::optional<ReferenceKind> {
    if (alert.AlarmIdType == AlarmIdKind::Dtmf) return ReferenceKind::DtmfMemory;
    if (alert.AlarmIdType == AlarmIdKind::FiveTone) return ReferenceKind::FiveToneEntry;
    return std::nullopt;
  };
  const auto integer = IntegerField(alert_field::kAlarmIdCode.name, alert_field::kAlarmIdCode.value);
  // Starts from the integer row, so the name, keep flag and same come from it; only write and read
  // are replaced below.
  TextField<AlertSettings> field = integer;
  field.write = [kindOf, integer](const AlertSettings& alert, const TextContext& context) {
    const auto kind = kindOf(alert);
    // With no identity type the code is written and read as the plain stored integer.
    if (!kind) return integer.write(alert, context);
    return NumberField(alert_field::kAlarmIdCode.name, alert_field::kAlarmIdCode.value, ReferenceForm(*kind))
        .write(alert, context);
  };
  field.read = [kindOf, integer](AlertSettings& alert, const TextValue& value, const TextContext& context) {
    const auto kind = kindOf(alert);
    if (!kind) return integer.read(alert, value, context);
    return NumberField(alert_field::kAlarmIdCode.name, alert_field::kAlarmIdCode.value, ReferenceForm(*kind))
        .read(alert, value, context);
  };
  return field;
}

// The row of a signalling setting: a text, or a number written as itself
// unless `forms` gives it another form by name.
template <typename Record>
TextField<Record> SettingField(const SignallingField<Record>& setting, const std::vector<ChannelForm>& forms) {
  // A setting with a text accessor becomes a text row; the rest are numbers.
  if (setting.text != nullptr) {
    // nulBeforePadding chooses padding with a NUL before the spaces over padding with spaces
    // alone.
    const Padding padding = setting.nulBeforePadding ? Padding::NulThenSpaces : Padding::Spaces;
    TextField<Record> field;
    field.name = setting.name;
    field.keep = setting.kept;
    field.write = [text = setting.text, padding](const Record& r, const TextContext&) {
      return TextFieldValue(text(r), padding);
    };
    // The parsed bytes are exactly as wide as the record's byte span, because ParseTextField pads
    // to `b.size()`.
    field.read = [bytes = setting.bytes, padding](Record& r, const TextValue& value, const TextContext&) -> std::string {
      const std::span<char> b = bytes(r);
      const ParsedBytes parsed = ParseTextField(value, b.size(), padding);
      if (!parsed.bytes) return parsed.problem;
      std::copy(parsed.bytes->begin(), parsed.bytes->end(), b.begin());
      return {};
    };
    // Rows compare the shown text of both records, not any other state.
    field.same = [text = setting.text](const Record& a, const Record& b) { return text(a) == text(b); };
    return field;
  }
  const auto form = std::find_if(forms.begin(), forms.end(), [&](const ChannelForm& f) { return f.name == setting.name; });
  // The setting's own min..max bounds the row, so a list form that parses a text is still checked
  // against that range on read.
  return RangedNumberField<Record>(setting.name, setting.get, setting.set,
                                   form == forms.end() ? IntegerForm(setting.min, setting.max) : form->form,
                                   setting.min, setting.max, setting.kept);
}

template <typename Record>
void AddSettings(TextFields<Record>& fields, std::span<const SignallingField<Record>> settings,
                 const std::vector<ChannelForm>& forms) {
  for (const SignallingField<Record>& setting : settings) fields.push_back(SettingField(setting, forms));
}

// Int and Num build rows for a record member through StoredFieldOf, so each row gets and sets that
// member directly.
template <auto Member>
auto Int(std::string_view name, bool keep = false) {
  return IntegerField(name, StoredFieldOf<Member>, keep);
}
template <auto Member>
auto Num(std::string_view name, NumberForm form, bool keep = false) {
  return NumberField(name, StoredFieldOf<Member>, std::move(form), keep);
}

}  // namespace

const TextFields<ChannelRecord>& ChannelTextFields() {
  static const TextFields<ChannelRecord> fields = [] {
    using R = ChannelRecord;
    TextFields<R> f;
    f.push_back(Num<&R::Number>("Number", ReferenceForm(ReferenceKind::Channel)));
    f.push_back(Int<&R::InUse>("InUse"));
    f.push_back(Int<&R::ScanSkip>("ScanSkip"));
    // Frequency rows start from a text row for the name, same and keep, then replace write and
    // read with the frequency form; same still compares the raw bytes.
    const auto frequency = [](std::string_view name, auto bytes) {
      TextField<R> field = TextOf<R>(name, bytes, Padding::Spaces);
      field.write = [bytes](const R& r, const TextContext&) {
        return FrequencyValue(std::string_view(bytes(r).data(), bytes(r).size()));
      };
      field.read = [bytes](R& r, const TextValue& value, const TextContext&) -> std::string {
        const ParsedBytes parsed = ParseFrequencyField(value);
        if (!parsed.bytes) return parsed.problem;
        std::copy(parsed.bytes->begin(), parsed.bytes->end(), bytes(r).begin());
        return {};
      };
      return field;
    };
    f.push_back(frequency("RxFreq", [](auto& r) -> auto& { return r.RxFreq.bytes; }));
    f.push_back(frequency("TxOffset", [](auto& r) -> auto& { return r.TxOffset.bytes; }));
    f.push_back(TextOf<R>("Name", [](auto& r) -> auto& { return r.Name.bytes; }, Padding::Spaces));
    // AddRows walks pointers to rows, so the channel table is turned into an array of pointers.
    std::array<const ChannelFieldRow*, kChannelNumberFields.size()> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = &kChannelNumberFields[i];
    AddRows(f, rows, ChannelForms(), kChannelKeptFields);
    f.push_back(TextOf<R>("PttIdCode", [](auto& r) -> auto& { return r.PttIdCode.bytes; }, Padding::Spaces));
    return f;
  }();
  return fields;
}

const TextFields<OptionSettings>& OptionTextFields() {
  static const TextFields<OptionSettings> fields = [] {
    using R = OptionSettings;
    TextFields<R> f;
    // The power-on channel is shown as a channel slot reference; the other option rows are plain
    // integers.
    const std::vector<ChannelForm> forms = {
        {option_field::kPowerOnChannel.name, ReferenceForm(ReferenceKind::ChannelSlot)}};
    // Options have no kept rows.
    AddRows(f, kOptionRows, forms, {});
    f.push_back(TextOf<R>("PowerOnMessage", [](auto& r) -> auto& { return r.PowerOnMessage.bytes; }, Padding::Spaces));
    f.push_back(IntegerField(option_field::kPowerOnPasswordEnabled.name, option_field::kPowerOnPasswordEnabled.value));
    // The password is padded with a NUL and then spaces, unlike the message above it.
    f.push_back(TextOf<R>("PowerOnPassword", [](auto& r) -> auto& { return r.PowerOnPassword.bytes; },
                          Padding::NulThenSpaces));
    return f;
  }();
  return fields;
}

const TextFields<ScanSettings>& ScanTextFields() {
  static const TextFields<ScanSettings> fields = [] {
    TextFields<ScanSettings> f;
    const std::vector<ChannelForm> forms = {
        {scan_field::kPriorityChannel1.name, ReferenceForm(ReferenceKind::Channel)},
        {scan_field::kPriorityChannel2.name, ReferenceForm(ReferenceKind::Channel)}};
    // The two priority groups are written under `keep:`.
    const std::array<std::string_view, 2> kept = {scan_field::kPriorityGroup1.name, scan_field::kPriorityGroup2.name};
    AddRows(f, kScanFieldRows, forms, kept);
    return f;
  }();
  return fields;
}

const TextFields<AlertSettings>& AlertTextFields() {
  static const TextFields<AlertSettings> fields = [] {
    TextFields<AlertSettings> f;
    const std::vector<ChannelForm> forms = {{alert_field::kAlarmChannel.name, ReferenceForm(ReferenceKind::Channel)}};
    AddRows(f, kAlertFieldRows, forms, {});
    // The alarm identity code is swapped in place, so it keeps its position among the alert's
    // keys.
    for (auto& field : f)
      if (field.name == alert_field::kAlarmIdCode.name) field = AlarmIdCodeField();
    return f;
  }();
  return fields;
}

const TextFields<DtmfSettings>& DtmfTextFields() {
  static const TextFields<DtmfSettings> fields = [] {
    using R = DtmfSettings;
    constexpr Padding nul = Padding::NulThenSpaces;
    TextFields<R> f{
        TextOf<R>("BeginCode", [](auto& r) -> auto& { return r.BeginCode.bytes; }, nul),
        Int<&R::BeginLen>("BeginLen"),
        TextOf<R>("EndCode", [](auto& r) -> auto& { return r.EndCode.bytes; }, nul),
        Int<&R::EndLen>("EndLen"),
        TextOf<R>("KillCode", [](auto& r) -> auto& { return r.KillCode.bytes; }, nul),
        Int<&R::KillLen>("KillLen"),
        TextOf<R>("StunCode", [](auto& r) -> auto& { return r.StunCode.bytes; }, nul),
        Int<&R::StunLen>("StunLen"),
    };
    // The signalling settings follow the four code and length pairs, with no extra forms.
    AddSettings(f, DtmfSettingFields(), {});
    return f;
  }();
  return fields;
}

const TextFields<DtmfMemory>& DtmfMemoryTextFields() {
  // This table is built directly as a static vector, with no builder lambda.
  static const TextFields<DtmfMemory> fields = {
      TextOf<DtmfMemory>("Code", [](auto& r) -> auto& { return r.Code.bytes; }, Padding::NulThenSpaces),
      Int<&DtmfMemory::Len>("Len"),
  };
  return fields;
}

const TextFields<TwoToneSettings>& TwoToneTextFields() {
  static const TextFields<TwoToneSettings> fields = [] {
    TextFields<TwoToneSettings> f;
    // Only the Sequence setting is shown as a list of sequence names; other numbers use their own
    // min..max.
    AddSettings(f, TwoToneSettingFields(), {{"Sequence", ListForm(TwoToneSequenceNames())}});
    return f;
  }();
  return fields;
}

const TextFields<TwoToneEntry>& TwoToneEntryTextFields() {
  static const TextFields<TwoToneEntry> fields = [] {
    using R = TwoToneEntry;
    return TextFields<R>{
        Int<&R::Free>("Free"),
        Int<&R::Count1>("Count1"),
        Int<&R::Count2>("Count2"),
        Num<&R::Tone1>("Tone1", TenthsForm()),
        Num<&R::Tone2>("Tone2", TenthsForm()),
        TextOf<R>("Name", [](auto& r) -> auto& { return r.Name.bytes; }, Padding::NulThenSpaces),
    };
  }();
  return fields;
}

const TextFields<ConfigRecord>& FiveToneTextFields() {
  static const TextFields<ConfigRecord> fields = [] {
    TextFields<ConfigRecord> f;
    // The tone standard is shown by name, from the same table as each 5-Tone entry's Standard.
    AddSettings(f, FiveToneSettingFields(), {{"Standard", ListForm(ToneStandardNames())}});
    return f;
  }();
  return fields;
}

const TextFields<InfoCodeEntry>& InfoCodeTextFields() {
  static const TextFields<InfoCodeEntry> fields = [] {
    using R = InfoCodeEntry;
    return TextFields<R>{
        Int<&R::Function>("Function"),
        Int<&R::Response>("Response"),
        Int<&R::Len>("Len"),
        TextOf<R>("Code", [](auto& r) -> auto& { return r.Code.bytes; }, Padding::NulThenSpaces),
        TextOf<R>("Name", [](auto& r) -> auto& { return r.Name.bytes; }, Padding::NulThenSpaces),
    };
  }();
  return fields;
}

const TextFields<ToneCodeEntry>& ToneCodeTextFields() {
  static const TextFields<ToneCodeEntry> fields = [] {
    using R = ToneCodeEntry;
    return TextFields<R>{
        Int<&R::Free>("Free"),
        Int<&R::Spare>("Spare", true),
        Num<&R::Standard>("Standard", ListForm(ToneStandardNames())),
        Int<&R::Len>("Len"),
        Int<&R::ToneLength>("ToneLength"),
        // A read gives the digits followed by spaces.
        TextOf<R>("Code", [](auto& r) -> auto& { return r.Code.bytes; }, Padding::Spaces),
        TextOf<R>("Name", [](auto& r) -> auto& { return r.Name.bytes; }, Padding::NulThenSpaces),
    };
  }();
  return fields;
}

// Returns a copy in which the code of every info code, of BeginCode and EndCode and of every
// 5-Tone entry is assigned empty text, with all other fields left as given. The writer compares
// against this copy when the configuration's free entries match it better.
FiveToneSettings WithFreeCodesAsRead(FiveToneSettings fiveTone) {
  for (auto& info : fiveTone.InfoCode) info.Code.Assign("");
  fiveTone.BeginCode.Code.Assign("");
  fiveTone.EndCode.Code.Assign("");
  for (auto& entry : fiveTone.Entry) entry.Code.Assign("");
  return fiveTone;
}

const TextFields<CommBookEntry>& BookEntryTextFields() {
  static const TextFields<CommBookEntry> fields = [] {
    using R = CommBookEntry;
    return TextFields<R>{
        Int<&R::Index>("Index", true),
        TextOf<R>("CallId", [](auto& r) -> auto& { return r.CallId.bytes; }, Padding::NulThenSpaces),
        TextOf<R>("Name", [](auto& r) -> auto& { return r.Name.bytes; }, Padding::NulThenSpaces),
    };
  }();
  return fields;
}

}  // namespace tolvaro
