// The setting window, offscreen: its controls, a read, edit, write and read
// again through the built-in virtual radio, and the same end to end through
// radio-sim on a pseudo-terminal.

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "link/demo_radio.h"
#include "setting/setting_setup.h"
#include "setting/setting_window.h"
#include "support/image_bytes.h"
#include "support/sim_radio.h"
#include "config/startup_settings.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {

class SettingWindowTest : public QObject {
  Q_OBJECT

  struct Rig {
    // Takes the port text and language the window starts with; `saved` and `prompt` are declared
    // before `window`, so they are built before the window's constructor receives `saved` through
    // Setup and `prompt` directly.
    explicit Rig(std::string port, LanguageIndex language = LanguageIndex::English)
        : window(Setup(std::move(port), language, saved), prompt) {
      window.show();
    }
    // Builds the window's setup with test hooks in place of the host: a fixed port list, a port
    // saver that records into `saved`, and a fixed date.
    static SettingWindowSetup Setup(std::string port, LanguageIndex language, std::vector<std::string>& saved) {
      SettingWindowSetup s;
      s.language = language;
      s.port = std::move(port);
      // The port list is ttyFAKE0, with the start port added by WithDevicePath only when it is a
      // device path that exists, such as a radio-sim pseudo-terminal.
      s.listPorts = [port = s.port] { return WithDevicePath({"ttyFAKE0"}, port); };
      // Captured by reference, so each port the window saves lands in the Rig's `saved` vector,
      // which keyPortsDatesListsAndPorts checks.
      s.savePort = [&saved](const std::string& p) { saved.push_back(p); };
      // A fixed today makes the date the window fills in predictable: keyRulesDatesListsAndPorts
      // expects 2026-12-12.
      s.today = [] { return CalendarDate{2026, 12, 12}; };
      return s;
    }
    QLineEdit* Field(SettingField f) { return window.Field(f); }
    QComboBox* Combo(const char* name) { return window.findChild<QComboBox*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) { return window.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Clicks a button and waits for the exchange's last message.
    bool Run(const char* button, const std::string& message) {
      // The count is taken before the click so the wait below needs a message the click caused,
      // not one left by an earlier exchange.
      const auto before = prompt.Texts().size();
      QTest::mouseClick(Button(button), Qt::LeftButton);
      // Waits up to 10000 ms for a new message with the exchange idle, then requires the last
      // message to be the expected one, so a wrong ending and a timeout both return false.
      return QTest::qWaitFor(
          [&] { return prompt.Texts().size() > before && !window.Exchange().Busy(); }, 10000) &&
             prompt.Texts().back() == message;
    }

    std::vector<std::string> saved;
    ScriptedPrompt prompt;
    SettingWindow window;
  };

  // Selects all and deletes first, so the typed text replaces the field's content and passes
  // through the same key filtering as typing by hand.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Typed one key at a time; characters beyond ASCII arrive as key text.
    for (const QChar c : text) {
      // An ASCII character maps to a key the widget knows; any other is sent with Key_unknown and
      // the character as text, as an input method would.
      if (c.unicode() < 128)
        QTest::keyClick(edit, c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }

 private slots:
  void controlsAndCaptions() {
    Rig rig{std::string(kVirtualRadioPort)};
    QCOMPARE(rig.window.windowTitle(), QStringLiteral("Tolvaro_Set"));
    // Two models are offered; the virtual radio starts on the UHF one with its 400 to 489.9950 MHz
    // band.
    QCOMPARE(rig.Combo("ComboModel")->count(), 2);
    QCOMPARE(rig.Combo("ComboModel")->currentText(), QStringLiteral("KELVO VZ-47 (UHF)"));
    QCOMPARE(rig.Combo("ComboBand")->currentText(), QStringLiteral("Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"));
    auto* ports = rig.Combo("ComboPort");
    QCOMPARE(ports->count(), 2);
    QCOMPARE(ports->itemText(0), QStringLiteral("ttyFAKE0"));
    QCOMPARE(ports->currentText(), QStringLiteral("Virtual radio (no hardware)"));
    // Each field's edit is found by the object name "Text" plus its index; its read-only state,
    // tooltip and look must all agree with Form().Editable for that field.
    for (std::size_t i = 0; i < kSettingFieldCount; ++i) {
      const auto field = static_cast<SettingField>(i);
      auto* edit = rig.window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i));
      QVERIFY(edit != nullptr);
      QCOMPARE(edit->isReadOnly(), !rig.window.Form().Editable(field));
      QCOMPARE(edit->toolTip().isEmpty(), rig.window.Form().Editable(field));
      // A field that cannot be changed does not look like one to type in.
      const bool looksReadOnly = edit->palette().color(QPalette::Base) == edit->palette().color(QPalette::Window) &&
                                 edit->cursor().shape() == Qt::ArrowCursor;
      QCOMPARE(looksReadOnly, edit->isReadOnly());
    }
    // FiveTone is shown checked but cannot be changed, while Killed stays open to the user.
    QVERIFY(!rig.window.FlagBox(SettingFlag::FiveTone)->isEnabled());
    QVERIFY(rig.window.FlagBox(SettingFlag::FiveTone)->isChecked());
    QVERIFY(rig.window.FlagBox(SettingFlag::Killed)->isEnabled());
    QCOMPARE(rig.Field(SettingField::Version)->text(), QStringLiteral("V1.00"));

