#pragma once
// The test-data dialog's logic: sixteen two-digit hexadecimal fields over a
// working copy of the live factory adjustment bytes, loading and saving
// ".ted" files, and OK writing the working copy back.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/test_data.h"
#include "core/prompt.h"
#include "shell/file_commands.h"
#include "text/language.h"

namespace tolvaro {

// The dialog's own bilingual texts (OK and Cancel come from the language file).
struct TestDataTexts {
  std::string caption;
  std::string load;
  std::string save;
  std::string fileFilter;  // "<name> (*.ted)"
  std::array<std::string, kTestDataSize> labels;
  // A field that holds no byte, named by its label.
  std::string NotAByte(std::size_t field) const;
  std::string notAByteBefore, notAByteAfter;  // around the label
};
TestDataTexts TestDataDialogTexts(LanguageIndex language);

// A typed character as the field takes it: hexadecimal digits, a-f turned
// into capitals; anything else (including characters above 127) is refused.
std::optional<char> TestDataKeyFilter(char typed);

// A byte as its field shows it: two upper-case hexadecimal digits.
std::string TestDataFieldText(std::uint8_t value);
// The byte a field holds: one or two hexadecimal digits. Nothing for an
// empty field, any other character or more digits (text that did not come
// through the key filter: a middle-click paste, a drop).
std::optional<std::uint8_t> TestDataFieldValue(std::string_view text);

class TestDataForm {
 public:
  // Opening: the working copy is the live record.
  explicit TestDataForm(TestDataState& state);

  std::array<std::string, kTestDataSize>& Fields() { return fields_; }
  const std::array<std::string, kTestDataSize>& Fields() const { return fields_; }
  const TestDataRecord& Working() const { return working_; }

  // Load: the chosen ".ted" file into the working copy and the fields. A
  // cancelled choice or an unreadable file changes nothing. True when loaded.
  bool Load(FileChooser& chooser, LanguageIndex language);
  // Save: the fields into the working copy, then the working copy to the
  // chosen file (the last ".ted" file offered first). A failed write shows
  // "file error."; true when written. Refused like OK while a field holds no
  // byte.
  bool Save(FileChooser& chooser, Prompt& prompt, LanguageIndex language);
  // OK: the fields into the working copy, which becomes the live record; true.
  // While a field holds no byte, says which and changes nothing; false.
  bool Accept(Prompt& prompt, LanguageIndex language);
  // The first field that holds no byte, if any.
  std::optional<std::size_t> FirstBadField() const;

 private:
  // False (after saying which field) while a field holds no byte.
  bool CheckFields(Prompt& prompt, LanguageIndex language) const;
  void TakeFields();
  void ShowWorking();

  TestDataState& state_;
  TestDataRecord working_;
  std::array<std::string, kTestDataSize> fields_;
};

}  // namespace tolvaro
