/*
 * Turns the list of configuration differences into sections of display lines, each with both
 * values and the channel it concerns. It keeps the difference count for the summary.
 */
#include "print/comparison_form.h"

#include <map>

#include "core/channels.h"
#include "print/shown_configuration.h"
#include "text/messages.h"

namespace tolvaro {

ComparisonForm::ComparisonForm(const AppState& shown, const AppState& other, std::string otherCaption,
                               const Language& language)
    : language_(language), otherCaption_(std::move(otherCaption)) {
  // A line's owner names its channel as the grid's row title does ("CH 10").
  std::map<std::string, int> channelOfOwner;
  // Each slot's owner label maps back to its number, so a difference owned by a channel gets that
  // channel's grid row; other owners leave channel at 0.
  for (int number = 1; number <= kSlotCount; ++number) channelOfOwner.emplace(ChannelOwnerLabel(number, language), number);

  for (const ConfigDifference& d : CompareConfigurations(shown, other, language)) {
    // The differences come grouped by section; a new title opens a section.
    if (sections_.empty() || sections_.back().title != d.section) sections_.push_back({d.section, {}});
    Line line;
    // Owner "CH 10" and label "RX frequency" give "CH 10  RX frequency".
    line.field = d.owner.empty() ? d.label : d.owner + "  " + d.label;
    const auto shownValue = [&](const std::string& value) {
      // A value equal to kNoValue shows as the CompareNoValue message in the current language.
      return value == kNoValue ? MessageText(Msg::CompareNoValue, language.Index()) : value;
    };
    line.before = shownValue(d.before);
    line.after = shownValue(d.after);
    if (const auto found = channelOfOwner.find(d.owner); found != channelOfOwner.end()) line.channel = found->second;
    sections_.back().lines.push_back(std::move(line));
    ++count_;
  }
}

std::vector<std::string> ComparisonForm::Headers() const {
  const auto index = language_.Index();
  return {MessageText(Msg::CompareField, index), MessageText(Msg::CompareThis, index), otherCaption_};
}

std::string ComparisonForm::Summary() const {
  const auto index = language_.Index();
  // No differences give the CompareNone message; otherwise CompareCount is filled in with the
  // count, e.g. "3 difference(s)".
  if (count_ == 0) return MessageText(Msg::CompareNone, index);
  return MessageText(Msg::CompareCount, index, {std::to_string(count_)});
}

}  // namespace tolvaro
