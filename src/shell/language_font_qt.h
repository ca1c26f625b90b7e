#pragma once
// The font the language file asks for (TextKey::FontFamily, TextKey::FontSize).
// It is set as the application font, so the main window, every dialog and
// editor it opens and every message box use it, whether or not they have a
// parent that could pass a font on.

#include <QFont>

#include "text/language.h"

namespace tolvaro {

// The system's general font with the language's family put first (the system
// family stays as fallback for glyphs it lacks) and the language's size.
// A missing or empty key keeps the system's choice.
QFont LanguageFont(const Language& language);

// Makes LanguageFont(language) the application font.
void ApplyLanguageFont(const Language& language);

}  // namespace tolvaro
