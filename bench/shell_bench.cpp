// Figures of the programming application's main window: the time from the
// start of the start-up sequence to the main window shown (the splash window
// excluded), the time of ShowListByData with 203 channels, and the resident
// memory of the idle main window. Runs on the display Qt finds (offscreen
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
#include <utility>
#include <string>
#include <vector>

#include "core/channels.h"
#include "editors/dtmf_editor_dialog.h"
#include "editors/five_tone_editor_dialog.h"
#include "editors/special_call_dialog.h"
#include "editors/two_tone_editor_dialog.h"
#include "core/frequency.h"
#include "core/scripted_prompt.h"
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
    r.OffsetDirection = static_cast<std::int16_t>(number % 3);
    r.Name = FixedText<7>::From("CH" + std::to_string(number));
    r.StepIndex = static_cast<std::int16_t>(number % 9);
    r.TxToneMode = static_cast<std::int16_t>(number % 3);
    r.RxToneMode = static_cast<std::int16_t>((number + 1) % 3);
    r.TxCtcssIndex = r.RxCtcssIndex = static_cast<std::int16_t>(number % 51);
    r.TxDcsCode = r.RxDcsCode = static_cast<std::int16_t>(number);
    r.OptionalSignal = static_cast<std::int16_t>(number % 4);
    state.channels.records[static_cast<std::size_t>(state.channels.count++)] = r;
  }
}

// Every 5-Tone decode entry in use, the standards taken in turn, so the
// table shows all fourteen standard names.
void FillFiveTone(ConfigRecord& config) {
  config.FiveTone.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
  config.FiveTone.IdLen = 5;
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
    ToneCodeEntry& e = config.FiveTone.Entry[j];
    const std::string code = j % 4 == 0 ? "12345D1E2E3" : std::to_string(10000 + j * 37);
    e.Free = 0;
    e.Code = FixedText<kFiveToneCodeWidth>::WithNul(code);
    e.Len = static_cast<std::uint8_t>(code.size());
    e.Standard = static_cast<std::uint8_t>(j % kToneStandardCount);
    e.Name = FixedText<kFiveToneNameWidth>::WithNul("E" + std::to_string(j));
  }
}

// Milliseconds from creating a dialog to its first paint, as its menu item
// opens it: median and maximum over `runs`.
template <typename MakeDialog>
std::pair<double, double> OpenTimes(MakeDialog make, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    auto dialog = make();
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get())) std::printf("(dialog not exposed)\n");
    QCoreApplication::processEvents();
    times.push_back(t.nsecsElapsed() / 1e6);
    dialog->close();
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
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

  // Open times of the signalling editors (target < 100 ms each).
  FillFiveTone(state.config);
  const Language& language = shell.language;
  const auto report = [](const char* name, std::pair<double, double> t) {
    std::printf("open %s: median %.1f ms, max %.1f ms (target < 100 ms)\n", name, t.first, t.second);
  };
  constexpr int kRuns = 10;
  report("DTMF editor", OpenTimes([&] { return std::make_unique<DtmfEditorDialog>(state.config.Dtmf, language, prompt, &window); }, kRuns));
  report("DTMF special call", OpenTimes([&] { return std::make_unique<DtmfSpecialDialog>(language, &window); }, kRuns));
  report("2-Tone editor", OpenTimes([&] { return std::make_unique<TwoToneEditorDialog>(state, language, &window); }, kRuns));
  report("5-Tone editor, 100 entries, 14 standards",
         OpenTimes([&] { return std::make_unique<FiveToneEditorDialog>(state, language, prompt, &window); }, kRuns));
  FiveToneEditorForm fiveTone(state.config, language);
  report("special call editor", OpenTimes([&] {
           return std::make_unique<SpecialCallDialog>(fiveTone, SpecialCallTarget::DecodeEntry, language, prompt, &window);
         }, kRuns));
  return 0;
}
