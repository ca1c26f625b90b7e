// Writes the text form. Section settings and channels are written whole, in
// the records' order; list entries (DTMF memories, 2-Tone and 5-Tone entries,
// information codes, book positions) only where they differ from a new
// configuration's, and within them only the keys that differ. Reserved and
// carried fields go under `keep:` where they differ from a new record's.

#include <yaml-cpp/yaml.h>

#include "files/default_data.h"
#include "textconfig/config_text.h"
#include "textconfig/text_fields.h"

namespace tolvaro {

namespace {

// Writes one text value by its style: Plain as a bare scalar, Quoted in double quotes, Hex and Raw
// under the local tags `!hex` and `!raw`. The reader tells these styles apart, so the tag decides
// how the text is parsed back.
void Emit(YAML::Emitter& out, const TextValue& value) {
  switch (value.style) {
    case ValueStyle::Plain: out << value.text; break;
    case ValueStyle::Quoted: out << YAML::DoubleQuoted << value.text; break;
    case ValueStyle::Hex: out << YAML::LocalTag("hex") << value.text; break;
    case ValueStyle::Raw: out << YAML::LocalTag("raw") << value.text; break;
  }
}

// All writes every key that is not kept, as channels need; Changed writes only the keys that
// differ from the base record, as list entries need.
enum class Keys { All, Changed };

// The carried fields that differ from a new record's, under "keep:".
template <typename Record>
void WriteKeep(YAML::Emitter& out, const Record& record, const Record& base, const TextFields<Record>& fields,
               const TextContext& context) {
  // The `keep:` map is opened on the first kept field that differs, so a record whose kept fields
  // all equal the base gets no `keep` key at all.
  bool keepOpen = false;
  for (const auto& field : fields) {
    if (!field.keep || field.same(record, base)) continue;
    if (!keepOpen) out << YAML::Key << "keep" << YAML::Value << YAML::BeginMap;
    keepOpen = true;
    out << YAML::Key << std::string(field.name) << YAML::Value;
    Emit(out, field.write(record, context));
  }
  if (keepOpen) out << YAML::EndMap;
}

// True when any field differs, kept fields included; the writers use it to leave out whole entries
// and codes that match the base.
template <typename Record>
bool Differs(const Record& record, const Record& base, const TextFields<Record>& fields) {
  for (const auto& field : fields)
    if (!field.same(record, base)) return true;
  return false;
}

// The keys of one record as a block map (the caller opened nothing).
template <typename Record>
void WriteRecord(YAML::Emitter& out, const Record& record, const Record& base, const TextFields<Record>& fields,
                 const TextContext& context, Keys keys) {
  out << YAML::BeginMap;
  for (const auto& field : fields) {
    // Kept fields are skipped here because WriteKeep writes them; with Changed, fields equal to
    // the base are skipped as well.
    if (field.keep || (keys == Keys::Changed && field.same(record, base))) continue;
    out << YAML::Key << std::string(field.name) << YAML::Value;
    Emit(out, field.write(record, context));
  }
  // Kept fields come after the ordinary keys, so `keep:` is the last key of the record's map.
  WriteKeep(out, record, base, fields, context);
  out << YAML::EndMap;
}

// Entries that differ from the new configuration's, keyed by their number.
template <typename Entry, typename Entries, typename KeyOf>
void WriteEntries(YAML::Emitter& out, std::string_view name, const Entries& entries, const Entries& base,
                  const TextFields<Entry>& fields, const TextContext& context, KeyOf keyOf) {
  // `base` is indexed by the same position as `entries`, so it must hold at least as many entries.
  bool open = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!Differs(entries[i], base[i], fields)) continue;
    // The list's key is opened only when some entry differs, so a list that matches the new
    // configuration leaves no key behind.
    if (!open) out << YAML::Key << std::string(name) << YAML::Value << YAML::BeginMap;
    open = true;
    // keyOf turns the position into the entry's key: position 0 becomes "M1" with MemoryKey, "1"
    // with NumberFromOne and "0" with Number.
    out << YAML::Key << keyOf(i) << YAML::Value;
    WriteRecord(out, entries[i], base[i], fields, context, Keys::Changed);
  }
  if (open) out << YAML::EndMap;
}

// The section's own keys, then its lists of entries (added by `more`).
template <typename Record, typename More>
void WriteSection(YAML::Emitter& out, std::string_view name, const Record& record, const Record& base,
                  const TextFields<Record>& fields, const TextContext& context, More more) {
  out << YAML::Key << std::string(name) << YAML::Value << YAML::BeginMap;
  // The section's own keys are written whole, without comparing them to the base; only the kept
  // fields are compared, in WriteKeep.
  for (const auto& field : fields) {
    if (field.keep) continue;
    out << YAML::Key << std::string(field.name) << YAML::Value;
    Emit(out, field.write(record, context));
  }
  WriteKeep(out, record, base, fields, context);
  // `more` runs before the section's map is closed, so the entry lists it writes sit inside the
  // section after `keep:`.
  more();
  out << YAML::EndMap;
}

// Position 3 gives "3" here, "4" from NumberFromOne and "M4" from MemoryKey.
std::string Number(std::size_t i) { return std::to_string(i); }
std::string NumberFromOne(std::size_t i) { return std::to_string(i + 1); }
std::string MemoryKey(std::size_t i) { return "M" + std::to_string(i + 1); }

// Passed as `more` by sections that have no entry lists.
void NoEntries() {}

