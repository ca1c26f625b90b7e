// Reads the text form. Every value is read as text and converted by the
// record's own rows; the problems of the whole file are collected (unknown
// and repeated keys, values out of range or of the wrong kind, a newer
// format) with the line and column of the key or value they are about.

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <bitset>
#include <map>
#include <optional>

#include "core/band.h"
#include "files/default_data.h"
#include "textconfig/config_text.h"
#include "textconfig/text_fields.h"

namespace tolvaro {

namespace {

// A key node kept together with its value node, so a problem can point at either place.
struct Item {
  YAML::Node key;
  YAML::Node value;
};

// Collects the problems of the whole text instead of stopping at the first. lastKey_ remembers the
// place of the key most recently entered, so an empty value, whose mark is null, can still be
// reported at a line and column.
class Reader {
 public:
  std::vector<TextProblem> problems;

  // A value left empty has no place of its own; its key's place stands in.
  void Problem(const YAML::Mark& mark, std::string message) {
    const YAML::Mark& at = mark.is_null() ? lastKey_ : mark;
    problems.push_back({std::max(at.line, 0) + 1, std::max(at.column, 0) + 1, std::move(message)});
  }

  // The keys of a map, each once; repeated and unknown keys are problems.
  // Nothing when the node is not a map (an empty value counts as an empty map).
  std::optional<std::map<std::string, Item>> Map(const YAML::Node& node, std::string_view what,
                                                 const std::vector<std::string_view>& known) {
    // A key written with nothing after it, such as "scan:", reads as an empty map, so its fields
    // keep their defaults.
    if (node.IsNull()) return std::map<std::string, Item>{};
    if (!node.IsMap()) {
      Problem(node.Mark(), std::string(what) + ": a map of keys is expected here");
      return std::nullopt;
    }
    std::map<std::string, Item> items;
    for (auto it = node.begin(); it != node.end(); ++it) {
      const YAML::Node key = it->first;
      if (!key.IsScalar()) {
        Problem(key.Mark(), std::string(what) + ": a key is a word");
        continue;
      }
      // Set before the checks below, so a later empty value under this key is reported at this
      // key.
      lastKey_ = key.Mark();
      const std::string name = key.Scalar();
      // An empty known list accepts any key; the entry maps pass one and check their keys
      // themselves.
      if (!known.empty() && std::find(known.begin(), known.end(), name) == known.end()) {
        Problem(key.Mark(), std::string(what) + ": unknown key \"" + name + "\"");
        continue;
      }
      // The first occurrence wins; each later one is a problem and is not read.
      if (items.contains(name)) {
        Problem(key.Mark(), std::string(what) + ": key \"" + name + "\" is given twice");
        continue;
      }
      items.emplace(name, Item{key, it->second});
    }
    return items;
  }

 private:
  YAML::Mark lastKey_;

 public:

  std::optional<TextValue> Scalar(const YAML::Node& node, std::string_view name) {
    // A map or sequence where a single value is expected is refused just like an empty one.
    if (node.IsNull() || !node.IsScalar()) {
      // An empty value's place is that of what follows it: name its key's.
      Problem(node.IsNull() ? lastKey_ : node.Mark(), std::string(name) + ": a value is expected here");
      return std::nullopt;
    }
    // A plain scalar has the tag "?" and a quoted one "!"; !hex and !raw choose how the field
    // converts the text, and any other tag is refused rather than ignored.
    const std::string& tag = node.Tag();
    ValueStyle style = ValueStyle::Plain;
    if (tag == "!hex") {
      style = ValueStyle::Hex;
    } else if (tag == "!raw") {
      style = ValueStyle::Raw;
    } else if (tag != "?" && tag != "!" && !tag.empty()) {
      Problem(node.Mark(), std::string(name) + ": unknown tag " + tag + " (only !hex and !raw are known)");
      return std::nullopt;
    }
    return TextValue{node.Scalar(), style};
  }

  template <typename Record>
  void Field(const TextField<Record>& field, const Item& item, Record& record, const TextContext& context) {
    // Set so that an empty value is reported at this field's key.
    lastKey_ = item.key.Mark();
    const auto value = Scalar(item.value, field.name);
    if (!value) return;
    const std::string problem = field.read(record, *value, context);
    // The field's converter returns an empty string on success; its message is prefixed with the
    // field name.
    if (!problem.empty()) Problem(item.value.Mark(), std::string(field.name) + ": " + problem);
  }

