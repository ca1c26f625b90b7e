/*
 * Maps language indexes and locale names to language files, loads one language's INI file, and
 * looks up its "OTHER", "OPTION" and "MSG" sections by numeric key. Each lookup falls back to the
 * empty text.
 */
#include "text/language.h"

#include <array>
#include <cstdio>

namespace tolvaro {

std::string LanguageFileName(LanguageIndex index) {
  return index == LanguageIndex::Chinese ? "chinese.ini" : "english.ini";
}

LanguageIndex LanguageForLocale(std::string_view localeName) {
  // "zh_CN", "zh_CN.UTF-8", "zh_CN@..."; zh_TW, zh_HK and others stay English.
  const auto base = localeName.substr(0, localeName.find_first_of(".@"));
  return base == "zh_CN" ? LanguageIndex::Chinese : LanguageIndex::English;
}

Language Language::Load(const std::string& dataFolder, LanguageIndex index) {
  Language lang;
  lang.index_ = index;
  // If the load fails, the default empty IniFile stays, but the index is still set.
  if (auto ini = IniFile::Load(dataFolder + "/language/" + LanguageFileName(index))) lang.file_ = std::move(*ini);
  return lang;
}

std::string Language::Text(TextKey key) const {
  // Keys are the enum's decimal value, so FontSize is looked up as "21".
  return file_.GetOr("OTHER", std::to_string(static_cast<std::int32_t>(key)), "");
}

std::string Language::Option(OptionKey key) const {
  return file_.GetOr("OPTION", std::to_string(static_cast<std::int32_t>(key)), "");
}

std::string Language::Msg(MsgKey key) const {
  // Four upper-case hexadecimal digits: 0x900C is "900C".
  std::array<char, 5> name{};
  // Five characters hold four digits plus the terminating NUL, and any 16-bit key fits in four
  // hexadecimal digits.
  std::snprintf(name.data(), name.size(), "%04X", static_cast<unsigned>(key));
  return file_.GetOr("MSG", name.data(), "");
}

}  // namespace tolvaro
