// The programming application: start-up, splash window, main window.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "config/app_state.h"
#include "config/test_data.h"
#include "core/identity.h"
#include "editors/record_editors_qt.h"
#include "editors/signalling_editors_qt.h"
#include "link/serial_port_qt.h"
#include "print/compare_command_qt.h"
#include "print/print_command_qt.h"
#include "shell/data_file_actions.h"
#include "shell/file_chooser_qt.h"
#include "shell/main_window.h"
#include "shell/main_window_link_qt.h"
#include "shell/problems_pane_qt.h"
#include "shell/message_box_prompt_qt.h"
#include "shell/port_dialog.h"
#include "shell/splash_window.h"
#include "shell/startup.h"
#include "testmode/test_data_dialog.h"
#include "text/data_folder.h"
#include "text/program_help.h"
#include "text/qstring_text_qt.h"
#include "textconfig/config_text_file.h"

namespace {

// AnswerHelp prints this text for -h or --help; the options it names are the ones looked for in
// the argument list further down.
constexpr std::string_view kUsage =
    "usage: tolvaro [options]\n"
    "Reads, edits and writes the channels and settings of handheld two-way radios.\n"
    "  --open FILE          open a data file once the main window is there\n"
    "  --no-splash          open the main window at once, without the start picture\n"
    "  --quit-after-show    end once the main window has been shown (for measurements)\n"
    "  --screenshot FILE    save the main window as a picture and end\n"
    "  --window-size WxH    the main window's size for this run\n"
    "  -h, --help           show this help\n"
    "Qt's own options, such as -platform NAME, are taken too.\n";

// Today's date from the local clock, used to date the default identity of a new configuration.
tolvaro::CalendarDate Today() {
  const QDate d = QDate::currentDate();
  return {d.year(), d.month(), d.day()};
}

}  // namespace

