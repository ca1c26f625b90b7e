#pragma once
// The logic of the program's small windows: language choice, password entry,
// About texts and the progress window's captions.

#include <string>
#include <string_view>
#include <vector>

#include "text/language.h"

namespace tolvaro {

// Language dialog: the two entries (TextKey::English, TextKey::Chinese) and the selected position.
struct LanguageForm {
  std::string caption;  // TextKey::LanguageTitle, also the label
  std::vector<std::string> items;
  int selected = 0;
};
LanguageForm BuildLanguageForm(const Language& language);
LanguageIndex LanguageAtPosition(int position);

// The password dialog stores what NormalizeEnteredPassword (link/password.h)
// makes of the typed text.
inline constexpr int kPasswordMaxLength = 4;

// About dialog texts.
struct AboutTexts {
  std::string title, version, disclaimer, description, licence;
};
inline constexpr std::string_view kProgramVersion = "1.0.0";
AboutTexts BuildAboutTexts(const Language& language);

// Progress window captions for a read (true) or a write (false).
struct ProgressTexts {
  std::string caption, label;
};
ProgressTexts BuildProgressTexts(bool read, LanguageIndex language);
std::string PercentText(int percent);

}  // namespace tolvaro
