#pragma once
// Texts as readers see them (TrimAtNul, space padded): the power-on texts and
// the book names lose trailing spaces when written, and a short tone name
// comes back space padded instead of NUL-terminated. Round-trip checks compare
// records through this view.

#include <type_traits>

#include "config/config_record.h"
#include "core/option_settings.h"

namespace tolvaro::testing {

inline ConfigRecord AsReadersSeeTexts(ConfigRecord c) {
  auto settle = [](auto& text) { text = std::remove_reference_t<decltype(text)>::From(text.Text()); };
  settle(c.Options->PowerOnMessage);
  settle(c.Options->PowerOnPassword);
  for (auto& e : c.Book.entries) settle(e.Name);
  for (auto& e : c.TwoTone.Entry) settle(e.Name);
  for (auto& e : c.FiveTone.Entry) settle(e.Name);
  for (auto& i : c.FiveTone.InfoCode) settle(i.Name);
  return c;
}

}  // namespace tolvaro::testing