    // A second window in Chinese checks that captions come from the language given at start.
    Rig chinese{std::string(kVirtualRadioPort), LanguageIndex::Chinese};
    QCOMPARE(chinese.Button("CmdRead")->text(), QStringLiteral("读出(&R)"));
    QCOMPARE(chinese.window.FlagBox(SettingFlag::Killed)->text(), QStringLiteral("遥毙"));
  }

  void keyRulesDatesListsAndPorts() {
    Rig rig{std::string(kVirtualRadioPort)};
    auto* password = rig.Field(SettingField::Password);
    // The password takes at most four characters: "12345" leaves "1234".
    Type(password, QStringLiteral("12345"));
    QCOMPARE(password->text(), QStringLiteral("1234"));
    auto* seller = rig.Field(SettingField::Seller);
    // Only ASCII is taken: in "Zoë 李" the ë and 李 are refused and the space kept, giving "Zo ",
    // and the form holds the same text.
    Type(seller, QStringLiteral("Zoë 李"));
    QCOMPARE(seller->text(), QStringLiteral("Zo "));
    QCOMPARE(rig.window.Form().Text(SettingField::Seller), std::string("Zo "));

    // Entering the empty stock date fills in today's date; the sell date is not touched. QTRY
    // waits because the fill-in may follow later events.
    rig.Field(SettingField::StockDate)->setFocus();
    QTRY_COMPARE(rig.Field(SettingField::StockDate)->text(), QStringLiteral("2026-12-12"));
    QCOMPARE(rig.Field(SettingField::SellDate)->text(), QString());

    auto* models = rig.Combo("ComboModel");
    // setCurrentIndex does not emit activated, so the test emits it as a user's pick would; model
    // 0 then offers five bands with the second current.
    models->setCurrentIndex(0);
    emit models->activated(0);
    QCOMPARE(rig.Combo("ComboBand")->count(), 5);
    QCOMPARE(rig.Combo("ComboBand")->currentIndex(), 1);

    auto* ports = rig.Combo("ComboPort");
    // Activating a port saves it through the savePort hook, once.
    ports->setCurrentIndex(0);
    emit ports->activated(0);
    QCOMPARE(rig.saved, std::vector<std::string>{"ttyFAKE0"});
  }

