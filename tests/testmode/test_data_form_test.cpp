/*
 * Tests the form behind the test-data dialog without any widgets. It covers the key filter, the
 * conversion between field texts and bytes, and Accept, which writes every field into state.live
 * or none of them. It also covers Save and Load, which go through a FileChooser and work on the
 * form's own copy of the fields, and the dialog texts in English and Chinese.
 */
#include "testmode/test_data_form.h"

#include <gtest/gtest.h>

#include "core/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tolvaro {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Answers the file dialogs with a fixed path (or a cancel) and records what
// it was offered.
class FixedChooser : public FileChooser {
 public:
  // The same answer is returned for every call, and a cancel is given as nullopt.
  explicit FixedChooser(std::optional<std::string> answer) : answer_(std::move(answer)) {}
  std::optional<std::string> OpenFile(const std::string& filter, const std::string& preset) override {
    // Each call overwrites these, so after a test they hold what the last dialog was offered.
    filter_ = filter;
    preset_ = preset;
    return answer_;
  }
  std::optional<std::string> SaveFile(const std::string& filter, const std::string& preset) override {
    // Both dialogs record into the same fields, so a test can check what was offered but not which
    // dialog was called.
    return OpenFile(filter, preset);
  }
  std::string filter_, preset_;

 private:
  std::optional<std::string> answer_;
};

TEST(TestDataForm, KeyFilterAndFieldTexts) {
  struct Case {
    char typed;
    std::optional<char> taken;
  };
  for (const auto& c : {Case{'0', '0'}, Case{'9', '9'}, Case{'A', 'A'}, Case{'a', 'A'}, Case{'f', 'F'},
                        Case{'G', std::nullopt}, Case{'g', std::nullopt}, Case{' ', std::nullopt},
                        Case{'\x03', std::nullopt}, Case{'\x16', std::nullopt}, Case{'\xE9', std::nullopt}}) {
    // The character code is printed because several of the typed characters cannot be printed.
    EXPECT_EQ(TestDataKeyFilter(c.typed), c.taken) << static_cast<int>(c.typed);
  }
  // A byte is always shown as two capital digits, so 0x05 gives "05" and not "5".
  EXPECT_EQ(TestDataFieldText(0x05), "05");
  EXPECT_EQ(TestDataFieldText(0xAB), "AB");
}

// A field holds a byte only as one or two hexadecimal digits. Text that came
// in another way than typing (a middle-click paste, a drop) may hold anything:
// OK and Save refuse it, name the field and change nothing.
TEST(TestDataForm, FieldsThatHoldNoByteAreRefused) {
  struct Case {
    const char* text;
    std::optional<std::uint8_t> value;
  };
  // One digit is the whole byte ("f" gives 0x0F) and either case is taken. Three digits, blanks on
  // either side, an empty text and non-ASCII text hold no byte.
  const Case cases[] = {{"7F", 0x7F}, {"f", 0x0F}, {"0", 0x00}, {"aB", 0xAB}, {"", std::nullopt},
                        {"Z9", std::nullopt}, {"123", std::nullopt}, {" 1", std::nullopt},
                        {"1 ", std::nullopt}, {"\xC3\xA9", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TestDataFieldValue(c.text), c.value);

    TestDataState state;
    // Known bytes at 3 and 9 show that a refused Accept leaves the good field 3 unwritten too.
    state.live.bytes[3] = 0x3C;
    state.live.bytes[9] = 0x11;
    TestDataForm form(state);
    form.Fields()[3] = "55";
    form.Fields()[9] = c.text;
    ScriptedPrompt prompt;
    const bool accepted = form.Accept(prompt, LanguageIndex::English);
    EXPECT_EQ(accepted, c.value.has_value());
    if (c.value) {
      EXPECT_EQ(state.live.bytes[9], *c.value);
      EXPECT_EQ(state.live.bytes[3], 0x55);
      EXPECT_TRUE(prompt.Messages().empty());
    } else {
      // Field 9 holds the case text, and the message names its label, "Offset frequency of 12.5K".
      EXPECT_EQ(form.FirstBadField(), 9u);
      EXPECT_EQ(state.live.bytes[9], 0x11);
      EXPECT_EQ(state.live.bytes[3], 0x3C);
      EXPECT_EQ(prompt.Texts(), std::vector<std::string>{
                                    "\"Offset frequency of 12.5K\" must hold one or two hexadecimal digits (0-9, A-F)."});

      TempDir dir;
      FixedChooser chooser(dir.File("out.ted"));
      // Save checks the fields before it opens a file dialog: the chooser is never asked, and the
      // second message is in the language given to Save.
      EXPECT_FALSE(form.Save(chooser, prompt, LanguageIndex::Chinese));
      EXPECT_TRUE(chooser.filter_.empty());  // no file dialog
      ASSERT_EQ(prompt.Texts().size(), 2u);
      EXPECT_EQ(prompt.Texts().back(), "“12.5K频偏”必须是一到两位十六进制数字（0-9、A-F）。");
    }
  }
}

