/*
 * Fills the texts of the small dialogs from the current language, and maps the language dialog's
 * list positions back to language indices.
 */
#include "shell/small_forms.h"

#include "core/text_helpers.h"
#include "shell/main_window_model.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {

LanguageForm BuildLanguageForm(const Language& language) {
  LanguageForm f;
  f.caption = language.Text(TextKey::LanguageTitle);
  f.items = {language.Text(TextKey::English), language.Text(TextKey::Chinese)};
  // The position is the language index less one; LanguageAtPosition turns position 1 back into
  // Chinese.
  f.selected = static_cast<int>(language.Index()) - 1;
  return f;
}

LanguageIndex LanguageAtPosition(int position) {
  // Any position other than 1, including -1 for no selection, gives English.
  return position == 1 ? LanguageIndex::Chinese : LanguageIndex::English;
}

AboutTexts BuildAboutTexts(const Language& language) {
  return {std::string(kProgramTitle), language.Text(TextKey::Version) + " " + std::string(kProgramVersion),
          language.Text(TextKey::AboutWarning), language.Text(TextKey::AboutDescription),
          language.Text(TextKey::AboutLicence)};
}

ProgressTexts BuildProgressTexts(bool read, LanguageIndex language) {
  return {MessageText(read ? Msg::OperationTitleRead : Msg::OperationTitleWrite, language),
          MessageText(Msg::Completion, language)};
}

// For example, 45 gives "45%".
std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

}  // namespace tolvaro
