#include "print/configuration_diff.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

#include "core/channels.h"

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

// The keys of both sides in one order: the first side's, with each key only
// the second side has placed after the key it follows there.
std::vector<Key> MergedKeys(const std::vector<ShownItem>& first, const std::vector<ShownItem>& second) {
  std::vector<Key> keys;
  std::set<Key> seen;
  for (const ShownItem& item : first)
    if (seen.insert({item.owner, item.label}).second) keys.push_back({item.owner, item.label});
  std::size_t insertAt = 0;
  for (const ShownItem& item : second) {
    const Key key{item.owner, item.label};
    const auto at = std::find(keys.begin(), keys.end(), key);
    if (at != keys.end()) {
      insertAt = static_cast<std::size_t>(at - keys.begin()) + 1;
    } else if (seen.insert(key).second) {
      keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(insertAt), key);
      ++insertAt;
    }
  }
  return keys;
}

std::optional<std::string> ValueOf(const std::vector<ShownItem>& items, const Key& key) {
  for (const ShownItem& item : items)
    if (item.owner == key.first && item.label == key.second) return item.value;
  return std::nullopt;
}

bool HasOwner(const std::vector<ShownItem>& items, const std::string& owner) {
  return std::any_of(items.begin(), items.end(), [&](const ShownItem& i) { return i.owner == owner; });
}

// The shown fields of one section that differ; `named` collects, per owner,
// the record numbers they stand for.
void CompareSection(const ShownSection& first, const ShownSection& second, std::vector<ConfigDifference>& out,
                    std::map<std::string, std::set<std::string_view>>& named) {
  std::set<std::string> ownersDone;
  for (const Key& key : MergedKeys(first.items, second.items)) {
    const auto& [owner, label] = key;
    const bool inFirst = owner.empty() || HasOwner(first.items, owner);
    const bool inSecond = owner.empty() || HasOwner(second.items, owner);
    if (!inFirst || !inSecond) {
      // A channel or entry only one side has: one line, by its first field.
      if (!ownersDone.insert(owner).second) continue;
      const auto value = ValueOf(inFirst ? first.items : second.items, key);
      out.push_back({first.title, owner, label, inFirst ? value.value_or("") : kNoValue,
                     inSecond ? value.value_or("") : kNoValue});
      continue;
    }
    const auto a = ValueOf(first.items, key), b = ValueOf(second.items, key);
    if (a == b) continue;
    out.push_back({first.title, owner, label, a.value_or(kNoValue), b.value_or(kNoValue)});
    for (const ShownItem& item : first.items)
      if (item.owner == owner && item.label == label) named[owner].insert(item.fields.begin(), item.fields.end());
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
  CompareRows(ca.Options, cb.Options, kOptionNumberRows, title(ConfigSection::Options),
              named[ConfigSection::Options][{}], other, out);
  CompareRows(ca.Options, cb.Options, std::array{&option_field::kPowerOnPasswordEnabled},
              title(ConfigSection::Options), named[ConfigSection::Options][{}], other, out);
  CompareRows(ca.Scan, cb.Scan, kScanFieldRows, title(ConfigSection::Scan), named[ConfigSection::Scan][{}], other, out);
  CompareRows(ca.Alert, cb.Alert, kAlertFieldRows, title(ConfigSection::Alert), named[ConfigSection::Alert][{}],
              other, out);
  // The signalling records and the book: a stored difference no shown field
  // reveals (a reserved byte, a value outside its list) is named by its record.
  const auto record = [&](ConfigSection section, bool differs) {
    if (differs && !sectionDiffers[section])
      out.push_back({other, title(section), "stored values", "", ""});
  };
  record(ConfigSection::Dtmf, !(ca.Dtmf == cb.Dtmf));
  record(ConfigSection::TwoTone, !(ca.TwoTone == cb.TwoTone));
  record(ConfigSection::FiveTone, !(ca.FiveTone == cb.FiveTone) || ca.DecodeTime != cb.DecodeTime);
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
