/*
 * Converts between the stored integer of a reference field and the radio key that names it in the
 * text form, with one case per ReferenceKind. ReferenceText turns a stored value into its key.
 * ParseReference reads a key back with a loose per-kind decode followed by a round trip through
 * ReferenceText, so reading and writing agree on exactly one spelling per value. ReferenceKindText
 * gives the wording of each kind's range for problem messages.
 */
#include "textconfig/config_references.h"

#include <charconv>

#include "core/channels.h"
#include "core/comm_book.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone.h"
#include "signalling/two_tone.h"

namespace tolvaro {

namespace {

std::optional<int> Decimal(std::string_view text) {
  // At most four digits, so the value fits an int and from_chars cannot fail after the digit
  // check; signs, spaces and empty text are refused.
  if (text.empty() || text.size() > 4) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The channel Number a grid label names, or 0.
int NumberOfLabel(std::string_view text) {
  // A linear search over every Number compares labels, so only the exact labels ChannelNumberLabel
  // produces are accepted.
  for (int number = 1; number <= kSlotCount; ++number)
    if (ChannelNumberLabel(number) == text) return number;
  return 0;
}

}  // namespace

std::string_view ReferenceKindText(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::Channel: return "a channel (0..199, PA, PB, VFO) or none";
    case ReferenceKind::ChannelSlot: return "a channel (0..199, PA, PB)";
    case ReferenceKind::DtmfMemory: return "a DTMF memory (M1..M16)";
    case ReferenceKind::TwoToneEntry: return "a 2-Tone entry (0..31)";
    case ReferenceKind::FiveToneEntry: return "a 5-Tone entry (1..100)";
    case ReferenceKind::BookPosition: return "a book position (0..127)";
  }
  return {};
}

std::optional<std::string> ReferenceText(ReferenceKind kind, int stored) {
  switch (kind) {
    case ReferenceKind::Channel:
      if (stored == 0) return "none";
      if (stored >= 1 && stored <= kSlotCount) return ChannelNumberLabel(stored);
      return std::nullopt;
    case ReferenceKind::ChannelSlot:
      // A slot is one less than a Number, so slot 0 shows as the label of Number 1, and values
      // past kSlotPB have no key.
      if (stored >= 0 && stored <= kSlotPB) return ChannelNumberLabel(stored + 1);
      return std::nullopt;
    case ReferenceKind::DtmfMemory:
      // The key is one more than the stored index: stored 3 gives "M4".
      if (stored >= 0 && stored < static_cast<int>(kDtmfMemoryCount)) return "M" + std::to_string(stored + 1);
      return std::nullopt;
    case ReferenceKind::TwoToneEntry:
      if (stored >= 0 && stored < static_cast<int>(kTwoToneEntryCount)) return std::to_string(stored);
      return std::nullopt;
    case ReferenceKind::FiveToneEntry:
      if (stored >= 0 && stored < static_cast<int>(kFiveToneEntryCount)) return std::to_string(stored + 1);
      return std::nullopt;
    case ReferenceKind::BookPosition:
      if (stored >= 0 && stored < static_cast<int>(kCommBookEntryCount)) return std::to_string(stored);
      return std::nullopt;
  }
  return std::nullopt;
}

ParsedReference ParseReference(ReferenceKind kind, std::string_view text) {
  // A value is taken when writing it again gives the same text, so every
  // key has exactly one spelling ("M01" and "007" are refused).
  std::optional<int> stored;
  switch (kind) {
    case ReferenceKind::Channel:
      if (text == "none") {
        stored = 0;
      } else if (const int number = NumberOfLabel(text); number != 0) {
        stored = number;
      }
      break;
    case ReferenceKind::ChannelSlot:
      if (const int number = NumberOfLabel(text); number != 0) stored = number - 1;
      break;
    case ReferenceKind::DtmfMemory:
      if (text.size() >= 2 && text[0] == 'M') {
        // "M0" decodes to stored -1, which ReferenceText has no key for, so the round trip below
        // refuses it.
        if (const auto n = Decimal(text.substr(1))) stored = *n - 1;
      }
      break;
    case ReferenceKind::TwoToneEntry:
    case ReferenceKind::BookPosition:
      stored = Decimal(text);
      break;
    case ReferenceKind::FiveToneEntry:
      if (const auto n = Decimal(text)) stored = *n - 1;
      break;
  }
  // The round trip refuses extra spellings and out-of-range values: "007" decodes to 7 but writes
  // back as "7", so it does not match.
  if (stored && ReferenceText(kind, *stored) == text) return {stored, {}};
  return {std::nullopt, "\"" + std::string(text) + "\" is not " + std::string(ReferenceKindText(kind))};
}

}  // namespace tolvaro
