// "Program > Write to several radios...": the item sits after "Write to
// radio"; the dialog writes the records to every ticked port at once, shows
// each radio's result, and leaves a radio that refuses the write untouched;
// the built-in virtual radio can be written without hardware.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include "config/fleet_identity.h"
#include "config/regions.h"
#include "core/radio_image.h"
#include "link/demo_radio.h"
#include "link/simulated_radio.h"
#include "shell/data_file_actions.h"
#include "shell/fleet_write_dialog.h"
#include "shell/main_window.h"
#include "shell/main_window_link_qt.h"
#include "support/run_event_loop.h"
#include "support/shell_fixture.h"
#include "support/sim_radio.h"
#include "support/user_folders.h"
#include "testing/scripted_prompt.h"
#include "text/messages.h"

using namespace tolvaro;

namespace {

// The path of a file holding memory never written, made in `dir`.
QString BlankImage(const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name + QStringLiteral(".img"));
  QFile image(path);
  if (image.open(QIODevice::WriteOnly)) image.write(QByteArray(static_cast<qsizetype>(kImageSize), '\xFF'));
  return path;
}

// A radio-sim on its own pseudo-terminal, starting from memory never written.
struct SimRadio {
  QString saved;
  test::SimRadio radio;
  std::string pty = radio.Pty();
  SimRadio(const QTemporaryDir& dir, const QString& name, QStringList options)
      : saved(dir.filePath(name + QStringLiteral(".saved"))),
        radio(options << QStringLiteral("--image") << BlankImage(dir, name) << QStringLiteral("--save") << saved
                      << QStringLiteral("--turnaround") << QStringLiteral("0")) {}
  // Stops the radio; its memory as it saved it.
  QByteArray Stop() {
    radio.Stop();
    QFile f(saved);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

struct Setup : test::ShellFixture {
  Setup() : ShellFixture(PromptAnswer::Cancel) {}
};

}  // namespace

class FleetWriteDialogTest : public QObject {
  Q_OBJECT
  test::OwnUserFolders userFolders_;  // the backups of the writes

 private slots:
  void initTestCase() { QVERIFY(userFolders_.IsValid()); }

