#include "core/channel_arrangement.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "core/text_helpers.h"

namespace tolvaro {
namespace {

constexpr int kLastMemoryRow = kMemoryChannelCount;  // Number 200, the grid's "199"

// Where each memory row goes: newRow[old] for old in 1..200; 0 when the row
// leaves the list (deleted, or pushed past the last memory row).
class Renumbering {
 public:
  Renumbering() {
    for (int row = 1; row <= kLastMemoryRow; ++row) newRow_[static_cast<std::size_t>(row)] = row;
  }
  void Set(int oldRow, int newRow) {
    newRow_[static_cast<std::size_t>(oldRow)] = newRow >= 1 && newRow <= kLastMemoryRow ? newRow : 0;
  }
  // The row's new Number; 0 when it left; numbers outside the memory rows
  // (PA, PB, VFO, or no channel at all) stay as they are.
  int operator()(int row) const {
    return row >= 1 && row <= kLastMemoryRow ? newRow_[static_cast<std::size_t>(row)] : row;
  }

 private:
  std::array<int, kLastMemoryRow + 1> newRow_{};
};

bool IsMemoryRow(int number) { return number >= 1 && number <= kLastMemoryRow; }

// The Number the channel editor's repair gives a reference whose channel was
// deleted: the last listed memory channel in list order (0 is never listed).
int LastListedMemoryChannel(const ChannelList& list) { return NearestChannelNumber(list, 0); }

// The options' channel after its channel was deleted: the lowest slot in use,
// else slot 0, as the channel editor's repair gives it.
std::int16_t LowestSlotInUse(const ChannelList& list) {
  for (int number = 1; number <= kSlotPB + 1; ++number)
    if (ChannelIsUsed(list, number)) return static_cast<std::int16_t>(number - 1);
  return 0;
}

void FollowChannel(std::uint8_t& ref, const Renumbering& to, const ChannelList& list) {
  if (!IsMemoryRow(ref)) return;  // none (0) and numbers that are no memory row stay
  const int moved = to(ref);
  ref = static_cast<std::uint8_t>(moved != 0 ? moved : LastListedMemoryChannel(list));
}

void FollowOptionChannel(std::int16_t& slot, const Renumbering& to, const ChannelList& list) {
  if (!IsMemoryRow(slot + 1)) return;  // "PA", "PB" and stray values stay
  const int moved = to(slot + 1);
  slot = moved != 0 ? static_cast<std::int16_t>(moved - 1) : LowestSlotInUse(list);
}

// Renumbers the listed channels and every reference, keeping the entries in
// their list order; entries whose row left are removed.
void Apply(const Renumbering& to, ChannelList& list, const ChannelReferences& refs) {
  const auto count = static_cast<std::size_t>(std::clamp<int>(list.count, 0, kSlotCount));
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    ChannelRecord& record = list.records[i];
    const int number = to(record.Number);
    if (number == 0) continue;
    record.Number = static_cast<std::int16_t>(number);
    if (kept != i) list.records[kept] = record;
    ++kept;
  }
  for (std::size_t i = kept; i < count; ++i) list.records[i] = ChannelRecord{};
  list.count = static_cast<std::int16_t>(kept);
  FollowChannel(refs.scan.PriorityChannel1, to, list);
  FollowChannel(refs.scan.PriorityChannel2, to, list);
  FollowChannel(refs.alert.AlarmChannel, to, list);
  FollowOptionChannel(refs.options.OptionChannel, to, list);
}

// Applies the renumbering and reports the rows the user's rows are on now.
ArrangeResult Arrange(const Renumbering& to, ChannelList& list, const ChannelReferences& refs, int first,
                      int last) {
  const ChannelList listBefore = list;
  const OptionSettings optionsBefore = refs.options;
  const ScanSettings scanBefore = refs.scan;
  const AlertSettings alertBefore = refs.alert;
  Apply(to, list, refs);
  ArrangeResult result;
  result.first = first;
  result.last = last;
  result.changed = list != listBefore || refs.options != optionsBefore || refs.scan != scanBefore ||
                   refs.alert != alertBefore;
  return result;
}

ArrangeResult Refuse(ArrangeRefusal why, int first, int last) {
  ArrangeResult result;
  result.refusal = why;
  result.first = first;
  result.last = last;
  return result;
}

// Name as a sort key: the text before its padding, in capitals.
std::string NameKey(const ChannelRecord& record) {
  std::string name(TrimAtNulView(record.Name.View()));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

}  // namespace

bool AreMemoryRows(int first, int last) { return first >= 1 && first <= last && last <= kLastMemoryRow; }

ArrangeResult InsertEmptyRows(ChannelList& list, const ChannelReferences& refs, int row, int count) {
  const int last = row + count - 1;
  if (count < 1 || !AreMemoryRows(row, last)) return Refuse(ArrangeRefusal::FixedRows, row, last);
  for (int pushed = kLastMemoryRow - count + 1; pushed <= kLastMemoryRow; ++pushed)
    if (ChannelExists(list, pushed)) {
      ArrangeResult refused = Refuse(ArrangeRefusal::LastRowUsed, row, last);
      refused.blockingRow = pushed;
      return refused;
    }
  Renumbering to;
  for (int old = row; old <= kLastMemoryRow; ++old) to.Set(old, old + count);
  return Arrange(to, list, refs, row, last);
}

ArrangeResult DeleteRows(ChannelList& list, const ChannelReferences& refs, int first, int last) {
  if (!AreMemoryRows(first, last)) return Refuse(ArrangeRefusal::FixedRows, first, last);
  const int count = last - first + 1;
  Renumbering to;
  for (int old = first; old <= kLastMemoryRow; ++old) to.Set(old, old <= last ? 0 : old - count);
  return Arrange(to, list, refs, first, first);
}

ArrangeResult MoveRowsUp(ChannelList& list, const ChannelReferences& refs, int first, int last) {
  if (!AreMemoryRows(first, last)) return Refuse(ArrangeRefusal::FixedRows, first, last);
  if (first == 1) return Refuse(ArrangeRefusal::AtTop, first, last);
  Renumbering to;
  to.Set(first - 1, last);
  for (int old = first; old <= last; ++old) to.Set(old, old - 1);
  return Arrange(to, list, refs, first - 1, last - 1);
}

ArrangeResult MoveRowsDown(ChannelList& list, const ChannelReferences& refs, int first, int last) {
  if (!AreMemoryRows(first, last)) return Refuse(ArrangeRefusal::FixedRows, first, last);
  if (last == kLastMemoryRow) return Refuse(ArrangeRefusal::AtBottom, first, last);
  Renumbering to;
  to.Set(last + 1, first);
  for (int old = first; old <= last; ++old) to.Set(old, old + 1);
  return Arrange(to, list, refs, first + 1, last + 1);
}

ArrangeResult SortRows(ChannelList& list, const ChannelReferences& refs, int first, int last, ChannelSortKey key) {
  if (!AreMemoryRows(first, last)) return Refuse(ArrangeRefusal::FixedRows, first, last);
  // The channels in use on the rows, in row order.
  std::vector<const ChannelRecord*> channels;
  for (int i = 0; i < std::clamp<int>(list.count, 0, kSlotCount); ++i) {
    const ChannelRecord& record = list.records[static_cast<std::size_t>(i)];
    if (record.Number >= first && record.Number <= last && record.InUse == ChannelUse::Defined)
      channels.push_back(&record);
  }
  std::ranges::sort(channels, {}, &ChannelRecord::Number);
  std::vector<int> rows;
  for (const ChannelRecord* record : channels) rows.push_back(record->Number);
  if (key == ChannelSortKey::ReceiveFrequency) {
    // Nine digits of fixed width: text order is number order.
    std::ranges::stable_sort(channels, {}, [](const ChannelRecord* r) { return std::string_view(r->RxFreq.View()); });
  } else {
    std::vector<std::pair<std::string, const ChannelRecord*>> keyed;
    for (const ChannelRecord* record : channels) keyed.emplace_back(NameKey(*record), record);
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) {
      if (a.first.empty() != b.first.empty()) return b.first.empty();  // unnamed channels last
      return a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) channels[i] = keyed[i].second;
  }
  Renumbering to;
  for (std::size_t i = 0; i < channels.size(); ++i) to.Set(channels[i]->Number, rows[i]);
  return Arrange(to, list, refs, first, last);
}

}  // namespace tolvaro
