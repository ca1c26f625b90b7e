#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs, the
// context menus of text fields) in the program's language: Qt's translation
// files for that language are installed in the application, replacing those
// of the language chosen before. They come from Qt's translations folder
// (Debian package qt6-translations-l10n); without them Qt's texts stay in
// English.

#include <QString>

#include "text/language.h"

namespace tolvaro {

// The locale name of Qt's translation files for the language ("zh_CN"), empty
// for English, which needs none.
QString QtTranslationLocale(LanguageIndex language);

// Installs Qt's translations for the language; true when they were found (or
// none are needed).
bool ApplyQtTranslations(LanguageIndex language);

}  // namespace tolvaro