// How many information codes and 5-Tone entries equal those of `base`.
int FreeEntriesMatching(const FiveToneSettings& five, const FiveToneSettings& base) {
  // Each equal pair adds 1 through bool-to-int conversion; BeginCode and EndCode count once each,
  // then each InfoCode and 5-Tone entry, with `base` indexed by the sizes of `five`.
  int count = (five.BeginCode == base.BeginCode) + (five.EndCode == base.EndCode);
  for (std::size_t i = 0; i < five.InfoCode.size(); ++i) count += five.InfoCode[i] == base.InfoCode[i];
  for (std::size_t i = 0; i < five.Entry.size(); ++i) count += five.Entry[i] == base.Entry[i];
  return count;
}

}  // namespace

std::string ConfigurationText(const ConfigRecord& config, const ChannelList& channels) {
  // The base is a new configuration filled with default data, and every comparison below, for kept
  // fields and list entries alike, is made against it.
  ConfigRecord base;
  SetDefaultData(base);
  // The band code goes into the context so that band-dependent lists, such as the step list,
  // format the stored indexes against that band.
  const TextContext context{config.DataBandCode};

  YAML::Emitter out;
  out << YAML::BeginMap;
  out << YAML::Key << "format" << YAML::Value << kConfigTextFormat;
  out << YAML::Key << "band" << YAML::Value << config.DataBandCode;

  out << YAML::Key << "channels" << YAML::Value;
  // With no channels the sequence is written in flow style, as `[]`, instead of an empty block.
  if (channels.count == 0) out << YAML::Flow;
  out << YAML::BeginSeq;
  // Channels are written with Keys::All, so a default-constructed record only decides which kept
  // channel fields appear under `keep:`.
  const ChannelRecord newChannel;
  for (int i = 0; i < channels.count; ++i) {
    WriteRecord(out, channels.records[static_cast<std::size_t>(i)], newChannel, ChannelTextFields(), context,
                Keys::All);
  }
  out << YAML::EndSeq;

  WriteSection(out, "options", *config.Options, *base.Options, OptionTextFields(), context, NoEntries);
  WriteSection(out, "scan", *config.Scan, *base.Scan, ScanTextFields(), context, NoEntries);
  WriteSection(out, "alert", *config.Alert, *base.Alert, AlertTextFields(), context, NoEntries);
  WriteSection(out, "dtmf", config.Dtmf, base.Dtmf, DtmfTextFields(), context, [&] {
    WriteEntries(out, "Memory", config.Dtmf.Memory, base.Dtmf.Memory, DtmfMemoryTextFields(), context, MemoryKey);
  });
  WriteSection(out, "twoTone", config.TwoTone, base.TwoTone, TwoToneTextFields(), context, [&] {
    WriteEntries(out, "Entry", config.TwoTone.Entry, base.TwoTone.Entry, TwoToneEntryTextFields(), context, Number);
  });
  // The whole ConfigRecord is passed because the 5-Tone rows are ConfigRecord fields, covering the
  // 5-Tone settings and the decode time kept beside them.
  WriteSection(out, "fiveTone", config, base, FiveToneTextFields(), context, [&] {
    const auto& five = config.FiveTone;
    const FiveToneSettings asRead = WithFreeCodesAsRead(base.FiveTone);
    // The as-read form is chosen only when strictly more free codes match it than match the new
    // form, so a tie keeps the new form. For example, 5 matches against 3 chooses read.
    const bool read = FreeEntriesMatching(five, asRead) > FreeEntriesMatching(five, base.FiveTone);
    // The form key is written only for the read form, so text without it stands for the new form.
    if (read) out << YAML::Key << std::string(kFreeCodeFormKey) << YAML::Value << std::string(kFreeCodesAsRead);
    // Every entry and code below is compared against the chosen form, so entries that are free in
    // that form are left out.
    const FiveToneSettings& baseFive = read ? asRead : base.FiveTone;
    WriteEntries(out, "InfoCode", five.InfoCode, baseFive.InfoCode, InfoCodeTextFields(), context, NumberFromOne);
    // BeginCode and EndCode are single entries, written under their own names between the InfoCode
    // and Entry lists, and only when they differ.
    for (const auto& [name, code, baseCode] :
         {std::tuple{"BeginCode", &five.BeginCode, &baseFive.BeginCode},
          std::tuple{"EndCode", &five.EndCode, &baseFive.EndCode}}) {
      if (!Differs(*code, *baseCode, ToneCodeTextFields())) continue;
      out << YAML::Key << name << YAML::Value;
      WriteRecord(out, *code, *baseCode, ToneCodeTextFields(), context, Keys::Changed);
    }
    WriteEntries(out, "Entry", five.Entry, baseFive.Entry, ToneCodeTextFields(), context, NumberFromOne);
  });

  out << YAML::Key << "book" << YAML::Value;
  // An unchanged book is written in flow style, as `{}`.
  const bool bookEmpty = config.Book == base.Book;
  if (bookEmpty) out << YAML::Flow;
  out << YAML::BeginMap;
  // Book positions are keyed from 0, unlike the 5-Tone lists, which are keyed from 1.
  for (std::size_t i = 0; i < kCommBookEntryCount; ++i) {
    if (!Differs(config.Book[i], base.Book[i], BookEntryTextFields())) continue;
    out << YAML::Key << Number(i) << YAML::Value;
    WriteRecord(out, config.Book[i], base.Book[i], BookEntryTextFields(), context, Keys::Changed);
  }
  out << YAML::EndMap;

  out << YAML::EndMap;
  // A newline is appended because the emitter's text does not end with one.
  return std::string(out.c_str()) + "\n";
}

}  // namespace tolvaro
