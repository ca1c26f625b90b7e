#include "print/configuration_diff.h"

#include <algorithm>
#include <map>
#include <set>
#include <type_traits>
#include <utility>

#include "core/alert_settings.h"
#include "core/channels.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "editors/five_tone_editor.h"
#include "print/print_texts.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

using Key = std::pair<std::string, std::string>;  // owner, label

// A record text's bytes for the terminal: printable ASCII as it is, any
// other byte (the NUL after a name, a byte from 0x80 up) as \xHH.
std::string Escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

// The keys of both sides in one order: the first side's, each key only the
// second side has placed after the last key both share before it there.
std::vector<Key> MergedKeys(const std::vector<ShownItem>& first, const std::vector<ShownItem>& second) {
  std::map<Key, std::size_t> inFirst;
  std::vector<Key> firstKeys;
  for (const ShownItem& item : first)
    if (inFirst.emplace(Key{item.owner, item.label}, firstKeys.size()).second) firstKeys.push_back({item.owner, item.label});
  // The second side's own keys, by the shared key they follow (0: before
  // every shared key, n + 1: after the first side's key n).
  std::map<std::size_t, std::vector<Key>> after;
  std::set<Key> placed;
  std::size_t anchor = 0;
  for (const ShownItem& item : second) {
    const Key key{item.owner, item.label};
    if (const auto at = inFirst.find(key); at != inFirst.end()) {
      anchor = at->second + 1;
    } else if (placed.insert(key).second) {
      after[anchor].push_back(key);
    }
  }
  std::vector<Key> keys;
  const auto appendAfter = [&](std::size_t position) {
    if (const auto found = after.find(position); found != after.end())
      keys.insert(keys.end(), found->second.begin(), found->second.end());
  };
  appendAfter(0);
  for (std::size_t i = 0; i < firstKeys.size(); ++i) {
    keys.push_back(firstKeys[i]);
    appendAfter(i + 1);
  }
  return keys;
}

// A side's items by key, and the owners it has.
struct Indexed {
  explicit Indexed(const std::vector<ShownItem>& items) {
    for (const ShownItem& item : items) {
      byKey.emplace(Key{item.owner, item.label}, &item);
      owners.insert(item.owner);
    }
  }
  const ShownItem* Find(const Key& key) const {
    const auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : found->second;
  }
  std::map<Key, const ShownItem*> byKey;
  std::set<std::string> owners;
};

// The shown fields of one section that differ; `named` collects, per owner,
// the record numbers they stand for.
void CompareSection(const ShownSection& first, const ShownSection& second, std::vector<ConfigDifference>& out,
                    std::map<std::string, std::set<std::string_view>>& named) {
  const Indexed a(first.items), b(second.items);
  std::set<std::string> ownersDone;
  for (const Key& key : MergedKeys(first.items, second.items)) {
    const auto& [owner, label] = key;
    const bool inFirst = owner.empty() || a.owners.contains(owner);
    const bool inSecond = owner.empty() || b.owners.contains(owner);
    const ShownItem* itemA = a.Find(key);
    const ShownItem* itemB = b.Find(key);
    if (!inFirst || !inSecond) {
      // A channel or entry only one side has: one line, by its first field.
      if (!ownersDone.insert(owner).second) continue;
      const ShownItem* item = inFirst ? itemA : itemB;
      const std::string value = item != nullptr ? item->value : std::string();
      out.push_back({first.title, owner, label, inFirst ? value : kNoValue, inSecond ? value : kNoValue});
      continue;
    }
    if (itemA != nullptr && itemB != nullptr && itemA->value == itemB->value) continue;
    out.push_back({first.title, owner, label, itemA != nullptr ? itemA->value : kNoValue,
                   itemB != nullptr ? itemB->value : kNoValue});
    for (const ShownItem* item : {itemA, itemB})
      if (item != nullptr) named[owner].insert(item->fields.begin(), item->fields.end());
  }
}

// Stored numbers of a record that differ and that no differing shown field names.
template <typename Record, typename Rows>
void CompareRows(const Record& a, const Record& b, const Rows& rows, const std::string& owner,
                 const std::set<std::string_view>& named, const std::string& other,
                 std::vector<ConfigDifference>& out) {
  for (const auto& entry : rows) {
    const auto& row = [&]() -> const auto& {
      if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(entry)>>) {
        return *entry;
      } else {
        return entry;
      }
    }();
    const int va = row.value.get(a), vb = row.value.get(b);
    if (va != vb && !named.contains(row.name))
      out.push_back({other, owner, std::string(row.name), std::to_string(va), std::to_string(vb)});
  }
}

