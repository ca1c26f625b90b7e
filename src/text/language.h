#pragma once
// The language of the run and the captions looked up by key in the language
// files ("language/english.ini", "language/chinese.ini", UTF-8). Section
// "OTHER" holds captions, "OPTION" the signalling editors' texts and "MSG" a
// few prompts; their keys are named in "text/language_keys.h" (and the option
// dialog's in "text/option_captions.h"), which only the files that name a key
// include. A missing file or key gives the empty text.

#include <cstdint>
#include <string>
#include <string_view>

#include "text/ini_file.h"
#include "text/language_key_types.h"

namespace tolvaro {

enum class LanguageIndex : std::int16_t { English = 1, Chinese = 2 };

// "english.ini" or "chinese.ini".
std::string LanguageFileName(LanguageIndex index);

// Chinese for a zh_CN locale (the language of simplified Chinese), English for
// every other locale, as read from a POSIX locale name such as "zh_CN.UTF-8".
LanguageIndex LanguageForLocale(std::string_view localeName);

class Language {
 public:
  Language() = default;
  // Loads "<dataFolder>/language/<file>"; a missing file leaves every text empty.
  static Language Load(const std::string& dataFolder, LanguageIndex index);

  LanguageIndex Index() const { return index_; }
  // Caption of a key in section "OTHER" (LangText).
  std::string Text(TextKey key) const;
  // Text of a key in section "OPTION" (signalling editors).
  std::string Option(OptionKey key) const;
  // Text of a key in section "MSG".
  std::string Msg(MsgKey key) const;

 private:
  LanguageIndex index_ = LanguageIndex::English;
  IniFile file_;
};

}  // namespace tolvaro