int main(int argc, char** argv) {
  // Help is answered before QApplication is built, so the usage text is printed without starting
  // Qt.
  if (tolvaro::AnswerHelp(argc, argv, kUsage)) return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvaro"));
  QApplication::setOrganizationName(QStringLiteral("Tolvaro"));
  // Ties the windows to the installed desktop entry "tolvaro.desktop" and its
  // icon, so the desktop shows the program's own icon for them.
  QGuiApplication::setDesktopFileName(QStringLiteral("tolvaro"));
  // The icon is looked up in the icon theme under the same name as the desktop entry.
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tolvaro")));
  // Numbers are read and written with "." inside this process only.
  std::setlocale(LC_NUMERIC, "C");

  // --no-splash opens the main window at once; --quit-after-show ends the
  // program once the main window has been shown (for measurements);
  // --screenshot FILE saves the main window as a picture and ends;
  // --window-size WxH sets the main window's size for this run;
  // --open FILE opens a data file once the main window is there.
  const QStringList args = QApplication::arguments();
  const bool noSplash = args.contains(QStringLiteral("--no-splash"));
  const bool quitAfterShow = args.contains(QStringLiteral("--quit-after-show"));
  // Each option's value is the argument right after it, and an option given last with nothing
  // after it gets an empty value, which leaves it unused; for example "--screenshot" as the final
  // argument sets no screenshot.
  const int shotAt = args.indexOf(QStringLiteral("--screenshot"));
  const QString screenshot = shotAt >= 0 && shotAt + 1 < args.size() ? args[shotAt + 1] : QString();
  const int sizeAt = args.indexOf(QStringLiteral("--window-size"));
  const int openAt = args.indexOf(QStringLiteral("--open"));
  const QString openPath = openAt >= 0 && openAt + 1 < args.size() ? args[openAt + 1] : QString();
  // "--window-size 800x600" splits into "800" and "600"; anything that does not give exactly two
  // parts is ignored when the window is sized, and a part that is not a number becomes 0 through
  // toInt.
  const QStringList size = sizeAt >= 0 && sizeAt + 1 < args.size() ? args[sizeAt + 1].split('x') : QStringList();

  tolvaro::AppState state;
  tolvaro::ShellState shell;
  // The data folder is found from the folder that holds the executable.
  shell.dataFolder = tolvaro::ResolveDataFolder(tolvaro::PathBytes(QCoreApplication::applicationDirPath()));
  shell.userFolder = tolvaro::UserSettingsFolder(tolvaro::kApplicationFolder);
  tolvaro::DataFileActions data(shell, &tolvaro::kTextConfigurationFormat);
  tolvaro::StartupHooks hooks;
  // These are the hooks RunStartup is given: the first dates a new configuration's identity today
  // before building the default data, and the second reads the test-mode switch from the user
  // settings folder.
  hooks.buildDefaultData = [&data](tolvaro::AppState& s, const tolvaro::ShellState& sh) {
    tolvaro::SetDefaultIdentity(s.identity, Today());
    data.NewData(s, sh, false);
  };
  hooks.loadTestDataSwitch = [](tolvaro::AppState& s, const tolvaro::ShellState& sh) {
    s.testModeEnabled = tolvaro::LoadTestDataSwitch(sh.userFolder);
  };
  // Startup also receives the serial ports present now and the locale taken from the environment.
  tolvaro::RunStartup(state, shell, tolvaro::ListSerialPorts(), tolvaro::LocaleNameFromEnvironment(), hooks);

  tolvaro::MessageBoxPrompt prompt;
  tolvaro::DialogFileChooser chooser(nullptr, shell.WindowStatePath());
  std::unique_ptr<tolvaro::MainWindow> window;
  std::unique_ptr<tolvaro::RadioLink> radioLink;
  QElapsedTimer startup;
  // openMain runs either at once or later from the splash window, and it captures main's locals by
  // reference, so those locals must stay alive until the event loop ends, which they do.
  auto openMain = [&] {
    // Timing starts here, so the time printed below covers building and showing the main window
    // but not the splash.
    startup.start();
    window = std::make_unique<tolvaro::MainWindow>(state, shell, data, prompt, chooser);
    // The prompt and the file chooser were made without a parent and receive the window as parent
    // once it exists.
    prompt.SetParent(window.get());
    chooser.SetParent(window.get());
    window->SetCommandHandler(tolvaro::Command::TestData, [&] {
      tolvaro::TestDataDialog dialog(state.testData, shell.language, prompt, chooser, window.get());
      dialog.exec();
    });
    tolvaro::ConnectRecordEditors(*window, state, shell, prompt, chooser);
    tolvaro::ConnectSignallingEditors(*window, state, shell, prompt);
    tolvaro::ConnectPrinting(*window, state, shell, prompt);
    // The radio link is kept because the compare commands need it next, and it must stay alive
    // with the window.
    radioLink = tolvaro::ConnectRadioLink(*window, state, shell, prompt);
    tolvaro::ConnectComparing(*window, state, shell, prompt, chooser, *radioLink);
    tolvaro::ConnectProblemsPane(*window, state, shell);
    // The list by data is shown only when the file given with --open was actually opened.
    if (!openPath.isEmpty() && data.Open(state, tolvaro::PathBytes(openPath), prompt)) window->ShowListByData();
    if (size.size() == 2) window->resize(size[0].toInt(), size[1].toInt());
    window->show();
    if (quitAfterShow || !screenshot.isEmpty()) {
      // A zero-delay single shot runs once control is back in the event loop after show() has
      // returned, so the time and the picture are taken from a window that has been shown.
      QTimer::singleShot(0, window.get(), [&] {
        // nsecsElapsed is in nanoseconds; for example, 123456789 ns is printed as 123.5 ms.
        std::printf("main window shown after %.1f ms\n", startup.nsecsElapsed() / 1e6);
        if (!screenshot.isEmpty()) window->grab().save(screenshot);
        // Closing the window runs its whole close sequence (settings saved).
        window->close();
      });
    }
  };
  // The splash is declared outside the branch so it stays alive for as long as the event loop
  // runs.
  std::unique_ptr<tolvaro::SplashWindow> splash;
  if (noSplash) {
    openMain();
  } else {
    splash = std::make_unique<tolvaro::SplashWindow>(shell.SplashPicturePath(), openMain);
    splash->show();
  }
  // Both the splash path and the direct path end here, in the event loop.
  return QApplication::exec();
}
