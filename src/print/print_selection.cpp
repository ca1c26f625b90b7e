/*
 * Handles the section choice for printing: it tests and fills the chosen flags, names sections
 * through the editor registry, parses a comma-separated list of names into a selection, and picks
 * each box's caption from a print text or from the editor's tree caption.
 */
#include "print/print_selection.h"

#include <algorithm>

namespace tolvaro {
namespace {

// The print list's own captions of the sections, in section order; a section
// without one shows its editor's tree caption.
constexpr std::array<std::optional<PrintText>, kPrintSectionCount> kSectionCaptions = {
    PrintText::ChannelsCaption, PrintText::OptionCaption,   PrintText::DtmfCaption,     PrintText::TwoToneCaption,
    PrintText::FiveToneCaption, PrintText::CommBookCaption, PrintText::EmbeddedCaption, std::nullopt};

}  // namespace

bool PrintSelection::Any() const { return std::any_of(chosen.begin(), chosen.end(), [](bool on) { return on; }); }

PrintSelection PrintSelection::All() {
  PrintSelection all;
  all.chosen.fill(true);
  return all;
}

std::string_view SectionName(PrintSection s) { return FindEditorByReport(s)->reportName; }

std::string SectionNameList() {
  std::string list;
  for (std::size_t i = 0; i < kPrintSectionCount; ++i) {
    if (i > 0) list += ", ";
    list += SectionName(static_cast<PrintSection>(i));
  }
  return list;
}

// Example: "dtmf,,5tone" skips the empty piece and sets Dtmf and FiveTone. "dtmf,x" stores "x" in
// unknown and gives nothing. "" or "," gives nothing, because no section is set. A repeated name
// just sets its section again, and names must match a reportName exactly.
std::optional<PrintSelection> ParseSectionList(std::string_view list, std::string* unknown) {
  PrintSelection selection;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (name.empty()) continue;
    const auto editors = EditorRegistry();
    const auto it = std::find_if(editors.begin(), editors.end(),
                                 [name](const EditorEntry& e) { return e.report && e.reportName == name; });
    if (it == editors.end()) {
      if (unknown) *unknown = std::string(name);
      return std::nullopt;
    }
    selection.Set(*it->report, true);
  }
  if (!selection.Any()) return std::nullopt;
  return selection;
}

std::string SectionCaption(PrintSection s, const Language& language) {
  // A section whose entry in kSectionCaptions is nullopt (the last one) falls back to its editor's
  // tree caption in the current language.
  if (const auto caption = kSectionCaptions[static_cast<std::size_t>(s)]) return PrintTextOf(*caption, language.Index());
  return language.Text(FindEditorByReport(s)->treeCaption);
}

}  // namespace tolvaro
