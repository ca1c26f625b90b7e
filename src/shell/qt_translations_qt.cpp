#include "shell/qt_translations_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

// The translators this code installed carry this name, so that a change of
// language can find and remove them; they belong to the application object.
constexpr auto kTranslatorName = "tolvaroQtTranslator";

}  // namespace

QString QtTranslationLocale(LanguageIndex language) {
  return language == LanguageIndex::Chinese ? QStringLiteral("zh_CN") : QString();
}

bool ApplyQtTranslations(LanguageIndex language) {
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  for (auto* old : app->findChildren<QTranslator*>(QAscii(kTranslatorName), Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(old);
    delete old;
  }
  const QString locale = QtTranslationLocale(language);
  if (locale.isEmpty()) return true;

  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool any = false;
  // "qt_<locale>" pulls in the base module; the serial port module has its own.
  for (const auto* module : {"qt", "qtserialport"}) {
    auto* translator = new QTranslator(app);
    translator->setObjectName(QAscii(kTranslatorName));
    if (translator->load(QLocale(locale), QAscii(module), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      any = true;
    } else {
      delete translator;
    }
  }
  return any;
}

}  // namespace tolvaro
