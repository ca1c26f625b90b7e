#pragma once
// Which sections of the data set a report holds. The report always prints
// them in the order of PrintSection, whatever order they were chosen in. Each
// section shows one editor's data; the editor's row in the registry
// (shell/editor_registry.h) names it for the command line.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "print/print_texts.h"
#include "shell/editor_registry.h"

namespace tolvaro {

struct PrintSelection {
  std::array<bool, kPrintSectionCount> chosen{};

  bool Has(PrintSection s) const { return chosen[static_cast<std::size_t>(s)]; }
  void Set(PrintSection s, bool on) { chosen[static_cast<std::size_t>(s)] = on; }
  bool Any() const;
  static PrintSelection All();
};

// The command line's name of a section, its editor's `reportName`:
// "channels", "options", "dtmf", "2tone", "5tone", "book", "embedded", "alert".
std::string_view SectionName(PrintSection s);
// Every section's name in report order, separated by ", ".
std::string SectionNameList();

// A comma-separated list of section names in any order; nothing when a name
// is unknown or the list names no section. `unknown` receives the first
// unknown name.
std::optional<PrintSelection> ParseSectionList(std::string_view list, std::string* unknown = nullptr);

// The caption of a section's box in the print list: its print text, else its
// editor's tree caption (the emergency alert's TextKey::AlertTitle).
std::string SectionCaption(PrintSection s, const Language& language);

}  // namespace tolvaro
