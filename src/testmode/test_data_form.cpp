/*
 * Builds the test-data dialog's texts and runs the form logic over a working copy of the live
 * adjustment bytes. The form keeps sixteen field strings beside the working record: ShowWorking
 * writes bytes into the fields as text, and TakeFields parses the text back into bytes.
 * CheckFields runs before either Save or Accept reads the fields. Load fills the working copy from
 * a file and then redraws the fields; Save writes the working copy to a file, and Accept writes it
 * into state_.live.
 */
#include "testmode/test_data_form.h"

#include "core/text_helpers.h"
#include "files/data_file.h"

namespace tolvaro {

// Any index other than Chinese gets the English texts.
TestDataTexts TestDataDialogTexts(LanguageIndex language) {
  if (language == LanguageIndex::Chinese) {
    return {"测试数据",
            "加载(&L)",
            "保存(&S)",
            "测试数据文件 (*.ted)",
            {"Freq", "Freq", "频率调整", "大高功率", "小高功率", "中功率", "低功率", "25K频偏", "20K频偏",
             "12.5K频偏", "麦克风灵敏度", "25K CTCSS", "20K CTCSS", "12.5K CTCSS", "Freq", "Freq"},
            "“",
            "”必须是一到两位十六进制数字（0-9、A-F）。"};
  }
  return {"Test Data",
          "&Load",
          "&Save",
          "Test Data File (*.ted)",
          {"Freq", "Freq", "Frequency Adjust", "Higher Power", "High Power", "Middle Power", "Low Power",
           "Offset frequency of 25K", "Offset frequency of 20K", "Offset frequency of 12.5K",
           "Microphone Sensitivity", "CTCSS of 25K", "CTCSS of 20K", "CTCSS of 12.5K", "Freq", "Freq"},
          "\"",
          "\" must hold one or two hexadecimal digits (0-9, A-F)."};
}

std::string TestDataTexts::NotAByte(std::size_t field) const {
  return notAByteBefore + labels.at(field) + notAByteAfter;
}

// A lower-case digit becomes a capital, so 'b' gives 'B'; a character HexDigitValue refuses gives
// nothing.
std::optional<char> TestDataKeyFilter(char typed) {
  if (!HexDigitValue(typed)) return std::nullopt;
  if (typed >= 'a' && typed <= 'f') return static_cast<char>(typed - 'a' + 'A');
  return typed;
}

std::string TestDataFieldText(std::uint8_t value) { return ByteToHex2(value); }

// Worked values: "7F" gives 7*16+15 = 127 and "F" gives 15, while "" and "100" give nothing. With
// at most two digits the value never exceeds 255 before the cast.
std::optional<std::uint8_t> TestDataFieldValue(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    const auto digit = HexDigitValue(c);
    if (!digit) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(*digit);
  }
  return static_cast<std::uint8_t>(value);
}

// The form keeps a reference to state, so the state must outlive the form. The fields start as the
// live bytes.
TestDataForm::TestDataForm(TestDataState& state) : state_(state), working_(state.live) { ShowWorking(); }

// Fields are checked in order, so the lowest bad index is the one reported.
std::optional<std::size_t> TestDataForm::FirstBadField() const {
  for (std::size_t i = 0; i < kTestDataSize; ++i)
    if (!TestDataFieldValue(fields_[i])) return i;
  return std::nullopt;
}

bool TestDataForm::CheckFields(Prompt& prompt, LanguageIndex language) const {
  const auto bad = FirstBadField();
  if (!bad) return true;
  const auto texts = TestDataDialogTexts(language);
  prompt.Tell(texts.NotAByte(*bad), PromptIcon::Warning, texts.caption);
  return false;
}

// Only after CheckFields: every field holds a byte.
void TestDataForm::TakeFields() {
  for (std::size_t i = 0; i < kTestDataSize; ++i) working_.bytes[i] = TestDataFieldValue(fields_[i]).value_or(0);
}

void TestDataForm::ShowWorking() {
  for (std::size_t i = 0; i < kTestDataSize; ++i) fields_[i] = TestDataFieldText(working_.bytes[i]);
}

bool TestDataForm::Load(FileChooser& chooser, LanguageIndex language) {
  const auto path = chooser.OpenFile(TestDataDialogTexts(language).fileFilter, state_.LastTestDataFile);
  // The fields are redrawn only after a successful load.
  if (!path || !LoadTestDataFile(*path, working_, state_.LastTestDataFile)) return false;
  ShowWorking();
  return true;
}

bool TestDataForm::Save(FileChooser& chooser, Prompt& prompt, LanguageIndex language) {
  // Checking and taking the fields before the file choice means a cancelled choice still leaves
  // working_ matching the fields.
  if (!CheckFields(prompt, language)) return false;
  TakeFields();
  const auto path = chooser.SaveFile(TestDataDialogTexts(language).fileFilter, state_.LastTestDataFile);
  if (!path) return false;
  if (SaveTestDataFile(*path, working_, state_.LastTestDataFile)) return true;
  // The error is shown only for a failed write, not for a cancelled choice.
  ShowFileError(prompt, language);
  return false;
}

bool TestDataForm::Accept(Prompt& prompt, LanguageIndex language) {
  if (!CheckFields(prompt, language)) return false;
  TakeFields();
  // Only Accept changes the live record; Save leaves state_.live as it was.
  state_.live = working_;
  return true;
}

}  // namespace tolvaro
