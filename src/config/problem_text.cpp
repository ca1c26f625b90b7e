/*
 * Turns a Problem from the configuration check into one line of text in the user's language. Two
 * fixed tables drive it: one maps each problem text to its language key, and the other maps an
 * area and a field name to the caption the field's editor shows. ProblemLine joins the level, the
 * area title, the item label and the plain field caption, then the message with its values filled
 * in by WithValues. Both tables are searched in order, so the first matching row wins; a field
 * with no row falls back to its record name, and a problem text with no row falls back to an empty
 * message.
 */
#include "config/problem_text.h"

#include <array>
#include <utility>
#include <variant>

#include "text/language_keys.h"
#include "text/option_captions.h"

namespace tolvaro {
namespace {

struct TextRow {
  ProblemText text;
  TextKey key;
};
// ProblemMessage searches this table in order; a ProblemText with no row here gives an empty
// message rather than an error, so each new problem text needs a row.
constexpr std::array<TextRow, 27> kProblemTexts = {{
    {ProblemText::ValueDoesNotFit, TextKey::ProblemValueDoesNotFit},
    {ProblemText::NotAFrequency, TextKey::ProblemNotAFrequency},
    {ProblemText::CallIdNotDigits, TextKey::ProblemCallIdNotDigits},
    {ProblemText::CodeTooLong, TextKey::ProblemCodeTooLong},
    {ProblemText::CodeBadSymbol, TextKey::ProblemCodeBadSymbol},
    {ProblemText::NotDigits, TextKey::ProblemNotDigits},
    {ProblemText::NoSuchChannel, TextKey::ProblemNoSuchChannel},
    {ProblemText::EmptyDtmfMemory, TextKey::ProblemEmptyDtmfMemory},
    {ProblemText::FreeTwoToneEntry, TextKey::ProblemFreeTwoToneEntry},
    {ProblemText::FreeFiveToneEntry, TextKey::ProblemFreeFiveToneEntry},
    {ProblemText::FeatureOff, TextKey::ProblemFeatureOff},
    {ProblemText::OutsideBand, TextKey::ProblemOutsideBand},
    {ProblemText::StepNotOffered, TextKey::ProblemStepNotOffered},
    {ProblemText::NotOffered, TextKey::ProblemNotOffered},
    {ProblemText::NameNotShowable, TextKey::ProblemNameNotShowable},
    {ProblemText::ReverseAndTalkAround, TextKey::ProblemReverseAndTalkAround},
    {ProblemText::BothPttIds, TextKey::ProblemBothPttIds},
    {ProblemText::SquelchNotOffered, TextKey::ProblemSquelchNotOffered},
    {ProblemText::PttIdCodeEmpty, TextKey::ProblemPttIdCodeEmpty},
    {ProblemText::PasswordEmpty, TextKey::ProblemPasswordEmpty},
    {ProblemText::DuplicateName, TextKey::ProblemDuplicateName},
    {ProblemText::DuplicateChannel, TextKey::ProblemDuplicateChannel},
    {ProblemText::DuplicateCallId, TextKey::ProblemDuplicateCallId},
    {ProblemText::DuplicateCode, TextKey::ProblemDuplicateCode},
    {ProblemText::DuplicateTonePair, TextKey::ProblemDuplicateTonePair},
    {ProblemText::InactiveSetting, TextKey::ProblemInactiveSetting},
    {ProblemText::EncoderRefused, TextKey::ProblemEncoderRefused},
}};

// A field's caption: a key of "OTHER" or "OPTION", or a text that is the same
// in every language.
using Caption = std::variant<TextKey, OptionKey, std::string_view>;

// Rows are keyed by area and field together: the same record name appears in more than one area
// ("BeginCode" in DTMF and 5-Tone), and several channel fields share one caption (TxToneMode,
// TxCtcssIndex and TxDcsCode all show as Encode).
struct CaptionRow {
  ProblemArea area;
  std::string_view field;
  Caption caption;
};
// The captions of the fields the check names, as their editors label them.
const std::array<CaptionRow, 45> kFieldCaptions = {{
    {ProblemArea::Channels, "RxFreq", TextKey::RxFrequency},
    {ProblemArea::Channels, "TxOffset", TextKey::TxFrequency},
    {ProblemArea::Channels, "Name", TextKey::ChannelName},
    {ProblemArea::Channels, "StepIndex", TextKey::Step},
    {ProblemArea::Channels, "Bandwidth", TextKey::Bandwidth},
    {ProblemArea::Channels, "TxPower", TextKey::Power},
    {ProblemArea::Channels, "TxToneMode", TextKey::Encode},
    {ProblemArea::Channels, "RxToneMode", TextKey::Decode},
    {ProblemArea::Channels, "TxCtcssIndex", TextKey::Encode},
    {ProblemArea::Channels, "TxDcsCode", TextKey::Encode},
    {ProblemArea::Channels, "RxCtcssIndex", TextKey::Decode},
    {ProblemArea::Channels, "RxDcsCode", TextKey::Decode},
    {ProblemArea::Channels, "OptionalSignal", TextKey::Signalling},
    {ProblemArea::Channels, "DtmfCode", TextKey::Signalling},
    {ProblemArea::Channels, "TwoToneCode", TextKey::Signalling},
    {ProblemArea::Channels, "FiveToneCode", TextKey::Signalling},
    {ProblemArea::Channels, "DtmfPttId", TextKey::DtmfPttId},
    {ProblemArea::Channels, "FiveTonePttId", TextKey::FiveTonePttId},
    {ProblemArea::Channels, "Reverse", TextKey::Reverse},
    {ProblemArea::Channels, "TalkAround", TextKey::TalkAround},
    {ProblemArea::Channels, "SquelchMode", TextKey::SquelchMode},
    {ProblemArea::Channels, "PttIdCode", TextKey::PttIdCode},
    {ProblemArea::Channels, "TxInhibit", TextKey::TxInhibit},
    {ProblemArea::Channels, "Compander", TextKey::Compander},
    {ProblemArea::Channels, "BusyLock", TextKey::BusyLock},
    {ProblemArea::Channels, "PttIdDecode", TextKey::PttIdDecode},
    {ProblemArea::Options, "OptionChannel", option_caption::kPowerOnChannel},
    {ProblemArea::Options, "PowerOnPassword", option_caption::kPowerOnPassword},
    {ProblemArea::Scan, "PriorityChannel1", TextKey::ScanPriorityChannel1},
    {ProblemArea::Scan, "PriorityChannel2", TextKey::ScanPriorityChannel2},
    {ProblemArea::Alert, "AlarmIdType", TextKey::AlarmIdType},
    {ProblemArea::Alert, "AlarmIdCode", TextKey::AlarmIdCode},
    {ProblemArea::Alert, "AlarmChannel", TextKey::AlarmChannel},
    {ProblemArea::Dtmf, "BeginCode", OptionKey::PttIdBegin},
    {ProblemArea::Dtmf, "EndCode", OptionKey::PttIdEnd},
    {ProblemArea::Dtmf, "KillCode", OptionKey::KillCode},
    {ProblemArea::Dtmf, "StunCode", OptionKey::StunCode},
    {ProblemArea::Dtmf, "Code", OptionKey::Code},
    {ProblemArea::TwoTone, "Tone1", OptionKey::Tone1},
    {ProblemArea::FiveTone, "SelfId", OptionKey::OwnIdentity},
    {ProblemArea::FiveTone, "BeginCode", OptionKey::PttIdBegin},
    {ProblemArea::FiveTone, "EndCode", OptionKey::PttIdEnd},
    {ProblemArea::FiveTone, "InfoCode", OptionKey::InformationCode},
    {ProblemArea::FiveTone, "Code", OptionKey::Code},
    {ProblemArea::CommBook, "CallId", TextKey::CallIdCaption},
}};

// Resolves whichever alternative the variant holds: a TextKey through Text, an OptionKey through
// Option, and a literal copied as it stands.
std::string CaptionText(const Caption& caption, const Language& language) {
  if (const auto* key = std::get_if<TextKey>(&caption)) return language.Text(*key);
  if (const auto* key = std::get_if<OptionKey>(&caption)) return language.Option(*key);
  return std::string(std::get<std::string_view>(caption));
}

// Captions may carry a unit ("Alarm time (s)") or an accelerator ("&Read");
// a problem line names the field only.
std::string Plain(std::string text) {
  // Every '&' goes first, so "&Read" becomes "Read". The unit is then cut from the last " (" on,
  // so "Alarm time (s)" becomes "Alarm time". The size check leaves texts of four characters or
  // fewer untouched.
  std::erase(text, '&');
  if (text.size() > 4 && text.back() == ')')
    if (const auto open = text.rfind(" ("); open != std::string::npos) text.erase(open);
  return text;
}

}  // namespace

std::string WithValues(std::string text, const std::vector<std::string>& values) {
  // Marks are replaced from the highest number down so that "%1" cannot match the front of "%10":
  // with ten values, "%10" becomes values[9] before the "%1" pass runs. Each search resumes past
  // the value just inserted, so a value that holds its own mark is not replaced again in that
  // pass.
  for (std::size_t i = values.size(); i-- > 0;) {
    const std::string mark = "%" + std::to_string(i + 1);
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

std::string LevelText(ProblemLevel level, const Language& language) {
  switch (level) {
    case ProblemLevel::Error: return language.Text(TextKey::LevelError);
    case ProblemLevel::Warning: return language.Text(TextKey::LevelWarning);
    case ProblemLevel::Note: return language.Text(TextKey::LevelNote);
  }
  // Reached only for a level outside the enumerators; the line then starts with an empty level
  // word.
  return {};
}

std::string AreaTitle(ProblemArea area, const Language& language) {
  switch (area) {
    case ProblemArea::Channels: return language.Text(TextKey::ChannelsSection);
    case ProblemArea::Options: return language.Text(TextKey::NodeOptions);
    case ProblemArea::Scan: return language.Text(TextKey::ScanTitle);
    case ProblemArea::Dtmf: return language.Text(TextKey::NodeDtmf);
    case ProblemArea::TwoTone: return language.Text(TextKey::NodeTwoTone);
    case ProblemArea::FiveTone: return language.Text(TextKey::NodeFiveTone);
    case ProblemArea::CommBook: return language.Text(TextKey::NodeCommBook);
    case ProblemArea::Alert: return language.Text(TextKey::AlertTitle);
  }
  // An area outside the enumerators gives an empty title, which ProblemLine still joins.
  return {};
}

std::string ProblemItemText(const Problem& problem, const Language& language) {
  if (!problem.item) return {};
  // Only a channel gets the row title before its label (for example "CH 12"); DTMF memories and
  // tone or book entries show their bare label, such as "M11" or "20".
  if (problem.item->kind == ItemKind::Channel)
    return language.Text(TextKey::ChannelRowTitle) + " " + ItemLabel(*problem.item);
  return ItemLabel(*problem.item);
}

std::string ProblemFieldText(const Problem& problem, const Language& language) {
  for (const CaptionRow& row : kFieldCaptions)
    if (row.area == problem.area && row.field == problem.field) return Plain(CaptionText(row.caption, language));
  return std::string(problem.field);
}

std::string ProblemMessage(const Problem& problem, const Language& language) {
  for (const TextRow& row : kProblemTexts)
    if (row.text == problem.text) return WithValues(language.Text(row.key), problem.values);
  return {};
}

std::string ProblemLine(const Problem& problem, const Language& language) {
  std::string where = AreaTitle(problem.area, language);
  // The item and the field each add a space and their text only when they are not empty. For a
  // Scan problem with no item on PriorityChannel1, the middle part is the Scan title followed by
  // the field's caption.
  for (const std::string& part : {ProblemItemText(problem, language), ProblemFieldText(problem, language)})
    if (!part.empty()) where += " " + part;
  return LevelText(problem.level, language) + ": " + where + ": " + ProblemMessage(problem, language);
}

std::string ProblemCountText(const ProblemCounts& counts, const Language& language) {
  // The counts go in a fixed order: %1 is errors, %2 is warnings and %3 is notes.
  return WithValues(language.Text(TextKey::ProblemCount),
                    {std::to_string(counts.errors), std::to_string(counts.warnings), std::to_string(counts.notes)});
}

}  // namespace tolvaro