TEST(TestDataForm, OkWritesTheFieldsToTheLiveRecordAndCancelLeavesIt) {
  TestDataState state;
  state.live.bytes[2] = 0x3C;
  {
    TestDataForm form(state);
    EXPECT_EQ(form.Fields()[2], "3C");
    EXPECT_EQ(form.Fields()[0], "00");
    form.Fields()[2] = "A";
    // An emptied field would be refused, but the form ends without Accept, so nothing is checked
    // or written.
    form.Fields()[15] = "";
    // Without Accept (Cancel) nothing changes.
  }
  EXPECT_EQ(state.live.bytes[2], 0x3C);
  TestDataForm form(state);
  form.Fields()[2] = "A";
  form.Fields()[3] = "FF";
  ScriptedPrompt prompt;
  ASSERT_TRUE(form.Accept(prompt, LanguageIndex::English));
  // The one-digit text "A" becomes 0x0A.
  EXPECT_EQ(state.live.bytes[2], 0x0A);
  EXPECT_EQ(state.live.bytes[3], 0xFF);
  EXPECT_EQ(state.saved, TestDataRecord{});  // the snapshot's copy is not the dialog's business
}

TEST(TestDataForm, LoadAndSaveGoThroughTheWorkingCopy) {
  TempDir dir;
  TestDataState state;
  // This path is offered as the preset of the file dialog.
  state.LastTestDataFile = dir.File("last.ted");
  ScriptedPrompt prompt;

  TestDataForm form(state);
  form.Fields()[4] = "12";
  FixedChooser saveTo(dir.File("out.ted"));
  ASSERT_TRUE(form.Save(saveTo, prompt, LanguageIndex::English));
  EXPECT_EQ(saveTo.filter_, "Test Data File (*.ted)");
  EXPECT_EQ(saveTo.preset_, dir.File("last.ted"));
  // A successful save records the chosen path as the new preset.
  EXPECT_EQ(state.LastTestDataFile, dir.File("out.ted"));
  // The file is the 16 field bytes in order: all zero except field 4, which is 0x12.
  auto expected = std::vector<std::uint8_t>(16, 0);
  expected[4] = 0x12;
  EXPECT_EQ(ReadBytes(dir.File("out.ted")), expected);
  // Save writes the form's working copy and leaves the live record alone.
  EXPECT_EQ(state.live, TestDataRecord{});  // saving is not OK

  WriteBytes(dir.File("in.ted"), std::vector<std::uint8_t>(16, 0xC3));
  FixedChooser loadFrom(dir.File("in.ted"));
  // A successful Load replaces the fields and also makes in.ted the preset, as the check after the
  // failed save shows.
  ASSERT_TRUE(form.Load(loadFrom, LanguageIndex::Chinese));
  EXPECT_EQ(loadFrom.filter_, "测试数据文件 (*.ted)");
  EXPECT_EQ(form.Fields()[9], "C3");

  // A cancelled or unreadable choice changes nothing.
  FixedChooser cancel(std::nullopt);
  EXPECT_FALSE(form.Load(cancel, LanguageIndex::English));
  FixedChooser missing(dir.File("missing.ted"));
  EXPECT_FALSE(form.Load(missing, LanguageIndex::English));
  EXPECT_EQ(form.Fields()[9], "C3");
  // Load takes no prompt, so this confirms that the successful save reported nothing.
  EXPECT_TRUE(prompt.Messages().empty());

  // A failed save is reported, never silent.
  FixedChooser nowhere(dir.File("no/such/folder/x.ted"));
  EXPECT_FALSE(form.Save(nowhere, prompt, LanguageIndex::English));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error."});
  EXPECT_EQ(state.LastTestDataFile, dir.File("in.ted"));
}

TEST(TestDataForm, TextsInBothLanguages) {
  const auto en = TestDataDialogTexts(LanguageIndex::English);
  const auto zh = TestDataDialogTexts(LanguageIndex::Chinese);
  EXPECT_EQ(en.caption, "Test Data");
  EXPECT_EQ(zh.caption, "测试数据");
  EXPECT_EQ(en.labels[10], "Microphone Sensitivity");
  EXPECT_EQ(zh.labels[3], "大高功率");
  // A caption keeps its accelerator mark.
  EXPECT_EQ(zh.load, "加载(&L)");
}

}  // namespace
}  // namespace tolvaro
