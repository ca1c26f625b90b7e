// The link's Qt pieces: the response timer and the virtual radio port drive a
// whole read through the event loop, a reply just inside the response time is
// taken by both programs' exchanges, and a port that does not exist fails to
// open with the system's reason.

#include <QEventLoop>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <thread>

#include "link/link_engine.h"
#include "link/serial_port_qt.h"
#include "link/virtual_radio_port_qt.h"
#include "setting/setting_exchange.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

// Returns when the monotonic clock's milliseconds stand at `phase` within
// `period`. A timer that may fire up to 5 % early moves its expiry back to a
// round time of the clock when one lies that close: an exchange started at
// such a phase meets that early expiry at once.
void WaitForClockPhase(long period, long phase) {
  using namespace std::chrono;
  for (;;) {
    const long ms = static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    if (ms % period >= phase && ms % period < phase + 3) return;
    std::this_thread::sleep_for(microseconds(300));
  }
}

// A programming link on the real Qt timer, talking to `port`; `Run` starts an
// exchange and waits in the event loop (at most 20 s) for its end.
struct EngineOnQtTimer {
  struct Host : LinkHost {
    QEventLoop loop;
    std::optional<LinkOutcome> outcome;
    void ExchangeFinished(CommMode, LinkOutcome result) override {
      outcome = result;
      loop.quit();
    }
  };

  explicit EngineOnQtTimer(SerialPort& port)
      : engine(LinkContext{app, port, timer, prompt, language, host, password, testData},
               PortSettings{"virtual", 0, 1}) {}

  Host host;
  QtTimer timer;
  AppState app;
  ScriptedPrompt prompt;
  Language language;
  std::string password;
  std::array<std::uint8_t, 16> testData{};
  LinkEngine engine;
};

}  // namespace

class LinkQtTest : public QObject {
  Q_OBJECT

 private slots:
  void readThroughTheEventLoop() {
    SimulatedRadio radio;
    for (std::size_t i = 0x100; i < kImageSize; ++i) radio.Image()[i] = static_cast<std::uint8_t>(i * 31);
    radio.Config().dropReply = 40;  // one timeout of the real timer on the way
    QtVirtualRadioPort port(radio, 0);
    EngineOnQtTimer link(port);
    QVERIFY(link.engine.StartRead());
    QTimer::singleShot(20000, &link.host.loop, &QEventLoop::quit);
    link.host.loop.exec();
    QCOMPARE(link.host.outcome, std::optional<LinkOutcome>(LinkOutcome::Success));
    for (std::size_t i = 0x10; i < kImageSize; ++i) QCOMPARE(link.app.image[i], radio.Image()[i]);
    QCOMPARE(radio.History().reads.size(), std::size_t{1 + 1023 + 1});  // one block asked twice
  }

  // The radio answers the first two commands 10 ms before the link's 300 ms
  // run out, then at once: both replies are taken, nothing is sent twice.
  void linkTakesAReplyJustInsideTheResponseTime() {
    SimulatedRadio radio;
    QtVirtualRadioPort port(radio, kWaitTimerMs - 10);
    EngineOnQtTimer link(port);
    WaitForClockPhase(100, 40);
    QVERIFY(link.engine.StartEmbeddedInfoRead());
    QTimer::singleShot(kWaitTimerMs - 5, Qt::PreciseTimer, &link.host.loop, [&port] { port.SetReplyDelay(0); });
    QTimer::singleShot(20000, &link.host.loop, &QEventLoop::quit);
    link.host.loop.exec();
    QCOMPARE(link.host.outcome, std::optional<LinkOutcome>(LinkOutcome::Success));
    QCOMPARE(radio.History().wakeUps, 1);
    QCOMPARE(radio.History().identityRequests, 1);
  }

  // The setting program waits 500 ms and never resends: a reply 15 ms before
  // that is taken, and the read completes.
  void settingProgramTakesAReplyJustInsideTheResponseTime() {
    struct Host : SettingHost {
      QEventLoop loop;
      std::optional<SettingOutcome> outcome;
      void GetDataByShow(SettingRecord&) override {}
      void ShowByData(const SettingRecord&) override {}
      void ExchangeFinished(SetMode, SettingOutcome result) override {
        outcome = result;
        loop.quit();
      }
    } host;
    SimulatedRadio radio;
    QtVirtualRadioPort port(radio, kSettingTimerMs - 15);
    QtTimer timer;
    SettingRecord record;
    ScriptedPrompt prompt;
    SettingExchange exchange(SettingContext{record, port, timer, prompt, host, LanguageIndex::English});
    exchange.SetPort("virtual");
    WaitForClockPhase(500, 240);
    QVERIFY(exchange.StartRead());
    QTimer::singleShot(kSettingTimerMs - 10, Qt::PreciseTimer, &host.loop, [&port] { port.SetReplyDelay(0); });
    QTimer::singleShot(20000, &host.loop, &QEventLoop::quit);
    host.loop.exec();
    QCOMPARE(host.outcome, std::optional<SettingOutcome>(SettingOutcome::Completed));
    QCOMPARE(radio.History().factoryWakeUps, 1);
  }

  void missingDeviceDoesNotOpen() {
    QtSerialPort port;
    QVERIFY(!port.Open(PortSettings{"/dev/tolvaro-no-such-port", 0, 1}));
    QVERIFY(!port.IsOpen());
    QVERIFY(!port.LastError().empty());
  }
};

}  // namespace tolvaro

QTEST_GUILESS_MAIN(tolvaro::LinkQtTest)
#include "link_qt_qtest.moc"
