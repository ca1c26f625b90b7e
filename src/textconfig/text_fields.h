#pragma once
// The keys of each record in the text form of a configuration: one row per
// stored field, in the record's order, with the name the record's own tables
// give it, the form of its value, and whether it is a reserved or carried
// field (written under `keep:`). The writer and the reader walk the same rows.

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_record.h"
#include "core/alert_settings.h"
#include "core/channels.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "core/stored_field.h"
#include "textconfig/text_value.h"

namespace tolvaro {

template <typename Record>
struct TextField {
  std::string_view name;
  bool keep = false;  // reserved or carried through: under `keep:` when it differs
  std::function<TextValue(const Record&, const TextContext&)> write;
  // Stores the value; returns the problem, empty when it was taken.
  std::function<std::string(Record&, const TextValue&, const TextContext&)> read;
  std::function<bool(const Record&, const Record&)> same;
};

template <typename Record>
using TextFields = std::vector<TextField<Record>>;

// A number of a record reached through `get`/`set` as an integer within min..max.
template <typename Record, typename Get, typename Set>
TextField<Record> RangedNumberField(std::string_view name, Get get, Set set, NumberForm form, long min, long max,
                                    bool keep = false) {
  TextField<Record> field;
  field.name = name;
  field.keep = keep;
  field.write = [get, form](const Record& r, const TextContext& context) {
    const long stored = get(r);
    if (auto value = form.format(stored, context)) return *value;
    return TextValue{std::to_string(stored), ValueStyle::Raw};
  };
  field.read = [set, form, min, max](Record& r, const TextValue& value, const TextContext& context) -> std::string {
    if (value.style == ValueStyle::Hex) return "a number is not written as !hex bytes";
    const ParsedNumber parsed =
        value.style == ValueStyle::Raw ? ParseRawNumber(value.text, min, max) : form.parse(value.text, context);
    if (!parsed.value) return parsed.problem;
    if (*parsed.value < min || *parsed.value > max) {
      return std::to_string(*parsed.value) + " is out of range " + std::to_string(min) + ".." + std::to_string(max);
    }
    set(r, *parsed.value);
    return {};
  };
  field.same = [get](const Record& a, const Record& b) { return get(a) == get(b); };
  return field;
}

// A number of a record reached through `get`/`set` as its stored integer.
template <typename Record, typename Int>
TextField<Record> NumberField(std::string_view name, Int (*get)(const Record&), void (*set)(Record&, Int),
                              NumberForm form, bool keep = false) {
  return RangedNumberField<Record>(
      name, get, [set](Record& r, long value) { set(r, static_cast<Int>(value)); }, std::move(form),
      std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), keep);
}

template <typename Record, typename Int>
TextField<Record> NumberField(std::string_view name, StoredField<Record, Int> stored, NumberForm form,
                              bool keep = false) {
  return NumberField<Record, Int>(name, stored.get, stored.set, std::move(form), keep);
}

// A plain integer over the member's whole stored range.
template <typename Record, typename Int>
TextField<Record> IntegerField(std::string_view name, StoredField<Record, Int> stored, bool keep = false) {
  return NumberField(name, stored, IntegerForm(std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()),
                     keep);
}

// A fixed-width text reached through `bytes` (a FixedText's byte array).
template <typename Record, typename Access>
TextField<Record> TextOf(std::string_view name, Access bytes, Padding padding) {
  TextField<Record> field;
  field.name = name;
  field.write = [bytes, padding](const Record& r, const TextContext&) {
    const auto& b = bytes(r);
    return TextFieldValue(std::string_view(b.data(), b.size()), padding);
  };
  field.read = [bytes, padding](Record& r, const TextValue& value, const TextContext&) -> std::string {
    auto& b = bytes(r);
    const ParsedBytes parsed = ParseTextField(value, b.size(), padding);
    if (!parsed.bytes) return parsed.problem;
    std::copy(parsed.bytes->begin(), parsed.bytes->end(), b.begin());
    return {};
  };
  field.same = [bytes](const Record& a, const Record& b) { return bytes(a) == bytes(b); };
  return field;
}

// The rows of every record, in the record's order.
const TextFields<ChannelRecord>& ChannelTextFields();
const TextFields<OptionSettings>& OptionTextFields();
const TextFields<ScanSettings>& ScanTextFields();
const TextFields<AlertSettings>& AlertTextFields();
const TextFields<DtmfSettings>& DtmfTextFields();
const TextFields<DtmfMemory>& DtmfMemoryTextFields();
const TextFields<TwoToneSettings>& TwoToneTextFields();
const TextFields<TwoToneEntry>& TwoToneEntryTextFields();
// The 5-Tone settings and the decode time, which the data file keeps beside them.
const TextFields<ConfigRecord>& FiveToneTextFields();
const TextFields<InfoCodeEntry>& InfoCodeTextFields();
const TextFields<ToneCodeEntry>& ToneCodeTextFields();
const TextFields<CommBookEntry>& BookEntryTextFields();

// The 5-Tone codes of free entries come in two forms: a NUL then spaces in a
// new configuration, only spaces once read from a radio. The text names the
// form of a configuration once (`FreeCodeForm: read`), and entries are left
// out where they are free in that form.
inline constexpr std::string_view kFreeCodeFormKey = "FreeCodeForm";
inline constexpr std::string_view kFreeCodesAsRead = "read";
FiveToneSettings WithFreeCodesAsRead(FiveToneSettings fiveTone);

}  // namespace tolvaro