  // The keys of one record (and `extra` keys the caller reads itself).
  template <typename Record>
  std::map<std::string, Item> Record_(const YAML::Node& node, std::string_view what, Record& record,
                                      const TextFields<Record>& fields, const TextContext& context,
                                      std::vector<std::string_view> extra = {}) {
    std::vector<std::string_view> known = extra;
    std::vector<std::string_view> kept;
    // Fields marked keep are read from a nested "keep:" map instead of the record's own keys, and
    // "keep" itself is accepted only when the record has such fields.
    for (const auto& field : fields) (field.keep ? kept : known).push_back(field.name);
    if (!kept.empty()) known.push_back("keep");
    const auto items = Map(node, what, known);
    if (!items) return {};
    std::map<std::string, Item> keptItems;
    if (const auto keep = items->find("keep"); keep != items->end()) {
      // A keep value that is not a map is one problem, and the kept fields keep their values.
      if (const auto k = Map(keep->second.value, std::string(what) + " keep", kept)) keptItems = *k;
    }
    for (const auto& field : fields) {
      const auto& from = field.keep ? keptItems : *items;
      if (const auto item = from.find(std::string(field.name)); item != from.end()) {
        Field(field, item->second, record, context);
      }
    }
    // Only the extra keys are handed back, since the caller reads those sections itself.
    std::map<std::string, Item> rest;
    for (const auto name : extra)
      if (const auto item = items->find(std::string(name)); item != items->end()) rest.emplace(*item);
    return rest;
  }

  // A map of entries keyed by the radio's own numbers.
  template <typename Entry, typename Entries>
  void Entries_(const Item& item, std::string_view what, ReferenceKind kind, Entries& entries,
                const TextFields<Entry>& fields, const TextContext& context) {
    // Entry keys are checked by ParseReference below, so no key list is passed.
    const auto items = Map(item.value, what, {});
    if (!items) return;
    // Entries are read in the file's order of keys; each key once (Map).
    for (const auto& [name, entry] : *items) {
      lastKey_ = entry.key.Mark();
      const ParsedReference index = ParseReference(kind, name);
      // A key that parses but points past the container is refused with the same message as one
      // that does not parse.
      if (!index.stored || *index.stored >= static_cast<int>(entries.size())) {
        Problem(entry.key.Mark(), std::string(what) + ": " + index.problem);
        continue;
      }
      // Each entry's record is read in place, so fields left out keep their earlier values.
      Record_(entry.value, std::string(what) + " " + name, entries[static_cast<std::size_t>(*index.stored)], fields,
              context);
    }
  }

  void InfoCodes(const Item& item, FiveToneSettings& five, const TextContext& context) {
    const auto items = Map(item.value, "InfoCode", {});
    if (!items) return;
    for (const auto& [name, entry] : *items) {
      lastKey_ = entry.key.Mark();
      const auto n = ParseDecimal(name);
      // Keys are accepted only in their plain spelling, checked by writing the number again: "01"
      // parses as 1 but is refused.
      if (!n || *n < 1 || *n > static_cast<long>(kFiveToneInfoCodeCount) || std::to_string(*n) != name) {
        Problem(entry.key.Mark(), "InfoCode: \"" + name + "\" is not an information code (1..8)");
        continue;
      }
      Record_(entry.value, "InfoCode " + name, five.InfoCode[static_cast<std::size_t>(*n - 1)], InfoCodeTextFields(),
              context);
    }
  }

