#pragma once
// The check of a whole configuration before it reaches a radio: every
// problem at once, each with its level, its section, the item it belongs to
// (in the user's numbering), the field and a text with its values. It only
// reads: no prompt, no repair. The texts themselves are in problem_text.h.
//
// Levels: an error is something the radio would not hold as the file says
// (a value that does not fit its field, a call ID that is not digits, a code
// longer than its slot); a warning is written as it is but points at nothing
// or breaks a rule the editors keep; a note is worth knowing (duplicates,
// settings kept but inactive).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "config/item_reference.h"

namespace tolvaro {

enum class ProblemLevel : std::uint8_t { Error, Warning, Note };

// The sections, in the report's order.
enum class ProblemArea : std::uint8_t { Channels, Options, Scan, Dtmf, TwoTone, FiveTone, CommBook, Alert };

// What is wrong; each has one text in the language files.
enum class ProblemText : std::uint8_t {
  ValueDoesNotFit,       // %1 the stored value
  NotAFrequency,         // %1 the stored text
  CallIdNotDigits,       // %1 the call ID
  CodeTooLong,           // %1 the code's length, %2 the slot's
  CodeBadSymbol,         // %1 the code
  NotDigits,             // %1 the text
  NoSuchChannel,         // %1 the channel's label
  EmptyDtmfMemory,       // %1 "M11"
  FreeTwoToneEntry,      // %1 the entry's number
  FreeFiveToneEntry,     // %1 the entry's number
  FeatureOff,            // %1 "DTMF", "2-Tone" or "5-Tone"
  OutsideBand,           // %1 the frequency (MHz), %2 and %3 the band's limits
  StepNotOffered,        // %1 the stored step position
  NotOffered,            // %1 the stored value
  NameNotShowable,
  ReverseAndTalkAround,
  BothPttIds,
  SquelchNotOffered,
  PttIdCodeEmpty,        // %1 "DTMF" or "5-Tone"
  PasswordEmpty,
  DuplicateName,         // %1 the earlier channel's label
  DuplicateChannel,      // %1 the earlier channel's label
  DuplicateCallId,       // %1 the earlier entry's number
  DuplicateCode,         // %1 the earlier entry's number
  DuplicateTonePair,     // %1 the earlier entry's number
  InactiveSetting,
  EncoderRefused,        // a value of the section the check does not name
};

struct Problem {
  ProblemLevel level = ProblemLevel::Warning;
  ProblemArea area = ProblemArea::Channels;
  std::optional<ItemRef> item;  // the channel or entry; none for a section's own settings
  std::string_view field;       // the record's name of the field ("PriorityChannel1")
  ProblemText text = ProblemText::ValueDoesNotFit;
  std::vector<std::string> values;
  friend bool operator==(const Problem&, const Problem&) = default;
};

// What the check may rely on. The feature switches (DTMF, 2-Tone, 5-Tone)
// come from the program's settings and the last radio read, not from the
// data file: where they are not known (the command line) a feature used
// while switched off cannot be told.
struct CheckScope {
  bool featureSwitchesKnown = true;
};

// Every problem of the configuration, section by section in the report's
// order, channels in grid order.
std::vector<Problem> CheckConfiguration(const AppState& state, CheckScope scope = {});

// A setting that names an item (the power-on, priority and alarm channels,
// the alarm's identification), with the item it names; settings holding
// "none" are left out. The listing marks those whose item does not exist.
struct SettingReference {
  ProblemArea area;
  std::string_view field;  // the record's name of the field
  ItemRef target;
};
std::vector<SettingReference> SettingReferences(const AppState& state);

struct ProblemCounts {
  int errors = 0;
  int warnings = 0;
  int notes = 0;
};
ProblemCounts CountProblems(const std::vector<Problem>& problems);

}  // namespace tolvaro
