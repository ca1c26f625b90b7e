// The smaller windows of the shell on an offscreen display: the splash
// window, the port list with the virtual radio, the password entry and the
// embedded-information viewer; every list box shows its longest text whole.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "shell/embedded_info_dialog.h"
#include "shell/language_dialog.h"
#include "shell/model_band_dialog.h"
#include "shell/password_dialog.h"
#include "shell/port_dialog.h"
#include "shell/splash_window.h"
#include "text/language_keys.h"

using namespace tolvaro;

namespace {

// The texts of `list` that its text area is too narrow for.
QStringList ClippedItems(QComboBox* list) {
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.frame = true;
  const QRect field =
      list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
  QStringList clipped;
  for (int i = 0; i < list->count(); ++i)
    if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > field.width()) clipped << list->itemText(i);
  return clipped;
}

}  // namespace

class ShellDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void splashOpensTheMainWindowOnClickOrTimer() {
    int opened = 0;
    SplashWindow clicked(std::string(TOLVARO_TEST_DATA_DIR) + "/StartE.jpg", [&] { ++opened; }, 60000);
    QVERIFY(clicked.ShowsPicture());
    clicked.show();
    QTest::mouseClick(&clicked, Qt::LeftButton);
    QCOMPARE(opened, 1);
    QTest::mouseClick(&clicked, Qt::LeftButton);  // only once
    QCOMPARE(opened, 1);

