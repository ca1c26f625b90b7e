// The INI reader behind "mysetup.ini" and the language files, and the
// 8-byte "Setting.ini". Any bytes parse; the text comes back byte for byte;
// the start-up settings read from it, written back and read again are the
// same and need no repair; a key set is read back; the feature flags file
// gives its first eight bytes and saves them back.

#include <filesystem>

#include "fuzz_support.h"
#include "text/ini_file.h"
#include "text/language.h"
#include "config/startup_settings.h"
#include "text/language_keys.h"

using namespace tolvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  IniFile ini = IniFile::FromText(text);
  FUZZ_CHECK(ini.Text() == text);

  bool repaired = false;
  const StartupSettings settings = ReadStartupSettings(ini, repaired);
  WriteStartupSettings(ini, settings);
  bool repairedAgain = true;
  FUZZ_CHECK(ReadStartupSettings(IniFile::FromText(ini.Text()), repairedAgain) == settings);
  FUZZ_CHECK(!repairedAgain);

  ini.Set("Fuzz", "Key", "value");
  FUZZ_CHECK(IniFile::FromText(ini.Text()).Get("fuzz", "key") == "value");
  for (const auto& key : ini.Keys("language")) (void)ini.Get("language", key);

  // The same text as a language file.
  std::filesystem::create_directories(folder.Path() / "language");
  folder.Put("language/" + LanguageFileName(LanguageIndex::English), std::span(data, size));
  const Language language = Language::Load(folder.Path().string(), LanguageIndex::English);
  FUZZ_CHECK(language.Text(TextKey::FrequencyOutsideBand) == IniFile::FromText(text).GetOr("OTHER", "2001", ""));
  FUZZ_CHECK(language.Msg(MsgKey::CodesNeedFiveDigits) == IniFile::FromText(text).GetOr("MSG", "900C", ""));
  FUZZ_CHECK(language.Option(OptionKey::Ok) == IniFile::FromText(text).GetOr("OPTION", "60024", ""));

  // The same bytes as "Setting.ini".
  const auto flagsPath = folder.Put("Setting.ini", std::span(data, size));
  const FeatureFlags flags = ReadFeatureFlagsFile(flagsPath);
  if (size >= 8) {
    FUZZ_CHECK(flags.FiveToneEnabled.Stored() == static_cast<std::int16_t>(data[0] | data[1] << 8));
    FUZZ_CHECK(flags.FeatureFlag4.Stored() == static_cast<std::int16_t>(data[6] | data[7] << 8));
  } else {
    FUZZ_CHECK(flags == FeatureFlags{});
  }
  FUZZ_CHECK(WriteFeatureFlagsFile(flagsPath, flags));
  FUZZ_CHECK(ReadFeatureFlagsFile(flagsPath) == flags);
  return 0;
}
