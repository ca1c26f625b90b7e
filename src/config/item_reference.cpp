/*
 * Converts between the numbers that settings store, the ItemRef items they name and the labels the
 * user sees, and tells whether a named item exists in the state. StoredReference undoes
 * ReferencedItem for each form and each item it yields. ItemLabel and ParseItemLabel map items to
 * text and back, and both ParseItemLabel and ItemExists reject an index outside its kind's range
 * from RangeOf.
 */
#include "config/item_reference.h"

#include <algorithm>
#include <charconv>

namespace tolvaro {
namespace {

struct KindRange {
  int first;
  int last;
};

// Channels count from 1 to kLastSlot + 1, and every other kind counts from 0 to its count minus 1.
// A kind not listed gets an empty range, so no index of it is in range.
constexpr KindRange RangeOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Channel: return {1, kLastSlot + 1};
    case ItemKind::DtmfMemory: return {0, static_cast<int>(kDtmfMemoryCount) - 1};
    case ItemKind::TwoToneEntry: return {0, static_cast<int>(kTwoToneEntryCount) - 1};
    case ItemKind::FiveToneEntry: return {0, static_cast<int>(kFiveToneEntryCount) - 1};
    case ItemKind::BookEntry: return {0, static_cast<int>(kCommBookEntryCount) - 1};
  }
  return {0, -1};
}

bool InRange(const ItemRef& item) {
  const KindRange range = RangeOf(item.kind);
  return item.index >= range.first && item.index <= range.last;
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only whole, nonempty text parses: "12x" and "" both fail, as does a value too large for int.
  // from_chars accepts a leading minus but not a plus.
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ItemRef> ReferencedItem(RefForm form, int stored) {
  switch (form) {
    // A stored channel number of 0 names no channel. A slot is one below the channel number, so
    // slot 0 names channel 1.
    case RefForm::ChannelNumber:
      if (stored == 0) return std::nullopt;
      return ItemRef{ItemKind::Channel, stored};
    case RefForm::ChannelSlot: return ItemRef{ItemKind::Channel, stored + 1};
    case RefForm::DtmfMemory: return ItemRef{ItemKind::DtmfMemory, stored};
    case RefForm::TwoToneEntry: return ItemRef{ItemKind::TwoToneEntry, stored};
    case RefForm::FiveToneEntry: return ItemRef{ItemKind::FiveToneEntry, stored};
  }
  return std::nullopt;
}

int StoredReference(RefForm form, const ItemRef& item) {
  // Channel 1 goes back to slot 0 for the slot form; every other form stores the index as it is.
  return form == RefForm::ChannelSlot ? item.index - 1 : item.index;
}

std::string ItemLabel(const ItemRef& item) {
  switch (item.kind) {
    case ItemKind::Channel: {
      // Outside the list a channel is named as the memory channels are: by
      // its slot, Number - 1.
      const std::string label = ChannelNumberLabel(item.index);
      return label.empty() ? std::to_string(item.index - 1) : label;
    }
    // Memory index 10 is labelled "M11"; tone entries and book entries show their 0-based index.
    case ItemKind::DtmfMemory: return "M" + std::to_string(item.index + 1);
    case ItemKind::TwoToneEntry:
    case ItemKind::FiveToneEntry:
    case ItemKind::BookEntry: return std::to_string(item.index);
  }
  return {};
}

std::optional<ItemRef> ParseItemLabel(ItemKind kind, std::string_view label) {
  std::optional<ItemRef> item;
  switch (kind) {
    case ItemKind::Channel:
      // Tries the label of each channel number in turn, and the first match wins.
      for (int number = 1; number <= kLastSlot + 1 && !item; ++number)
        if (ChannelNumberLabel(number) == label) item = ItemRef{kind, number};
      break;
    case ItemKind::DtmfMemory:
      // "M11" parses to index 10. "M" alone is rejected here, and "M0" is rejected by the range
      // check below.
      if (label.size() > 1 && label.front() == 'M')
        if (const auto n = Number(label.substr(1))) item = ItemRef{kind, *n - 1};
      break;
    case ItemKind::TwoToneEntry:
    case ItemKind::FiveToneEntry:
    case ItemKind::BookEntry:
      if (const auto n = Number(label)) item = ItemRef{kind, *n};
      break;
  }
  if (item && !InRange(*item)) return std::nullopt;
  return item;
}

bool ItemExists(const AppState& state, const ItemRef& item) {
  // The range test comes first, so each index used below lies within its kind's count. A DTMF
  // memory exists when its length is positive, and a tone entry exists when it is not marked free.
  if (!InRange(item)) return false;
  const auto i = static_cast<std::size_t>(item.index);
  const ConfigRecord& c = state.config;
  switch (item.kind) {
    case ItemKind::Channel: return ChannelIsUsed(state.channels, item.index);
    case ItemKind::DtmfMemory: return c.Dtmf.Memory[i].Len > 0;
    case ItemKind::TwoToneEntry: return !c.TwoTone.Entry[i].Free;
    case ItemKind::FiveToneEntry: return !c.FiveTone.Entry[i].Free;
    case ItemKind::BookEntry: return !c.Book[i].IsEmpty();
  }
  return false;
}

}  // namespace tolvaro