    SplashWindow plain("/nonexistent/StartC.jpg", [&] { ++opened; }, 50);
    QVERIFY(!plain.ShowsPicture());
    plain.show();
    QTRY_COMPARE(opened, 2);
  }

  void portListOffersTheVirtualRadio() {
    const auto en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
    PortDialog dialog(std::string(kVirtualRadioPort), en);
    dialog.Refresh({"ttyUSB0", "ttyS0"});
    QCOMPARE(dialog.List()->count(), 3);
    QCOMPARE(dialog.List()->item(2)->text(), QString::fromStdString(en.Text(TextKey::VirtualRadio)));
    QCOMPARE(dialog.List()->currentRow(), 2);  // the virtual radio stays chosen across refreshes
    QCOMPARE(dialog.Chosen(), std::string(kVirtualRadioPort));
    dialog.List()->setCurrentRow(0);
    QCOMPARE(dialog.Chosen(), std::string("ttyUSB0"));
    dialog.Refresh({"ttyS0"});  // unplugged: the first item is chosen
    QCOMPARE(dialog.List()->currentRow(), 0);
    QCOMPARE(dialog.Chosen(), std::string("ttyS0"));

    // A typed device path is chosen; OK waits for a path that names a device.
    QTest::keyClicks(dialog.PathField(), QStringLiteral("/no/such"));
    QVERIFY(!dialog.OkButton()->isEnabled());
    dialog.PathField()->clear();
    QTest::keyClicks(dialog.PathField(), QStringLiteral("/dev/null"));
    QVERIFY(dialog.OkButton()->isEnabled());
    QCOMPARE(dialog.Chosen(), std::string("/dev/null"));
    QCOMPARE(dialog.List()->currentRow(), -1);
    dialog.List()->setCurrentRow(0);
    QVERIFY(dialog.PathField()->text().isEmpty());
    QCOMPARE(dialog.Chosen(), std::string("ttyS0"));
  }

  // The list refreshes on its own: an adapter plugged in while the dialog is
  // open shows up by its stable name within a second or so.
  void portListRefreshesOnItsOwn() {
    const auto en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
    std::vector<std::string> present{"ttyS0"};
    PortDialog dialog("ttyS0", en, nullptr, [&present](const std::string&) { return present; });
    QCOMPARE(dialog.List()->count(), 2);
    const std::string adapter = "/dev/serial/by-id/usb-Adapter_A1-if00-port0";
    present.push_back(adapter);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.List()->count(), 3, 3000);
    QCOMPARE(dialog.List()->item(1)->text(), QString::fromStdString(adapter));
    QCOMPARE(dialog.Chosen(), std::string("ttyS0"));
    present.pop_back();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.List()->count(), 2, 3000);
  }

  void passwordKeepsLeadingSpacesDropsTrailing() {
    const auto en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
    PasswordDialog dialog("12", en);
    QCOMPARE(dialog.Field()->text(), QString("12"));
    dialog.Field()->setText(" aB ");
    QCOMPARE(dialog.Password(), std::string(" aB"));
    QCOMPARE(dialog.Field()->maxLength(), 4);
  }

  void embeddedInfoShowsTheIdentity() {
    IdentityRecord id;
    id.BandCode = 0x23;
    id.SerialNumber = FixedText<16>::WithNul("SN-0042");
    EmbeddedInfoDialog dialog(BuildEmbeddedInfoForm(id, "KELVO VZ-47 (UHF)", LanguageIndex::Chinese));
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("嵌入信息"));
    auto* band = dialog.findChild<QComboBox*>("Combo1_1");
    QVERIFY(band);
    QCOMPARE(band->currentIndex(), 19);
    QCOMPARE(band->currentText(), QString("Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"));
    auto* serial = dialog.findChild<QLineEdit*>("Text1_1");
    QVERIFY(serial && serial->isReadOnly());
    QCOMPARE(serial->text(), QString("SN-0042"));
    // Every value box looks read-only: the window's background, no text cursor.
    const auto boxes = dialog.findChildren<QLineEdit*>();
    QVERIFY(boxes.size() > 5);
    for (const QLineEdit* box : boxes) {
      QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
      QCOMPARE(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
      QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
    }
  }

  // Opened on UHF data the band list holds the shorter UHF texts; switched to
  // the VHF model it must still show the longer VHF texts whole.
  void modelAndBandListsFitTheBandsOfEitherModel() {
    for (const auto index : {LanguageIndex::English, LanguageIndex::Chinese}) {
      const auto language = Language::Load(TOLVARO_TEST_DATA_DIR, index);
      AppState state;
      state.band.DataBandCode = 49;
      state.band.DataBandText = BandChoicesOfModel(1)[1].text;
      ModelBandDialog dialog(state, language);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QCOMPARE(dialog.ModelList()->currentIndex(), 1);
      QCOMPARE(ClippedItems(dialog.BandList()), QStringList());
      QCOMPARE(ClippedItems(dialog.ModelList()), QStringList());
      dialog.ModelList()->setCurrentIndex(0);
      emit dialog.ModelList()->activated(0);
      QCOMPARE(dialog.BandList()->itemText(0), QString::fromStdString(BandChoicesOfModel(0)[0].text));
      QCoreApplication::processEvents();
      QCOMPARE(ClippedItems(dialog.BandList()), QStringList());
    }
  }

  void languageAndEmbeddedInfoListsShowTheirTextsWhole() {
    for (const auto index : {LanguageIndex::English, LanguageIndex::Chinese}) {
      const auto language = Language::Load(TOLVARO_TEST_DATA_DIR, index);
      LanguageDialog choose(language);
      choose.show();
      QVERIFY(QTest::qWaitForWindowExposed(&choose));
      auto* list = choose.findChild<QComboBox*>("Combo1");
      QVERIFY(list && list->count() == 2);
      QCOMPARE(ClippedItems(list), QStringList());

      IdentityRecord id;
      id.BandCode = 0x23;
      EmbeddedInfoDialog info(BuildEmbeddedInfoForm(id, "KELVO VZ-47 (UHF)", index));
      info.show();
      QVERIFY(QTest::qWaitForWindowExposed(&info));
      for (const char* name : {"Combo1_0", "Combo1_1"}) {
        auto* shown = info.findChild<QComboBox*>(name);
        QVERIFY(shown && shown->count() > 0);
        QCOMPARE(ClippedItems(shown), QStringList());
      }
    }
  }
};

QTEST_MAIN(ShellDialogsTest)
#include "shell_dialogs_qtest.moc"
