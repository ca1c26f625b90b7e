#pragma once
// How the text form of a configuration names what a field points at: by the
// radio's own keys, never by a made-up id. A channel by its grid label ("0"
// .. "199", "PA", "PB", "VFO"), a DTMF dial memory as "M1" .. "M16", a 2-Tone
// entry by its number 0..31, a 5-Tone entry by its number 1..100, a book
// position by 0..127, and a stored 0 that means "none" as `none`. The stored
// value is written even when it points at nothing; only a value no key can
// name is left to the caller (which writes the stored integer).

#include <optional>
#include <string>
#include <string_view>

namespace tolvaro {

// The kinds of reference a field can hold.
enum class ReferenceKind {
  Channel,        // a channel Number 1..203, 0 none
  ChannelSlot,    // a slot 0..201 (the options' power-on channel)
  DtmfMemory,     // 0..15 shown as M1..M16
  TwoToneEntry,   // 0..31
  FiveToneEntry,  // 0..99 shown as 1..100
  BookPosition,   // 0..127
};

// The key of a stored reference, or nothing when no key names that value.
std::optional<std::string> ReferenceText(ReferenceKind kind, int stored);

// The stored value of a key, or the message that says what the field takes.
struct ParsedReference {
  std::optional<int> stored;
  std::string problem;
};
ParsedReference ParseReference(ReferenceKind kind, std::string_view text);

// What a field of that kind takes, for messages ("a channel (0..199, PA, PB, VFO or none)").
std::string_view ReferenceKindText(ReferenceKind kind);

}  // namespace tolvaro
