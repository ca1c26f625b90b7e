// The help window on an offscreen display: it opens on each language's guide
// without any desktop service, follows links with back and forward, and
// finds text within the page.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "shell/help_window.h"

using namespace tolvaro;

class HelpWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // More than 500 characters of plain text shows that the guide's content was actually loaded, not
  // just its address.
  void opensOnEachLanguagesGuide() {
    const std::string data = TOLVARO_TEST_DATA_DIR;
    for (const auto& [language, page] : {std::pair{LanguageIndex::English, "/help/TolvaroE.html"},
                                         std::pair{LanguageIndex::Chinese, "/help/TolvaroC.html"}}) {
      HelpWindow help(data + page, language);
      help.show();
      QVERIFY(QTest::qWaitForWindowExposed(&help));
      QVERIFY(help.PageFound());
      QVERIFY(help.Browser()->source().toLocalFile().endsWith(QString::fromLatin1(page)));
      QVERIFY(help.Browser()->toPlainText().size() > 500);
      QVERIFY(help.OpenInBrowserButton()->isEnabled());
    }
  }

  // The window still opens on a missing guide but shows the path it tried and disables opening it
  // externally.
  void missingGuideSaysWhereItLooked() {
    HelpWindow help("/nonexistent/help/TolvaroE.html", LanguageIndex::English);
    QVERIFY(!help.PageFound());
    QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("/nonexistent/help/TolvaroE.html")));
    QVERIFY(!help.OpenInBrowserButton()->isEnabled());
  }

  // Back is disabled on the first page, enabled once ShowPage adds history, and going back enables
  // Forward.
  void backForwardAndFindInPage() {
    HelpWindow help(std::string(TOLVARO_TEST_DATA_DIR) + "/help/TolvaroE.html", LanguageIndex::English);
    QVERIFY(!help.BackButton()->isEnabled());
    help.ShowPage(std::string(TOLVARO_TEST_DATA_DIR) + "/help/TolvaroC.html");
    QVERIFY(help.BackButton()->isEnabled());
    help.BackButton()->click();
    QVERIFY(help.Browser()->source().toLocalFile().endsWith(QStringLiteral("TolvaroE.html")));
    QVERIFY(help.ForwardButton()->isEnabled());

    // Matching ignores case, so the selection is lowercased before comparing.
    help.FindField()->setText(QStringLiteral("channel"));
    QVERIFY(help.Find());
    const int first = help.Browser()->textCursor().selectionStart();
    QCOMPARE(help.Browser()->textCursor().selectedText().toLower(), QStringLiteral("channel"));
    // Each Find moves on to the next match, so the second selection must start somewhere else.
    QVERIFY(help.Find());
    QVERIFY(help.Browser()->textCursor().selectionStart() != first);
    help.FindField()->setText(QStringLiteral("no such words here"));
    QVERIFY(!help.Find());
  }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_qtest.moc"
