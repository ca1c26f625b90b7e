#include "print/print_selection.h"

#include <algorithm>

namespace tolvaro {
namespace {

constexpr std::array<std::string_view, kPrintSectionCount> kSectionNames = {
    "channels", "options", "dtmf", "2tone", "5tone", "book", "embedded", "alert"};

constexpr std::array<PrintText, kPrintSectionCount - 1> kSectionCaptions = {
    PrintText::ChannelsCaption, PrintText::OptionCaption,   PrintText::DtmfCaption,    PrintText::TwoToneCaption,
    PrintText::FiveToneCaption, PrintText::CommBookCaption, PrintText::EmbeddedCaption};

}  // namespace

bool PrintSelection::Any() const { return std::any_of(chosen.begin(), chosen.end(), [](bool on) { return on; }); }

PrintSelection PrintSelection::All() {
  PrintSelection all;
  all.chosen.fill(true);
  return all;
}

std::string_view SectionName(PrintSection s) { return kSectionNames[static_cast<std::size_t>(s)]; }

std::optional<PrintSelection> ParseSectionList(std::string_view list, std::string* unknown) {
  PrintSelection selection;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (name.empty()) continue;
    const auto it = std::find(kSectionNames.begin(), kSectionNames.end(), name);
    if (it == kSectionNames.end()) {
      if (unknown) *unknown = std::string(name);
      return std::nullopt;
    }
    selection.chosen[static_cast<std::size_t>(it - kSectionNames.begin())] = true;
  }
  if (!selection.Any()) return std::nullopt;
  return selection;
}

std::string SectionCaption(PrintSection s, const Language& language) {
  if (s == PrintSection::Alert) return language.Text(TextKey::AlertTitle);
  return PrintTextOf(kSectionCaptions[static_cast<std::size_t>(s)], language.Index());
}

}  // namespace tolvaro