  void menuItemFollowsWriteToRadio() {
    Setup s;
    struct NoChooser : FileChooser {
      std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return {}; }
      std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return {}; }
    } chooser;
    MainWindow window(s.state, s.shell, s.data, s.prompt, chooser);
    const auto link = ConnectRadioLink(window, s.state, s.shell, s.prompt);
    auto* program = window.findChild<QMenu*>(QStringLiteral("mnuPro"));
    QVERIFY(program != nullptr);
    const auto actions = program->actions();
    const auto write = actions.indexOf(window.Action(Command::ProWrite));
    QVERIFY(write >= 0 && write + 1 < actions.size());
    QCOMPARE(actions[write + 1]->objectName(), QStringLiteral("MnuProWriteFleet"));
    QCOMPARE(actions[write + 1]->text(), QStringLiteral("Write to &several radios..."));
  }

  void writesEveryTickedRadioAndReportsEachResult() {
    if (!test::SimRadio::Built()) QSKIP("radio-sim is not built");
    QTemporaryDir dir;
    SimRadio good(dir, QStringLiteral("good"), {});
    SimRadio otherBand(dir, QStringLiteral("band"), {QStringLiteral("--band"), QStringLiteral("50")});
    SimRadio unticked(dir, QStringLiteral("unticked"), {});
    QVERIFY(!good.pty.empty() && !otherBand.pty.empty() && !unticked.pty.empty());

    Setup s;
    // The first radio is given its own IDs: it must hold exactly its own image.
    AppState expected = s.state;
    GiveOwnIdentities(expected.config, RadioIdentities{101, 12001});
    ClearRadioImage(expected.image);
    QVERIFY(EncodeAllRegions(expected, s.prompt));

    // The configured port is offered ticked; the others and the virtual radio unticked.
    s.shell.settings.link.comPort = good.pty;
    SimulatedRadio virtualRadio;
    FleetWriteDialog dialog(s.state, s.shell, s.prompt, {good.pty, unticked.pty}, virtualRadio);
    QCOMPARE(dialog.PortList()->count(), 3);
    QCOMPARE(dialog.PortList()->item(0)->checkState(), Qt::Checked);
    QCOMPARE(dialog.PortList()->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(dialog.PortList()->item(2)->checkState(), Qt::Unchecked);
    // A device path added below the ports is ticked; the same path again is not added twice.
    for (int i = 0; i < 2; ++i) {
      dialog.PathField()->setText(QString::fromStdString(otherBand.pty));
      QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    }
    QCOMPARE(dialog.PortList()->count(), 4);
    QCOMPARE(dialog.PortList()->item(2)->checkState(), Qt::Checked);
    QCOMPARE(dialog.PortList()->item(3)->text(), QStringLiteral("Virtual radio (no hardware)"));

    dialog.DtmfStartField()->setText(QStringLiteral("101"));
    dialog.FiveToneStartField()->setText(QStringLiteral("12001"));

    // Write asks once for the whole fleet; Cancel writes nothing.
    QVERIFY(dialog.WriteButton()->isEnabled());
    const std::vector<std::string> asked{MessageText(Msg::WriteConfirm, LanguageIndex::English)};
    QTest::mouseClick(dialog.WriteButton(), Qt::LeftButton);
    QCOMPARE(s.prompt.Texts(), asked);
    QCOMPARE(dialog.Table()->rowCount(), 0);
    s.prompt.Clear();
    s.prompt.Answer(PromptAnswer::Ok);
    QTest::mouseClick(dialog.WriteButton(), Qt::LeftButton);
    QCOMPARE(dialog.Table()->rowCount(), 2);
    QCOMPARE(dialog.Table()->item(0, 1)->text(), QStringLiteral("DTMF ID 101, 5-Tone ID 12001"));
    QCOMPARE(dialog.Table()->item(1, 1)->text(), QStringLiteral("DTMF ID 102, 5-Tone ID 12002"));
    QVERIFY(!dialog.WriteButton()->isEnabled());
    QVERIFY(test::RunEventLoopUntil([&] { return !dialog.SummaryLabel()->text().isEmpty(); }, 60000));
    QCOMPARE(dialog.SummaryLabel()->text(), QStringLiteral("1 of 2 radios written."));
    QCOMPARE(dialog.Table()->item(0, 3)->text(), QStringLiteral("Written"));
    QCOMPARE(qobject_cast<QProgressBar*>(dialog.Table()->cellWidget(0, 2))->value(), 100);
    QCOMPARE(dialog.Table()->item(1, 3)->text(),
             QString::fromStdString(MessageText(Msg::BandWrong, LanguageIndex::English)));
    QVERIFY(dialog.WriteButton()->isEnabled());
    QCOMPARE(s.prompt.Texts(), asked);  // the radios' own exchanges asked nothing more

    const QByteArray written = good.Stop();
    QCOMPARE(written.size(), qsizetype(kImageSize));
    const auto want = expected.image.All();
    QVERIFY(std::equal(want.begin() + 0x100, want.end(), reinterpret_cast<const std::uint8_t*>(written.constData()) + 0x100));
    // Neither the refusing radio nor the unticked one was written.
    for (SimRadio* radio : {&otherBand, &unticked})
      QCOMPARE(radio->Stop().mid(0x100), QByteArray(static_cast<qsizetype>(kImageSize - 0x100), '\xFF'));
    QCOMPARE(virtualRadio.History().wakeUps, 0);
  }

  // With no hardware: the virtual radio is offered last, ticked, written like
  // a radio on a cable; the table shows many radios and each IDs text whole,
  // and grows with the window.
  void writesTheVirtualRadioWithoutHardware() {
    Setup s;
    AppState expected = s.state;
    GiveOwnIdentities(expected.config, RadioIdentities{101, 12001});
    ClearRadioImage(expected.image);
    QVERIFY(EncodeAllRegions(expected, s.prompt));
    SimulatedRadio virtualRadio;
    MakeDemoRadio(virtualRadio, static_cast<std::uint8_t>(s.state.band.DataBandCode));

    FleetWriteDialog dialog(s.state, s.shell, s.prompt, {}, virtualRadio);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.PortList()->count(), 1);
    dialog.PortList()->item(0)->setCheckState(Qt::Checked);
    dialog.DtmfStartField()->setText(QStringLiteral("101"));
    dialog.FiveToneStartField()->setText(QStringLiteral("12001"));
    s.prompt.Answer(PromptAnswer::Ok);
    QTest::mouseClick(dialog.WriteButton(), Qt::LeftButton);
    QCOMPARE(dialog.Table()->rowCount(), 1);
    QVERIFY(test::RunEventLoopUntil([&] { return !dialog.SummaryLabel()->text().isEmpty(); }, 60000));
    QCOMPARE(dialog.SummaryLabel()->text(), QStringLiteral("1 of 1 radios written."));
    QCOMPARE(dialog.Table()->item(0, 0)->text(), QStringLiteral("Virtual radio (no hardware)"));
    QCOMPARE(dialog.Table()->item(0, 3)->text(), QStringLiteral("Written"));
    const auto want = expected.image.All();
    const auto got = virtualRadio.Image().All();
    QVERIFY(std::equal(want.begin() + 0x100, want.end(), got.begin() + 0x100));

    // Every column's text is shown whole, and at least five rows fit.
    QTableWidget* table = dialog.Table();
    const QFontMetrics metrics(table->font());
    for (int column : {0, 1})
      QVERIFY2(table->columnWidth(column) > metrics.horizontalAdvance(table->item(0, column)->text()),
               qPrintable(table->item(0, column)->text()));
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    QVERIFY2(table->viewport()->height() >= 5 * rowHeight, qPrintable(QString::number(table->viewport()->height())));
    const int before = table->height();
    dialog.resize(dialog.width() + 100, dialog.height() + 200);
    QVERIFY(QTest::qWaitFor([&] { return table->height() > before + 100; }, 2000));
  }
};

QTEST_MAIN(FleetWriteDialogTest)
#include "fleet_write_dialog_qtest.moc"
