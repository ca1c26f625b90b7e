/*
 * Implements the channel list operations of the grid and the channel file's record format. Every
 * lookup, delete, sort and search works only on the listed prefix given by Listed, and finds
 * entries by Number, not by slot. Copy, cut and paste share a clipboard record that is marked
 * empty through InUse Empty. Serialize and Deserialize walk the same field order (Number, InUse,
 * ScanSkip, the three texts, the kChannelNumberFields numbers, then PttIdCode), so changing one
 * means changing the other.
 */
#include "core/channels.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "core/byte_stream.h"
#include "core/frequency.h"
#include "core/text_helpers.h"
#include "core/value_tables.h"

namespace tolvaro {
namespace {

// The grid list that holds the memory channels; the clipboard works only there.
constexpr int kMemoryGridList = 0;

// Clamps count before use, so a count of -1 gives an empty span and 250 gives all 203 records.
std::span<const ChannelRecord> Listed(const ChannelList& list) {
  const auto n = static_cast<std::size_t>(std::clamp<int>(list.count, 0, kSlotCount));
  return std::span<const ChannelRecord>(list.records).first(n);
}

}  // namespace

int FindChannelIndex(const ChannelList& list, int number) {
  const auto listed = Listed(list);
  const auto it = std::find_if(listed.begin(), listed.end(),
                               [number](const ChannelRecord& r) { return r.Number == number; });
  return it == listed.end() ? -1 : static_cast<int>(it - listed.begin());
}

bool ChannelExists(const ChannelList& list, int number) { return FindChannelIndex(list, number) >= 0; }

bool ChannelIsUsed(const ChannelList& list, int number) {
  const int i = FindChannelIndex(list, number);
  return i >= 0 && list.records[static_cast<std::size_t>(i)].InUse == ChannelUse::Defined;
}

void DeleteChannel(ChannelList& list, int number) {
  const int i = FindChannelIndex(list, number);
  if (i < 0) return;
  // Shifts the entries after i down by one; the old last entry stays in the array past the new
  // count.
  const auto end = list.records.begin() + static_cast<int>(Listed(list).size());
  std::move(list.records.begin() + i + 1, end, list.records.begin() + i);
  --list.count;
}

ChannelRecord BlankChannel(int number) {
  ChannelRecord r;  // the member defaults are the empty values
  r.Number = static_cast<std::int16_t>(number);
  return r;
}

void CopyChannel(const ChannelList& list, ChannelRecord& clipboard, int gridList, int number) {
  if (gridList != kMemoryGridList) return;
  const int i = FindChannelIndex(list, number);
  if (i >= 0 && list.records[static_cast<std::size_t>(i)].InUse == ChannelUse::Defined) {
    clipboard = list.records[static_cast<std::size_t>(i)];
  } else {
    clipboard.InUse = ChannelUse::Empty;
  }
}

void CutChannel(ChannelList& list, ChannelRecord& clipboard, int gridList, int number) {
  if (gridList != kMemoryGridList) return;
  CopyChannel(list, clipboard, gridList, number);
  // An unused entry is left in place, while CopyChannel has already marked the clipboard empty.
  if (ChannelIsUsed(list, number)) DeleteChannel(list, number);
}

void PasteChannel(ChannelList& list, const ChannelRecord& clipboard, int gridList, int number) {
  if (gridList != kMemoryGridList) return;
  // An empty clipboard turns paste into a delete of the target Number.
  if (clipboard.InUse != ChannelUse::Defined) {
    DeleteChannel(list, number);
    return;
  }
  const int i = FindChannelIndex(list, number);
  ChannelRecord pasted = clipboard;
  // The pasted record takes the target's Number, which keeps Numbers unique in the list.
  pasted.Number = static_cast<std::int16_t>(number);
  if (i >= 0) {
    list.records[static_cast<std::size_t>(i)] = pasted;
  } else if (list.count >= 0 && list.count < kSlotCount) {
    list.records[static_cast<std::size_t>(list.count)] = pasted;
    ++list.count;
  }
}

ChannelRecord DefaultVfoChannel(const BandLimits& limits) {
  ChannelRecord r = BlankChannel(kSlotVFO + 1);
  r.InUse = ChannelUse::Defined;
  r.ScanSkip = true;
  // Midway between the low edge and the high edge rounded to whole MHz,
  // written with four decimals.
  const double mid = (RoundHalfEven(limits.RxHigh) + limits.RxLow) / 2;
  char text[32];
  std::snprintf(text, sizeof text, "%08.4f", mid);
  r.RxFreq = FixedText<9>::From(FreqTextToStored(text));
  r.TxOffset = FixedText<9>::From(FreqTextToStored("000.0000"));
  r.Name = FixedText<7>::WithNul("");
  r.RxCtcssIndex = kDefaultCtcssIndex;
  r.TxCtcssIndex = kDefaultCtcssIndex;
  return r;
}

void MakeDefaultChannelList(ChannelList& list, const BandLimits& limits) {
  // Only entry 0 is replaced; count and the other records are left as they are.
  list.records[0] = DefaultVfoChannel(limits);
}

std::vector<ChannelRecord> ChannelsInGridOrder(const ChannelList& list) {
  const auto listed = Listed(list);
  std::vector<ChannelRecord> records(listed.begin(), listed.end());
  // Sorting by Number puts 1..200 before 201 (PA), 202 (PB) and 203 (VFO); stable_sort keeps the
  // list order of equal Numbers.
  std::ranges::stable_sort(records, {}, &ChannelRecord::Number);
  return records;
}

int NearestChannelNumber(const ChannelList& list, int number) {
  int lastMemory = 0;
  for (const auto& r : Listed(list)) {
    // PA, PB and VFO are skipped. With listed Numbers 5, 201 and 9, a request for 7 returns 9, and
    // a request for 5 returns 5.
    if (r.Number < 1 || r.Number > kMemoryChannelCount) continue;
    if (r.Number == number) return number;
    lastMemory = r.Number;
  }
  return lastMemory;
}

void Serialize(ByteWriter& out, const ChannelRecord& record) {
  out.I16(record.Number);
  out.I16(StoredValue(record.InUse));
  out.I16(StoredValue(record.ScanSkip));
  out.Text(record.RxFreq);
  out.Text(record.TxOffset);
  out.Text(record.Name);
  for (const ChannelFieldRow& field : kChannelNumberFields) out.I16(field.value.get(record));
  out.Text(record.PttIdCode);
}

void Deserialize(ByteReader& in, ChannelRecord& record) {
  record.Number = in.I16();
  record.InUse = FromStoredValue<ChannelUse>(in.I16());
  record.ScanSkip = FromStoredValue<CheckFlag>(in.I16());
  in.Text(record.RxFreq);
  in.Text(record.TxOffset);
  in.Text(record.Name);
  for (const ChannelFieldRow& field : kChannelNumberFields) field.value.set(record, in.I16());
  in.Text(record.PttIdCode);
}

std::string ChannelNumberLabel(int number) {
  // The label is one less than the Number, so Number 1 shows "0" and Number 200 shows "199".
  if (number >= 1 && number <= kMemoryChannelCount) return std::to_string(number - 1);
  if (number == kSlotPA + 1) return "PA";
  if (number == kSlotPB + 1) return "PB";
  if (number == kSlotVFO + 1) return "VFO";
  return {};
}

}  // namespace tolvaro
