// tolvaro_seto: the radio setting program. One window that reads a radio's
// identity area and writes its band, flags, password and dealer data.

#include <QApplication>
#include <QDate>
#include <QIcon>
#include <string_view>

#include "link/serial_port_qt.h"
#include "setting/setting_setup.h"
#include "setting/setting_window.h"
#include "text/data_folder.h"
#include "text/language.h"
#include "text/program_help.h"
#include "text/qstring_text_qt.h"
#include "shell/message_box_prompt_qt.h"
#include "shell/qt_translations_qt.h"
#include "config/startup_settings.h"

namespace {

constexpr std::string_view kUsage =
    "usage: tolvaro_seto [--port DEVICE]\n"
    "Reads a handheld radio's identity area and writes its band, flags, password and dealer data.\n"
    "  --port DEVICE   use DEVICE (such as a radio-sim terminal) and keep it as the chosen port\n"
    "  -h, --help      show this help\n"
    "Qt's own options, such as -platform NAME, are taken too.\n";

}  // namespace

int main(int argc, char** argv) {
  if (tolvaro::AnswerHelp(argc, argv, kUsage)) return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tolvaro_seto"));
  QApplication::setOrganizationName(QStringLiteral("Tolvaro"));
  // Ties the window to the installed desktop entry "tolvaro_seto.desktop",
  // which shows the application's icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("tolvaro_seto"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tolvaro")));

  const auto settings =
      tolvaro::UserSettingsFolder(tolvaro::kSettingProgramFolder) + "/" + tolvaro::kSettingSetupFile;
  // --port DEVICE uses a device the port list does not show (such as the
  // pseudo-terminal of radio-sim) and keeps it as the chosen port.
  const QStringList args = QApplication::arguments();
  const int portAt = args.indexOf(QStringLiteral("--port"));
  if (portAt >= 0 && portAt + 1 < args.size())
    tolvaro::SaveSetupPort(settings, tolvaro::PathBytes(args[portAt + 1]));
  const auto device = tolvaro::ReadSetupPort(settings);
  auto listPorts = [device] { return tolvaro::WithDevicePath(tolvaro::ListSerialPorts(), device); };

  tolvaro::SettingWindowSetup setup;
  setup.language = tolvaro::LanguageForLocale(tolvaro::LocaleNameFromEnvironment());
  tolvaro::ApplyQtTranslations(setup.language);
  setup.port = tolvaro::SettleSetupPort(settings, listPorts());
  setup.listPorts = listPorts;
  setup.savePort = [settings](const std::string& port) { tolvaro::SaveSetupPort(settings, port); };
  setup.today = [] {
    const QDate d = QDate::currentDate();
    return tolvaro::CalendarDate{d.year(), d.month(), d.day()};
  };

  tolvaro::MessageBoxPrompt prompt;
  tolvaro::SettingWindow window(setup, prompt);
  prompt.SetParent(&window);
  window.show();
  return QApplication::exec();
}
