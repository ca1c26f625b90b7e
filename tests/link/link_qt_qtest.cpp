// The link's Qt pieces: the response timer and the virtual radio port drive a
// whole read through the event loop, and a port that does not exist fails to
// open with the system's reason.

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include "link/link_engine.h"
#include "link/serial_port_qt.h"
#include "link/virtual_radio_port_qt.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {

class LinkQtTest : public QObject {
  Q_OBJECT

 private slots:
  void readThroughTheEventLoop() {
    struct Host : LinkHost {
      QEventLoop loop;
      std::optional<bool> outcome;
      void ExchangeFinished(CommMode, LinkOutcome result) override {
        outcome = result == LinkOutcome::Success;
        loop.quit();
      }
    } host;
    SimulatedRadio radio;
    for (std::size_t i = 0x100; i < kImageSize; ++i) radio.Image()[i] = static_cast<std::uint8_t>(i * 31);
    radio.Config().dropReply = 40;  // one timeout of the real timer on the way
    QtVirtualRadioPort port(radio, 0);
    QtTimer timer;
    AppState app;
    ScriptedPrompt prompt;
    Language language;
    std::string password;
    std::array<std::uint8_t, 16> testData{};
    LinkEngine engine(LinkContext{app, port, timer, prompt, language, host, password, testData},
                      PortSettings{"virtual", 0, 1});
    QVERIFY(engine.StartRead());
    QTimer::singleShot(20000, &host.loop, &QEventLoop::quit);
    host.loop.exec();
    QCOMPARE(host.outcome, std::optional<bool>(true));
    for (std::size_t i = 0x10; i < kImageSize; ++i) QCOMPARE(app.image[i], radio.Image()[i]);
    QCOMPARE(radio.History().reads.size(), std::size_t{1 + 1023 + 1});  // one block asked twice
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
