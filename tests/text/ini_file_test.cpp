/*
 * Tests IniFile's parsing, lookup, editing and text round trip. Section and key names match
 * without regard to case, and blanks around keys and values are trimmed. Set rewrites or adds one
 * line and keeps every other byte, and malformed text gives back its exact bytes.
 */
#include "text/ini_file.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

TEST(IniFile, LookupIsCaseInsensitiveAndTrimmed) {
  const auto ini = IniFile::FromText("[Language]\r\n  comPort =  ttyUSB0  \r\n[other]\r\nx=1\r\n");
  EXPECT_EQ(ini.Get("LANGUAGE", "comport"), "ttyUSB0");
  EXPECT_EQ(ini.Get("other", "X"), "1");
  EXPECT_FALSE(ini.Get("language", "x"));
  EXPECT_FALSE(ini.Get("missing", "x"));
  // Keys gives the key names as they are spelled in the file.
  EXPECT_EQ(ini.Keys("language"), (std::vector<std::string>{"comPort"}));
  EXPECT_TRUE(ini.Keys("missing").empty());
  // A CR that is not the line ending (NUL padding before the LF) is a blank too.
  EXPECT_EQ(IniFile::FromText(std::string("[s]\nk=ttyUSB0\r\0\0\n", 17)).Get("s", "k"), "ttyUSB0");
}

TEST(IniFile, SettingOneKeyKeepsTheRestByteForByte) {
  const std::string text = "; comment\r\n[language]\r\nIsFirstRun=1\r\nSkin = blue \r\n\r\n[tail]\r\nk=v";
  auto ini = IniFile::FromText(text);
  EXPECT_EQ(ini.Text(), text);
  ini.Set("LANGUAGE", "isfirstrun", "0");
  // The rewritten line takes the spelling given to Set, so "IsFirstRun" becomes "isfirstrun".
  EXPECT_EQ(ini.Text(), "; comment\r\n[language]\r\nisfirstrun=0\r\nSkin = blue \r\n\r\n[tail]\r\nk=v");
  // A new key goes after the last key line of its section, before the blank line.
  ini.Set("language", "comPort", "ttyS0");
  EXPECT_EQ(ini.Text(),
            "; comment\r\n[language]\r\nisfirstrun=0\r\nSkin = blue \r\ncomPort=ttyS0\r\n\r\n[tail]\r\nk=v");
  ini.Set("new", "a", "b");
  EXPECT_EQ(ini.Get("new", "a"), "b");
  EXPECT_EQ(ini.Get("tail", "k"), "v");
}

TEST(IniFile, EmptyOrMalformedTextGivesNoValues) {
  // "[a" has no closing bracket, so it starts no section and k=v is not in "a".
  for (std::string_view text : {"", "garbage\n=\n[", "[a\nk=v", "\xEF\xBB\xBF[s]\nk=v\n"}) {
    auto ini = IniFile::FromText(text);
    EXPECT_FALSE(ini.Get("a", "k")) << text;
    EXPECT_EQ(ini.Text(), text);
  }
  // A leading UTF-8 byte order mark is skipped, so [s] is still found.
  EXPECT_EQ(IniFile::FromText("\xEF\xBB\xBF[s]\nk=v\n").Get("s", "k"), "v");
}

}  // namespace
}  // namespace tolvaro
