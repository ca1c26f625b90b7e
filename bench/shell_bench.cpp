// Figures of the programming application's main window: the time from the
// start of the start-up sequence to the main window shown (the splash window
// excluded), the time of ShowListByData with 203 channels, and the resident
// memory of the idle main window, and the time to open each record editor
// (form filled, dialog shown and painted once). Runs on the display Qt finds (offscreen
// when there is none).

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/channels.h"
#include "core/frequency.h"
#include "core/scripted_prompt.h"
#include "editors/alert_editor_dialog.h"
#include "editors/channel_editor_dialog.h"
#include "editors/comm_book_dialog.h"
#include "editors/option_editor_dialog.h"
#include "editors/scan_editor_dialog.h"
#include "link/serial_port_qt.h"
#include "shell/data_file_actions.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "text/data_folder.h"

using namespace tolvaro;

namespace {

struct NoFiles : FileChooser {
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return std::nullopt; }
};

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void FillAllChannels(AppState& state) {
  state.channels.count = 0;
  for (int number = 1; number <= kSlotCount; ++number) {
    ChannelRecord r = BlankChannel(number);
    r.InUse = 1;
    r.RxFreq = FixedText<9>::From(FreqTextToStored(std::to_string(400 + number * 0.025)));
    r.TxOffset = FixedText<9>::From("000500000");
    r.OffsetDirection = static_cast<OffsetSign>(number % 3);
    r.Name = FixedText<7>::From("CH" + std::to_string(number));
    r.StepIndex = static_cast<std::int16_t>(number % 9);
    r.TxToneMode = static_cast<ToneMode>(number % 3);
    r.RxToneMode = static_cast<ToneMode>((number + 1) % 3);
    r.TxCtcssIndex = r.RxCtcssIndex = static_cast<std::int16_t>(number % 51);
    r.TxDcsCode = r.RxDcsCode = static_cast<std::int16_t>(number);
    r.OptionalSignal = static_cast<OptionalSignalling>(number % 4);
    state.channels.records[static_cast<std::size_t>(state.channels.count++)] = r;
  }
}

// Opens a dialog `runs` times: built (form model filled), shown and laid out
// and painted once; prints the first and the median time.
template <typename Open>
void TimeDialog(const char* name, Open open) {
  std::vector<double> times;
  for (int i = 0; i < 20; ++i) {
    QElapsedTimer t;
    t.start();
    auto dialog = open();
    dialog->show();
    QCoreApplication::processEvents();
    dialog->grab();  // one full paint
    times.push_back(t.nsecsElapsed() / 1e6);
    dialog->close();
  }
  const double first = times.front();
  std::sort(times.begin(), times.end());
  std::printf("open %-28s first %.1f ms, median %.1f ms (target < 50 ms)\n", name, first, times[times.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());

  QElapsedTimer clock;
  clock.start();
  AppState state;
  ShellState shell;
  shell.dataFolder = ResolveDataFolder(QCoreApplication::applicationDirPath().toStdString());
  shell.userFolder = UserSettingsFolder("tolvaro");
  DataFileActions data(shell);
  StartupHooks hooks;
  hooks.buildDefaultData = [&data](AppState& s, const ShellState& sh) { data.NewData(s, sh, false); };
  RunStartup(state, shell, ListSerialPorts(), "en_US.UTF-8", hooks);
  ScriptedPrompt prompt;
  NoFiles chooser;
  MainWindow window(state, shell, data, prompt, chooser);
  window.resize(1200, 800);
  window.show();
  const bool exposed = QTest::qWaitForWindowExposed(&window);
  const double startupMs = clock.nsecsElapsed() / 1e6;

  FillAllChannels(state);
  std::vector<double> times;
  for (int i = 0; i < 50; ++i) {
    QElapsedTimer t;
    t.start();
    window.ShowListByData();
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  const double first = times.front();
  std::sort(times.begin(), times.end());

  // Idle: let the window paint and settle for a second.
  QTest::qWait(1000);
  const long rss = ResidentKiB();

  std::printf("platform: %s%s\n", qPrintable(QGuiApplication::platformName()), exposed ? "" : " (not exposed)");
  std::printf("start-up to main window shown: %.1f ms (target < 300 ms)\n", startupMs);
  std::printf("ShowListByData, 203 channels: first %.2f ms, median %.2f ms, max %.2f ms over %zu runs "
              "(target < 5 ms)\n",
              first, times[times.size() / 2], times.back(), times.size());
  std::printf("resident memory of the idle main window: %.1f MB (target < 80 MB)\n", rss / 1024.0);

  // Every feature on, so every list is filled; row 2 has DCS on both sides
  // (both 512-entry lists shown).
  state.features = {1, 1, 1, 0};
  ChannelRecord& dcs = state.channels.records[1];
  dcs.TxToneMode = dcs.RxToneMode = 2;
  TimeDialog("channel editor (DCS row):", [&] {
    return std::make_unique<ChannelEditorDialog>(state, shell.language, 2, prompt, &window);
  });
  TimeDialog("option editor:", [&] { return std::make_unique<OptionEditorDialog>(state, shell.language, &window); });
  TimeDialog("scan editor:", [&] { return std::make_unique<ScanEditorDialog>(state, shell.language, &window); });
  TimeDialog("emergency alert editor:", [&] { return std::make_unique<AlertEditorDialog>(state, shell.language, &window); });
  TimeDialog("communication book editor:", [&] {
    return std::make_unique<CommBookDialog>(state, shell.language, prompt, chooser, &window);
  });
  return 0;
}
