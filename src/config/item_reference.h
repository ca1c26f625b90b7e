#pragma once
// The items of a configuration that its fields point at (channels, DTMF dial
// memories, 2-Tone and 5-Tone decode entries, communication-book entries),
// named as the user sees them, and whether the item a stored number names
// exists, for the check of a configuration and its messages. The text form
// of a configuration has keys of its own (textconfig/config_references.h):
// it writes `none`, numbers 5-Tone entries 1..100 and refuses a value no key
// names, where the check names even a damaged value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/app_state.h"

namespace tolvaro {

enum class ItemKind : std::uint8_t { Channel, DtmfMemory, TwoToneEntry, FiveToneEntry, BookEntry };

struct ItemRef {
  ItemKind kind = ItemKind::Channel;
  // Channel: its Number 1..203; DTMF memory 0..15; 2-Tone entry 0..31;
  // 5-Tone entry 0..99; book entry: its position 0..127.
  int index = 0;
  friend bool operator==(const ItemRef&, const ItemRef&) = default;
};

// How a stored number names an item.
enum class RefForm : std::uint8_t {
  ChannelNumber,  // a channel Number, 0 none (scan priority and alarm channels)
  ChannelSlot,    // a channel slot, Number - 1 (the power-on channel); 0 is channel "0"
  DtmfMemory,     // 0..15 for M1..M16 (a channel's DTMF code, the alarm's identification)
  TwoToneEntry,   // the entry's index 0..31, as the channel editor lists it
  FiveToneEntry,  // the entry's index 0..99, as the channel and alert editors list it
};

// The item a stored number names; nothing when the number means "none".
// A number outside the item's range still names an item (one that does not
// exist), so a damaged file shows what it holds.
std::optional<ItemRef> ReferencedItem(RefForm form, int stored);

// The stored number for an item, the other way round.
int StoredReference(RefForm form, const ItemRef& item);

// The item's label as the editors show it: a channel's grid label ("12",
// "PA", "VFO"), "M11", a 2-Tone or 5-Tone entry's number ("20"), a book
// entry's number. A channel Number outside 1..203 is named by its slot as the
// memory channels are (Number 256 is "255").
std::string ItemLabel(const ItemRef& item);

// The item a label names, for `kind`; nothing when the label names none.
std::optional<ItemRef> ParseItemLabel(ItemKind kind, std::string_view label);

// Whether the item exists: a channel listed and in use, a DTMF memory with a
// length, a 2-Tone or 5-Tone entry in use, a book entry with a call ID.
bool ItemExists(const AppState& state, const ItemRef& item);

}  // namespace tolvaro