void CompareChannelsStored(const AppState& a, const AppState& b, const Language& language,
                           const std::map<std::string, std::set<std::string_view>>& named, const std::string& other,
                           std::vector<ConfigDifference>& out) {
  static const std::set<std::string_view> kNone;
  for (int number = 1; number <= kSlotCount; ++number) {
    const int ia = FindChannelIndex(a.channels, number), ib = FindChannelIndex(b.channels, number);
    if (ia < 0 || ib < 0) continue;  // a channel only one side has is listed with the channels
    const ChannelRecord& ra = a.channels.records[static_cast<std::size_t>(ia)];
    const ChannelRecord& rb = b.channels.records[static_cast<std::size_t>(ib)];
    if (ra == rb) continue;
    const std::string owner = ChannelOwnerLabel(number, language);
    const auto found = named.find(owner);
    const auto& names = found == named.end() ? kNone : found->second;
    const auto text = [&](std::string_view name, std::string_view x, std::string_view y) {
      if (x != y && !names.contains(name)) out.push_back({other, owner, std::string(name), Escaped(x), Escaped(y)});
    };
    text("InUse", std::to_string(StoredValue(ra.InUse)), std::to_string(StoredValue(rb.InUse)));
    text("ScanSkip", std::to_string(StoredValue(ra.ScanSkip)), std::to_string(StoredValue(rb.ScanSkip)));
    text("RxFreq", ra.RxFreq.View(), rb.RxFreq.View());
    text("TxOffset", ra.TxOffset.View(), rb.TxOffset.View());
    text("Name", ra.Name.View(), rb.Name.View());
    CompareRows(ra, rb, kChannelNumberFields, owner, names, other, out);
    text("PttIdCode", ra.PttIdCode.View(), rb.PttIdCode.View());
  }
}

// The 5-Tone decode time as the 5-Tone editor's list shows it; a stored
// position outside the list as its number.
std::string DecodeTimeText(std::uint8_t position, const ComboList& list) {
  return position < list.size() ? list[position] : std::to_string(position);
}

// The decode time is kept beside the 5-Tone record (the data file's last
// byte) and set in the 5-Tone editor: a change is named there.
void CompareDecodeTime(const ConfigRecord& a, const ConfigRecord& b, const Language& language,
                       const std::string& section, std::vector<ConfigDifference>& out) {
  if (a.DecodeTime == b.DecodeTime) return;
  const ComboList list = MakeFiveToneEditorLists(language).decodeTime;
  out.push_back(
      {section, {}, language.Option(OptionKey::DecodeTime), DecodeTimeText(a.DecodeTime, list), DecodeTimeText(b.DecodeTime, list)});
}

}  // namespace

std::vector<ConfigDifference> CompareConfigurations(const AppState& first, const AppState& second,
                                                    const Language& language) {
  const auto a = ShowConfiguration(first, language), b = ShowConfiguration(second, language);
  const std::string other = OtherSectionTitle(language.Index());
  std::vector<ConfigDifference> out;
  std::map<ConfigSection, std::map<std::string, std::set<std::string_view>>> named;
  std::map<ConfigSection, bool> sectionDiffers;
  for (std::size_t s = 0; s < a.size(); ++s) {
    // The embedded information is the radio's identity, not part of a configuration.
    if (a[s].section == ConfigSection::Embedded) continue;
    const std::size_t before = out.size();
    CompareSection(a[s], b[s], out, named[a[s].section]);
    if (a[s].section == ConfigSection::FiveTone) CompareDecodeTime(first.config, second.config, language, a[s].title, out);
    sectionDiffers[a[s].section] = out.size() > before;
  }

  const ConfigRecord& ca = first.config;
  const ConfigRecord& cb = second.config;
  if (ca.DataBandCode != cb.DataBandCode)
    out.push_back({other, {}, "DataBandCode", std::to_string(ca.DataBandCode), std::to_string(cb.DataBandCode)});
  CompareChannelsStored(first, second, language, named[ConfigSection::Channels], other, out);
  const auto title = [&](ConfigSection section) {
    return std::find_if(a.begin(), a.end(), [&](const ShownSection& s) { return s.section == section; })->title;
  };
  CompareRows(*ca.Options, *cb.Options, kOptionRows, title(ConfigSection::Options),
              named[ConfigSection::Options][{}], other, out);
  CompareRows(*ca.Options, *cb.Options, std::array{&option_field::kPowerOnPasswordEnabled},
              title(ConfigSection::Options), named[ConfigSection::Options][{}], other, out);
  CompareRows(*ca.Scan, *cb.Scan, kScanFieldRows, title(ConfigSection::Scan), named[ConfigSection::Scan][{}], other, out);
  CompareRows(*ca.Alert, *cb.Alert, kAlertFieldRows, title(ConfigSection::Alert), named[ConfigSection::Alert][{}],
              other, out);
  // The signalling records and the book: a stored difference no shown field
  // reveals (a reserved byte, a value outside its list) is named by its record.
  const auto record = [&](ConfigSection section, bool differs) {
    if (differs && !sectionDiffers[section])
      out.push_back({other, title(section), PrintTextOf(PrintText::StoredValues, language.Index()), "", ""});
  };
  record(ConfigSection::Dtmf, !(ca.Dtmf == cb.Dtmf));
  record(ConfigSection::TwoTone, !(ca.TwoTone == cb.TwoTone));
  record(ConfigSection::FiveTone, !(ca.FiveTone == cb.FiveTone));
  record(ConfigSection::CommBook, !(ca.Book == cb.Book));
  return out;
}

std::string DifferenceLine(const ConfigDifference& d) {
  std::string line = d.section + "  ";
  if (!d.owner.empty()) line += d.owner + "  ";
  line += d.label;
  if (!d.before.empty() || !d.after.empty()) line += "  " + d.before + " \u2192 " + d.after;
  return line;
}

}  // namespace tolvaro