  // A byte from 0x80 up read from the radio stays in the field while the user
  // types and pastes elsewhere in it; what the typing rule refuses is still
  // refused, typed or pasted. Elsewhere than the serial number, paste works.
  void storedHighByteSurvivesTyping() {
    Rig rig{std::string(kVirtualRadioPort)};
    auto& image = rig.window.VirtualRadio().Image();
    // The length 5 keeps the trailing NUL, which a plain C string would end on; 0xE9 is a byte at
    // or above 0x80 placed where the seller is read from.
    const std::string stored("Caf\xE9\0", 5);
    for (std::size_t i = 0; i < stored.size(); ++i) image[0x90 + i] = static_cast<std::uint8_t>(stored[i]);
    QVERIFY(rig.Run("CmdRead", "Read Complete!"));
    auto* seller = rig.Field(SettingField::Seller);
    // The stored byte 0xE9 shows as é, while the form keeps the raw byte, as the later check on
    // Form().Text shows.
    QCOMPARE(seller->text(), QStringLiteral("Café"));

    seller->setFocus();
    QCoreApplication::processEvents();  // entering the field selects its text
    // Moves the cursor to the end without selecting, so the keys that follow append instead of
    // replacing the selection.
    seller->end(false);
    QTest::keyClick(seller, 's');
    // The typed é is refused; from the pasted "x李éy" only x and y remain, so "Café" plus "s", "x"
    // and "y" gives "Cafésxy".
    QTest::sendKeyEvent(QTest::Click, seller, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("x李\u00e9y"));
    QTest::keyClick(seller, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(seller->text(), QStringLiteral("Cafésxy"));
    QCOMPARE(rig.window.Form().Text(SettingField::Seller), std::string("Caf\xE9sxy"));

    QVERIFY(rig.Run("CmdWrite", "Write Complete!"));
    // The write sends the raw bytes back, with a NUL after the seven characters.
    QCOMPARE(test::ImageBytes(rig.window.VirtualRadio().Image(), 0x90, 8), std::string("Caf\xE9sxy\0", 8));
  }

  // The serial number field swallows cut, copy and paste, and Enter moves on.
  void serialNumberKeys() {
    Rig rig{std::string(kVirtualRadioPort)};
    QVERIFY(rig.Run("CmdRead", "Read Complete!"));
    auto* serial = rig.Field(SettingField::SerialNumber);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    serial->setFocus();
    serial->selectAll();
    // Ctrl+C on a full selection leaves the clipboard as it was: the copy is swallowed.
    QTest::keyClick(serial, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QTest::keyClick(serial, 'X');  // a field a write does not send takes no key
    // Enter takes focus off the field; QTRY waits for the focus change.
    QTest::keyClick(serial, Qt::Key_Return);
    QTRY_VERIFY(!serial->hasFocus());
    QCOMPARE(serial->text(), QStringLiteral("ZT9140000012345"));
  }

  void readEditWriteReadThroughTheVirtualRadio() {
    Rig rig{std::string(kVirtualRadioPort)};
    QVERIFY(rig.Run("CmdRead", "Read Complete!"));
    QCOMPARE(rig.Field(SettingField::SerialNumber)->text(), QStringLiteral("ZT9140000012345"));
    QCOMPARE(rig.Field(SettingField::AreaCode)->text(), QStringLiteral("0595"));
    QCOMPARE(rig.Field(SettingField::UserCode)->text(), QStringLiteral("001A"));
    QVERIFY(rig.window.FlagBox(SettingFlag::Dtmf)->isChecked());
    QVERIFY(!rig.window.FlagBox(SettingFlag::Factory)->isChecked());
    QCOMPARE(rig.Combo("ComboBand")->currentText(), QStringLiteral("Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"));

    // A new password is asked for twice: until both entries agree nothing
    // is written.
    QVERIFY(!rig.window.PasswordConfirmField()->isEnabled());
    // Typing a new password is what enables the confirmation field.
    Type(rig.Field(SettingField::Password), QStringLiteral("7788"));
    QVERIFY(rig.window.PasswordConfirmField()->isEnabled());
    Type(rig.Field(SettingField::DealerCode), QStringLiteral("DEALER 42"));
    // Expected below as bit 0x04 of byte 29.
    rig.window.FlagBox(SettingFlag::BandSetting)->click();
    const RadioImage before = rig.window.VirtualRadio().Image();
    const auto refused = rig.window.Form().Caption(SetText::PasswordNotConfirmed);
    // An empty and a mismatched confirmation are both refused with the same message before any
    // wake-up reaches the radio, and the Write button stays usable.
    for (const auto& typo : {QString(), QStringLiteral("7789")}) {
      Type(rig.window.PasswordConfirmField(), typo);
      const auto wakeUps = rig.window.VirtualRadio().History().factoryWakeUps;
      QTest::mouseClick(rig.Button("CmdWrite"), Qt::LeftButton);
      QVERIFY(rig.prompt.Texts().back() == refused);
      QVERIFY(!rig.window.Exchange().Busy());
      QCOMPARE(rig.window.VirtualRadio().History().factoryWakeUps, wakeUps);
      QVERIFY(rig.Button("CmdWrite")->isEnabled());
    }
    Type(rig.window.PasswordConfirmField(), QStringLiteral("7788"));
    QVERIFY(rig.Run("CmdWrite", "Write Complete!"));
    // The radio's password now: no second entry is due.
    QCOMPARE(rig.window.PasswordConfirmField()->text(), QString());
    QVERIFY(!rig.window.PasswordConfirmField()->isEnabled());
    const auto& after = rig.window.VirtualRadio().Image();
    // Password at bytes 76 to 79, dealer code in ten bytes from 96 with a NUL after "DEALER 42";
    // byte 29 gains only bit 0x04 and bytes 32 to 47 stay the same.
    QCOMPARE(test::ImageBytes(after, 76, 4), std::string("7788"));
    QCOMPARE(test::ImageBytes(after, 96, 10), std::string("DEALER 42\0", 10));
    QCOMPARE(int(after[29]), before[29] | 0x04);
    QCOMPARE(test::ImageBytes(after, 32, 16), test::ImageBytes(before, 32, 16));
    QCOMPARE(rig.Field(SettingField::SerialNumber)->text(), QStringLiteral("ZT91400000012346"));

    // A new read shows the change (and the radio's own serial number).
    Type(rig.Field(SettingField::DealerCode), QString());
    QVERIFY(rig.Run("CmdRead", "Read Complete!"));
    QCOMPARE(rig.Field(SettingField::Password)->text(), QStringLiteral("7788"));
    QCOMPARE(rig.Field(SettingField::DealerCode)->text(), QStringLiteral("DEALER 42"));
    QCOMPARE(rig.Field(SettingField::SerialNumber)->text(), QStringLiteral("ZT9140000012345"));
    QVERIFY(rig.window.FlagBox(SettingFlag::BandSetting)->isChecked());
    QVERIFY(rig.Button("CmdRead")->isEnabled());
  }

  void radioWithABandNoModelOffers() {
    Rig rig{std::string(kVirtualRadioPort)};
    // Byte 23 holds the band code; 0xFF matches no model, so both lists show no selection and the
    // band placeholder gives the code in hex and decimal.
    rig.window.VirtualRadio().Image()[23] = 0xFF;
    QVERIFY(rig.Run("CmdRead", "Read Complete!"));
    QCOMPARE(rig.Combo("ComboModel")->currentIndex(), -1);
    QCOMPARE(rig.Combo("ComboBand")->currentIndex(), -1);
    QCOMPARE(rig.Combo("ComboBand")->placeholderText(), QStringLiteral("Band code 0xFF (255)"));
    QVERIFY(rig.Run("CmdWrite", "Write Complete!"));
    // A write with no band chosen leaves the radio's band code as read.
    QCOMPARE(int(rig.window.VirtualRadio().Image()[23]), 0xFF);
  }

  // End to end: the window on a pseudo-terminal served by radio-sim.
  void readAndWriteThroughRadioSim() {
    // Skipped rather than failed when the radio-sim helper has not been built.
    if (!test::SimRadio::Built()) QSKIP("radio-sim is not built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RadioImage image = DemoRadioImage(3);
    image[30] = 0x80;  // a bit of the state byte this program does not own
    const auto imagePath = dir.filePath(QStringLiteral("radio.bin"));
    const auto savedPath = dir.filePath(QStringLiteral("saved.bin"));
    {
      QFile f(imagePath);
      QVERIFY(f.open(QIODevice::WriteOnly));
      const auto all = image.All();
      f.write(reinterpret_cast<const char*>(all.data()), static_cast<qint64>(all.size()));
    }
    // radio-sim serves the image on a pseudo-terminal and writes its memory to savedPath; the test
    // reads that file after Stop.
    test::SimRadio radio({QStringLiteral("--image"), imagePath, QStringLiteral("--save"), savedPath,
                          QStringLiteral("--turnaround"), QStringLiteral("0")});
    const auto pty = radio.Pty();
    QVERIFY(!pty.empty());

    {
      // The window lives in its own scope, so it is closed before radio-sim is stopped.
      Rig rig(pty);
      QCOMPARE(rig.window.Form().Port(), pty);
      QVERIFY(rig.Run("CmdRead", "Read Complete!"));
      QCOMPARE(rig.Combo("ComboModel")->currentIndex(), 0);
      QCOMPARE(rig.Combo("ComboBand")->currentText(),
               QStringLiteral("Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)"));
      QCOMPARE(rig.Field(SettingField::SerialNumber)->text(), QStringLiteral("ZT9140000012345"));
      Type(rig.Field(SettingField::Password), QStringLiteral("4321"));
      Type(rig.window.PasswordConfirmField(), QStringLiteral("4321"));
      Type(rig.Field(SettingField::Seller), QStringLiteral("Ana"));
      rig.window.FlagBox(SettingFlag::Stunned)->click();
      QVERIFY(rig.Run("CmdWrite", "Write Complete!"));
    }
    QCOMPARE(radio.Stop(), 0);

    QFile f(savedPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    QCOMPARE(saved.size(), qsizetype(kImageSize));
    for (std::size_t a = 0; a < kImageSize; ++a) {
      const auto b = static_cast<std::uint8_t>(saved[static_cast<qsizetype>(a)]);
      // Only the password, the text fields from 96 to 159 and the flag bytes 29 and 30 may change;
      // every other byte must match the image given to radio-sim.
      if ((a >= 76 && a < 80) || (a >= 96 && a < 160) || a == 29 || a == 30) continue;
      QVERIFY2(b == image[a], qPrintable(QStringLiteral("byte %1 changed").arg(a)));
    }
    QCOMPARE(QByteArray(saved.constData() + 76, 4), QByteArray("4321"));
    QCOMPARE(QByteArray(saved.constData() + 144, 4), QByteArray("Ana\0", 4));
    // 0x80 is the bit set before the run and kept by the write; 0x02 is the bit the write added,
    // giving 0x82.
    QCOMPARE(int(static_cast<std::uint8_t>(saved[30])), 0x82);
    QCOMPARE(int(static_cast<std::uint8_t>(saved[29])), int(image[29]));
  }

  // The radio goes away in the middle of a read: the exchange ends within the
  // response timer and nothing is shown as read.
  void radioSimKilledMidReadShowsNothing() {
    if (!test::SimRadio::Built()) QSKIP("radio-sim is not built");
    // With a turnaround of 40 the read takes long enough for the kill to land in the middle of it.
    test::SimRadio radio({QStringLiteral("--turnaround"), QStringLiteral("40")});
    QVERIFY(!radio.Pty().empty());
    Rig rig(radio.Pty());
    QTest::mouseClick(rig.Button("CmdRead"), Qt::LeftButton);
    // Waits until the block reads have begun, then lets some of them pass before the kill.
    QTRY_VERIFY(rig.window.Exchange().Step() == SettingStep::ReadBlocks);
    QTest::qWait(100);
    QVERIFY(radio.Kill());
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.window.Exchange().Busy(), 5000);
    // The exchange must give up within 1500 ms of the kill, not wait out the 5000 ms limit.
    QVERIFY(clock.elapsed() < 1500);
    QVERIFY(!rig.prompt.Texts().empty());
    QVERIFY(rig.prompt.Texts().back() != "Read Complete!");
    QCOMPARE(rig.Field(SettingField::SerialNumber)->text(), QString());
    QVERIFY(rig.Button("CmdRead")->isEnabled());
  }

  void silentRadioOnAPseudoTerminalIsACommunicationError() {
    if (!test::SimRadio::Built()) QSKIP("radio-sim is not built");
    // A radio that never answers: the read must end in a communication error.
    test::SimRadio radio({QStringLiteral("--silent")});
    QVERIFY(!radio.Pty().empty());
    {
      Rig rig(radio.Pty());
      QElapsedTimer clock;
      clock.start();
      QVERIFY(rig.Run("CmdRead", "Communication Error!"));
      // The error comes only after at least 450 ms, so the exchange waited for a reply before
      // giving up.
      QVERIFY(clock.elapsed() >= 450);
      QCOMPARE(rig.Field(SettingField::SerialNumber)->text(), QString());
    }
    // radio-sim is stopped after the window is closed; any exit code except -1 passes.
    QVERIFY(radio.Stop() != -1);
  }
};

}  // namespace tolvaro

// Builds main with the application object the widget tests need and runs every private slot in
// order.
QTEST_MAIN(tolvaro::SettingWindowTest)
#include "setting_window_qtest.moc"
