#pragma once
// Texts built into the programs in both languages (the ones the language
// files do not carry), kept as a table of rows and looked up by their id.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/language.h"

namespace tolvaro {

template <typename Id>
struct BilingualText {
  Id id;
  std::string_view english;
  std::string_view chinese;
};

// The row's text in `language`; empty for an id the table lacks.
template <typename Id, std::size_t N>
std::string LookUpText(const std::array<BilingualText<Id>, N>& table, Id id, LanguageIndex language) {
  for (const auto& row : table)
    if (row.id == id) return std::string(language == LanguageIndex::Chinese ? row.chinese : row.english);
  return {};
}

}  // namespace tolvaro
