/*
 * Tests how the language is chosen from a locale name and how Language loads its texts from the
 * shipped files under TOLVARO_TEST_DATA_DIR. It checks that the English and Chinese files hold the
 * same keys, each with a text. A missing folder gives empty texts, and MessageText gives texts
 * from tables that take no folder.
 */
#include "text/language.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "text/language_keys.h"
#include "text/messages.h"
#include "text/option_captions.h"

namespace tolvaro {
namespace {

TEST(Language, LocaleChoosesChineseOnlyForMainlandChinese) {
  // Only the zh_CN locale chooses Chinese, with or without an encoding suffix. Other Chinese
  // regions and an empty locale give English.
  EXPECT_EQ(LanguageForLocale("zh_CN.UTF-8"), LanguageIndex::Chinese);
  EXPECT_EQ(LanguageForLocale("zh_CN"), LanguageIndex::Chinese);
  EXPECT_EQ(LanguageForLocale("zh_TW.UTF-8"), LanguageIndex::English);
  EXPECT_EQ(LanguageForLocale("zh_HK"), LanguageIndex::English);
  EXPECT_EQ(LanguageForLocale("de_DE.UTF-8"), LanguageIndex::English);
  EXPECT_EQ(LanguageForLocale(""), LanguageIndex::English);
}

TEST(Language, ShippedFilesHaveTheSameKeysInBothLanguages) {
  const auto en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  const auto zh = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::Chinese);
  EXPECT_EQ(en.Text(TextKey::Ok), "OK");
  EXPECT_EQ(zh.Text(TextKey::Ok), "确定");
  for (const TextKey key : {TextKey::FontFamily, TextKey::FontSize, TextKey::Ok, TextKey::Cancel, TextKey::PowerHigh,
                            TextKey::PowerLow, TextKey::None, TextKey::PowerMiddle, TextKey::FrequencyOutsideBand}) {
    EXPECT_FALSE(en.Text(key).empty()) << static_cast<int>(key);
    EXPECT_FALSE(zh.Text(key).empty()) << static_cast<int>(key);
  }
  // Some keys give an empty text even when the file has loaded.
  EXPECT_EQ(en.Text(TextKey::Blank), "");
  EXPECT_EQ(en.Text(option_caption::kOptionLabel19), "");
  EXPECT_FALSE(en.Msg(MsgKey::SaveChangesFirst).empty());

  // Every key of every section exists in both files and has a text.
  const std::string folder = std::string(TOLVARO_TEST_DATA_DIR) + "/language/";
  // The files are read directly so that Language's results can be compared with their raw values.
  const auto enFile = IniFile::Load(folder + "english.ini");
  const auto zhFile = IniFile::Load(folder + "chinese.ini");
  ASSERT_TRUE(enFile && zhFile);
  // "MSG" keys are hexadecimal: MsgKey 0x900C looks up "900C".
  EXPECT_EQ(en.Msg(MsgKey::CodesNeedFiveDigits), enFile->GetOr("MSG", "900C", "-"));
  EXPECT_EQ(zh.Msg(MsgKey::SaveChangesFirst), zhFile->GetOr("MSG", "9001", "-"));
  // The keys are sorted before comparing because the two files may list them in different orders.
  for (const char* section : {"OTHER", "OPTION", "MSG"}) {
    auto enKeys = enFile->Keys(section);
    auto zhKeys = zhFile->Keys(section);
    std::sort(enKeys.begin(), enKeys.end());
    std::sort(zhKeys.begin(), zhKeys.end());
    EXPECT_EQ(enKeys, zhKeys) << section;
    for (const auto& key : enKeys) {
      // An empty default makes a missing key and an empty value fail alike.
      EXPECT_FALSE(enFile->GetOr(section, key, "").empty()) << section << " " << key;
      EXPECT_FALSE(zhFile->GetOr(section, key, "").empty()) << section << " " << key;
    }
  }
}

TEST(Language, MissingFileGivesEmptyTexts) {
  // A folder with no files is not an error, and every text is empty.
  const auto lang = Language::Load("/nonexistent", LanguageIndex::English);
  EXPECT_EQ(lang.Text(TextKey::Ok), "");
}

TEST(Messages, TablesFollowTheLanguage) {
  EXPECT_EQ(MessageText(Msg::FileError, LanguageIndex::English), "file error.");
  EXPECT_EQ(MessageText(Msg::FileError, LanguageIndex::Chinese), "文件错误。");
  // Message texts keep their CRLF line breaks.
  EXPECT_EQ(MessageText(Msg::ReadConfirm, LanguageIndex::English), "Read data from radio.\r\nDo you wish continue?");
}

}  // namespace
}  // namespace tolvaro
