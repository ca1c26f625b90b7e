#include "shell/language_font_qt.h"

#include <QApplication>
#include <QFontDatabase>
#include <cstdlib>

#include "text/language_keys.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {

QFont LanguageFont(const Language& language) {
  // Starting from the system font rather than the current application font
  // keeps a language switch from stacking the previous language's family.
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (const auto family = language.Text(TextKey::FontFamily); !family.empty())
    font.setFamilies({QText(family), font.family()});
  if (const int size = std::atoi(language.Text(TextKey::FontSize).c_str()); size > 0) font.setPointSize(size);
  return font;
}

void ApplyLanguageFont(const Language& language) { QApplication::setFont(LanguageFont(language)); }

}  // namespace tolvaro
