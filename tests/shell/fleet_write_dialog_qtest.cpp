// "Program > Write to several radios...": the item sits after "Write to
// radio"; the dialog writes the records to every ticked port at once, shows
// each radio's result, and leaves a radio that refuses the write untouched.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include "config/fleet_identity.h"
#include "config/regions.h"
#include "core/radio_image.h"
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

    // The configured port is offered ticked; the others unticked.
    s.shell.settings.link.comPort = good.pty;
    FleetWriteDialog dialog(s.state, s.shell, s.prompt, {good.pty, unticked.pty});
    QCOMPARE(dialog.PortList()->count(), 2);
    QCOMPARE(dialog.PortList()->item(0)->checkState(), Qt::Checked);
    QCOMPARE(dialog.PortList()->item(1)->checkState(), Qt::Unchecked);
    // A device path added below the list is ticked; the same path again is not added twice.
    for (int i = 0; i < 2; ++i) {
      dialog.PathField()->setText(QString::fromStdString(otherBand.pty));
      QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    }
    QCOMPARE(dialog.PortList()->count(), 3);
    QCOMPARE(dialog.PortList()->item(2)->checkState(), Qt::Checked);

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
  }
};

QTEST_MAIN(FleetWriteDialogTest)
#include "fleet_write_dialog_qtest.moc"
