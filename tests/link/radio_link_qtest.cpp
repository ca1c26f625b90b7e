// The application's radio link on the event loop against the built-in virtual
// radio: a read fills the records and shows progress, a changed channel
// written to the radio comes back on the next read.

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include "files/default_data.h"
#include "files/snapshot.h"
#include "link/radio_link_qt.h"
#include "testing/scripted_prompt.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {

class RadioLinkTest : public QObject {
  Q_OBJECT

  // Runs one exchange to its end; its outcome (nothing when it never ended).
  static std::optional<bool> RunExchange(const std::function<bool()>& start, QEventLoop& loop,
                                         std::optional<bool>& outcome) {
    outcome.reset();
    if (!start()) return false;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return outcome;
  }

 private slots:
  void readWriteReadThroughTheVirtualRadio() {
    AppState state;
    NewConfigurationSettings fresh;
    fresh.isFirstRun = true;
    NewConfiguration(state, fresh);
    ScriptedPrompt prompt;
    const auto language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
    std::string password;
    QEventLoop loop;
    std::optional<bool> outcome;
    int redraws = 0;
    std::vector<int> progressSeen;
    RadioLinkHooks hooks;
    hooks.portSettings = [] { return PortSettings{std::string(kVirtualRadioPort), 0, 1}; };
    hooks.readCompleted = [&] { ++redraws; };
    hooks.finished = [&](CommMode, LinkOutcome result) {
      outcome = result == LinkOutcome::Success;
      loop.quit();
    };
    RadioLink link(state, prompt, language, password, hooks);

    QCOMPARE(RunExchange([&] { return link.Read(); }, loop, outcome), std::optional<bool>(true));
    QCOMPARE(redraws, 1);
    // The demo radio: eight named memory channels and the VFO.
    QCOMPARE(state.channels.count, 9);
    QCOMPARE(state.channels.records[0].Name.Text(), std::string("CALL"));
    QVERIFY(!link.Progress().isVisible());
    QCOMPARE(link.Progress().Value(), 100);
    QCOMPARE(link.Progress().ValueText(), QStringLiteral("100%"));
    QVERIFY(!IsDataModified(state));

    state.channels.records[1].Name = FixedText<7>::From("RELAY");
    QCOMPARE(RunExchange([&] { return link.Write(); }, loop, outcome), std::optional<bool>(true));
    state.channels.records[1].Name = FixedText<7>::From("LOST");
    QCOMPARE(RunExchange([&] { return link.Read(); }, loop, outcome), std::optional<bool>(true));
    QCOMPARE(state.channels.records[1].Name.Text(), std::string("RELAY"));
    QCOMPARE(prompt.Texts().back(), language.Text(TextKey::ReadDone));
  }

  // Cancel and Esc in the progress window end the exchange at once: the
  // window closes, the records stay as they were, and only a cancelled write
  // says anything (the radio may hold a partial write).
  void cancelAndEscapeInTheProgressWindow() {
    for (const bool write : {false, true}) {
      AppState state;
      NewConfigurationSettings fresh;
      fresh.isFirstRun = true;
      NewConfiguration(state, fresh);
      const auto channelsBefore = state.channels;
      const auto configBefore = state.config;
      ScriptedPrompt prompt;
      const auto language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
      std::string password;
      QEventLoop loop;
      std::optional<LinkOutcome> outcome;
      RadioLinkHooks hooks;
      hooks.portSettings = [] { return PortSettings{std::string(kVirtualRadioPort), 0, 1}; };
      hooks.finished = [&](CommMode, LinkOutcome result) {
        outcome = result;
        loop.quit();
      };
      RadioLink link(state, prompt, language, password, hooks);
      QVERIFY(write ? link.Write() : link.Read());
      QVERIFY(link.Progress().isVisible());
      QCOMPARE(link.Progress().CancelButton()->text(), QStringLiteral("Cancel"));
      // Wait for a few percent, then the user gives up.
      QTRY_VERIFY_WITH_TIMEOUT(link.Progress().Value() >= 3, 20000);
      if (write)
        QTest::mouseClick(link.Progress().CancelButton(), Qt::LeftButton);
      else
        QTest::keyClick(&link.Progress(), Qt::Key_Escape);
      QCOMPARE(outcome, std::optional<LinkOutcome>(LinkOutcome::Cancelled));
      QVERIFY(!link.Busy());
      QVERIFY(!link.Progress().isVisible());
      if (!write) {  // (a write encodes first, which may tidy the records)
        QVERIFY(state.channels == channelsBefore);
        QVERIFY(state.config == configBefore);
      }
      auto texts = prompt.Texts();
      texts.erase(texts.begin());  // the confirmation
      if (write)
        QCOMPARE(texts, std::vector<std::string>{MessageText(Msg::WriteCancelled, LanguageIndex::English)});
      else
        QVERIFY(texts.empty());
    }
  }
};

}  // namespace tolvaro

QTEST_MAIN(tolvaro::RadioLinkTest)
#include "radio_link_qtest.moc"