  void Channels(const Item& item, ChannelList& list, const TextContext& context) {
    // The list is cleared first, so a channels key with no value gives an empty list rather than
    // the default channel.
    list = ChannelList{};
    if (item.value.IsNull()) return;
    if (!item.value.IsSequence()) {
      Problem(item.value.Mark(), "channels: a list of channels (- Number: ...) is expected here");
      return;
    }
    // Indexed by Number, so bit 0 stays unused and a repeat is found with one test.
    std::bitset<kSlotCount + 1> seen;
    for (const auto& node : item.value) {
      // Reading stops at kSlotCount, so the fixed-size records array is never overrun.
      if (list.count == kSlotCount) {
        Problem(node.Mark(), "channels: at most " + std::to_string(kSlotCount) + " channels");
        break;
      }
      ChannelRecord record;
      const auto before = problems.size();
      Record_(node, "channel", record, ChannelTextFields(), context);
      const int number = record.Number;
      // A missing Number is reported only when the channel had no other problem, so a Number that
      // failed to convert is not reported twice.
      if (problems.size() == before && (number < 1 || number > kSlotCount)) {
        Problem(node.Mark(), "channel: Number (its grid label 0..199, PA, PB or VFO) is missing");
      } else if (number >= 1 && number <= kSlotCount && seen[static_cast<std::size_t>(number)]) {
        Problem(node.Mark(), "channel " + ChannelNumberLabel(number) + " is listed twice");
      }
      if (number >= 1 && number <= kSlotCount) seen.set(static_cast<std::size_t>(number));
      // The record is kept even when it has problems; the result is only meaningful when there are
      // none.
      list.records[static_cast<std::size_t>(list.count++)] = record;
    }
  }
};

// Stable, so problems at the same place keep the order in which they were found.
void SortProblems(std::vector<TextProblem>& problems) {
  std::stable_sort(problems.begin(), problems.end(), [](const TextProblem& a, const TextProblem& b) {
    return std::pair(a.line, a.column) < std::pair(b.line, b.column);
  });
}

// The only section keys accepted at the top level, in the order they are written.
constexpr std::string_view kTopKeys[] = {"format", "band", "channels", "options", "scan",
                                         "alert",  "dtmf", "twoTone",  "fiveTone", "book"};

}  // namespace

ReadTextResult ReadConfigurationText(std::string_view text) {
  ReadTextResult result;
  Reader reader;
  YAML::Node root;
  try {
    // One document: a second one would be dropped unread.
    const std::vector<YAML::Node> documents = YAML::LoadAll(std::string(text));
    if (documents.size() > 1) {
      // Reading stops at once, and the first document is not read either.
      reader.Problem(documents[1].Mark(), "a configuration text holds one document; this is a second one");
      result.problems = reader.problems;
      return result;
    }
    if (!documents.empty()) root = documents.front();
  } catch (const YAML::Exception& e) {
    // A parse error ends the read with that single problem at the parser's mark.
    reader.Problem(e.mark, e.msg);
    result.problems = reader.problems;
    return result;
  }
  if (!root.IsMap()) {
    // An empty text has no mark of its own; the null mark falls back to lastKey_, which is also
    // null, and is reported at 1:1.
    reader.Problem(root.IsNull() ? YAML::Mark() : root.Mark(),
                   "a configuration text is a map of sections that starts with \"format: 1\"");
    result.problems = reader.problems;
    return result;
  }
  const auto top = reader.Map(root, "configuration", {std::begin(kTopKeys), std::end(kTopKeys)});
  // Counts the top-level key problems, so only the format checks below decide whether reading
  // stops; unknown section keys do not stop it.
  const auto topProblems = reader.problems.size();
  // top always holds a map here because root was checked to be one.
  const auto format = top->find("format");
  if (format == top->end()) {
    reader.Problem(root.Mark(), "format: missing; a configuration text starts with \"format: 1\"");
  } else if (const auto value = reader.Scalar(format->second.value, "format")) {
    const auto number = ParseDecimal(value->text);
    // Zero, negative and non-numeric formats are refused; with kConfigTextFormat 1, "2" is
    // reported as newer.
    if (!number || *number < 1) {
      reader.Problem(format->second.value.Mark(), "format: \"" + value->text + "\" is not a format number");
    } else if (*number > kConfigTextFormat) {
      reader.Problem(format->second.value.Mark(),
                     "format: " + value->text + " is newer than this program reads (format " +
                         std::to_string(kConfigTextFormat) + "); use a newer version of the program");
    }
  }
  // A text in a format this program does not read is not read further.
  if (reader.problems.size() > topProblems) {
    SortProblems(reader.problems);
    result.problems = reader.problems;
    return result;
  }

  TextConfiguration& out = result.configuration;
  // Keys left out keep the values a new configuration has.
  SetDefaultData(out.config);
  const auto item = [&](std::string_view name) -> const Item* {
    const auto it = top->find(std::string(name));
    return it == top->end() ? nullptr : &it->second;
  };
  if (const Item* band = item("band")) {
    if (const auto value = reader.Scalar(band->value, "band")) {
      // The band code is read as any value from INT16_MIN to INT16_MAX.
      const ParsedNumber code = ParseRawNumber(value->text, INT16_MIN, INT16_MAX);
      if (code.value) {
        out.config.DataBandCode = static_cast<std::int16_t>(*code.value);
      } else {
        reader.Problem(band->value.Mark(), "band: " + code.problem);
      }
    }
  }
  // Built after the band is read, so every field below converts with this text's band, whatever
  // the order of keys in the file.
  const TextContext context{out.config.DataBandCode};
  if (const Item* channels = item("channels")) {
    reader.Channels(*channels, out.channels, context);
  } else {
    BandState band;
    band.SetDataBand(out.config.DataBandCode);
    // The default channels take their limits from a BandState set to the text's band.
    MakeDefaultChannelList(out.channels, band.Limits);
    // Only the first record of the default list is kept.
    out.channels.count = 1;
  }
  if (const Item* options = item("options")) {
    reader.Record_(options->value, "options", *out.config.Options, OptionTextFields(), context);
  }
  if (const Item* scan = item("scan")) reader.Record_(scan->value, "scan", *out.config.Scan, ScanTextFields(), context);
  if (const Item* alert = item("alert")) {
    reader.Record_(alert->value, "alert", *out.config.Alert, AlertTextFields(), context);
  }
  if (const Item* dtmf = item("dtmf")) {
    // Memory is left to the caller and read below as entries keyed M1..M16.
    const auto rest = reader.Record_(dtmf->value, "dtmf", out.config.Dtmf, DtmfTextFields(), context, {"Memory"});
    if (const auto memory = rest.find("Memory"); memory != rest.end()) {
      reader.Entries_(memory->second, "Memory", ReferenceKind::DtmfMemory, out.config.Dtmf.Memory,
                      DtmfMemoryTextFields(), context);
    }
  }
  if (const Item* twoTone = item("twoTone")) {
    const auto rest =
        reader.Record_(twoTone->value, "twoTone", out.config.TwoTone, TwoToneTextFields(), context, {"Entry"});
    if (const auto entry = rest.find("Entry"); entry != rest.end()) {
      reader.Entries_(entry->second, "Entry", ReferenceKind::TwoToneEntry, out.config.TwoTone.Entry,
                      TwoToneEntryTextFields(), context);
    }
  }
  if (const Item* fiveTone = item("fiveTone")) {
    auto& five = out.config.FiveTone;
    // These fields are given the whole record rather than only FiveTone; the five listed keys are
    // read below by hand.
    const auto rest = reader.Record_(fiveTone->value, "fiveTone", out.config, FiveToneTextFields(), context,
                                     {kFreeCodeFormKey, "InfoCode", "BeginCode", "EndCode", "Entry"});
    if (const auto form = rest.find(std::string(kFreeCodeFormKey)); form != rest.end()) {
      if (const auto value = reader.Scalar(form->second.value, kFreeCodeFormKey)) {
        // Any other form is refused rather than guessed.
        if (value->text == kFreeCodesAsRead) {
          five = WithFreeCodesAsRead(five);
        } else {
          reader.Problem(form->second.value.Mark(), std::string(kFreeCodeFormKey) + ": \"" + value->text +
                                                        "\" is not a form of free codes (read)");
        }
      }
    }
    if (const auto info = rest.find("InfoCode"); info != rest.end()) reader.InfoCodes(info->second, five, context);
    if (const auto begin = rest.find("BeginCode"); begin != rest.end()) {
      reader.Record_(begin->second.value, "BeginCode", five.BeginCode, ToneCodeTextFields(), context);
    }
    if (const auto end = rest.find("EndCode"); end != rest.end()) {
      reader.Record_(end->second.value, "EndCode", five.EndCode, ToneCodeTextFields(), context);
    }
    if (const auto entry = rest.find("Entry"); entry != rest.end()) {
      reader.Entries_(entry->second, "Entry", ReferenceKind::FiveToneEntry, five.Entry, ToneCodeTextFields(),
                      context);
    }
  }
  if (const Item* book = item("book")) {
    reader.Entries_(*book, "book", ReferenceKind::BookPosition, out.config.Book.entries, BookEntryTextFields(),
                    context);
  }
  // Problems are collected section by section, not by position, so they are sorted into file order
  // before returning.
  SortProblems(reader.problems);
  result.problems = reader.problems;
  return result;
}

std::string ProblemLines(std::string_view fileName, const std::vector<TextProblem>& problems) {
  std::string lines;
  for (const auto& p : problems) {
    lines += std::string(fileName) + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
             p.message + "\n";
  }
  return lines;
}

bool IsConfigurationTextName(std::string_view fileName) {
  constexpr std::string_view suffix = ".yaml";
  // A name that is only ".yaml" is refused.
  if (fileName.size() <= suffix.size()) return false;
  const auto end = fileName.substr(fileName.size() - suffix.size());
  // Only the name's ASCII capitals are folded to lower case, so ".YAML" and ".Yaml" both match.
  return std::equal(end.begin(), end.end(), suffix.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

}  // namespace tolvaro
