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
#include "editors/dtmf_editor_dialog.h"
#include "editors/five_tone_editor_dialog.h"
#include "editors/call_composer_dialog.h"
#include "editors/two_tone_editor_dialog.h"
#include "core/frequency.h"
#include "editors/alert_editor_dialog.h"
#include "editors/channel_editor_dialog.h"
#include "editors/comm_book_dialog.h"
#include "editors/option_editor_dialog.h"
#include "editors/scan_editor_dialog.h"
#include "link/serial_port_qt.h"
#include "shell/data_file_actions.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "testing/scripted_prompt.h"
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
    r.InUse = ChannelUse::Defined;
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

// Every 5-Tone decode entry in use, the standards taken in turn, so the
// table shows all fourteen standard names.
void FillFiveTone(ConfigRecord& config) {
  config.FiveTone.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
  config.FiveTone.IdLen = 5;
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
    ToneCodeEntry& e = config.FiveTone.Entry[j];
    const std::string code = j % 4 == 0 ? "12345D1E2E3" : std::to_string(10000 + j * 37);
    e.Free = false;
    e.Code = FixedText<kFiveToneCodeWidth>::WithNul(code);
    e.Len = static_cast<std::uint8_t>(code.size());
    e.Standard = static_cast<std::uint8_t>(j % kToneStandardCount);
    e.Name = FixedText<kFiveToneNameWidth>::WithNul("E" + std::to_string(j));
  }
}

// Opens a dialog `runs` times: built (form model filled), shown and laid out
// and painted once; prints the first and the median time.
template <typename Open>
void TimeDialog(const char* name, int targetMs, Open open) {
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
  std::printf("open %-42s first %.1f ms, median %.1f ms (target < %d ms)\n", name, first, times[times.size() / 2],
              targetMs);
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
  state.features = {true, true, true, false};
  ChannelRecord& dcs = state.channels.records[1];
  dcs.TxToneMode = dcs.RxToneMode = ToneMode::Dcs;
  TimeDialog("channel editor (DCS row):", 50, [&] {
    return std::make_unique<ChannelEditorDialog>(state, shell.language, 2, prompt, &window);
  });
  TimeDialog("option editor:", 50, [&] { return std::make_unique<OptionEditorDialog>(state, shell.language, &window); });
  TimeDialog("scan editor:", 50, [&] { return std::make_unique<ScanEditorDialog>(state, shell.language, &window); });
  TimeDialog("emergency alert editor:", 50, [&] { return std::make_unique<AlertEditorDialog>(state, shell.language, &window); });
  TimeDialog("communication book editor:", 50, [&] {
    return std::make_unique<CommBookDialog>(state, shell.language, prompt, chooser, &window);
  });
  // Open times of the signalling editors, the 5-Tone table with all 100
  // entries in use and the fourteen standards.
  FillFiveTone(state.config);
  const Language& language = shell.language;
  TimeDialog("DTMF editor:", 100, [&] { return std::make_unique<DtmfEditorDialog>(state.config.Dtmf, language, prompt, &window); });
  TimeDialog("DTMF special call:", 100, [&] { return std::make_unique<DtmfSpecialDialog>(language, &window); });
  TimeDialog("2-Tone editor:", 100, [&] { return std::make_unique<TwoToneEditorDialog>(state, language, &window); });
  TimeDialog("5-Tone editor (100 entries, 14 standards):", 100,
             [&] { return std::make_unique<FiveToneEditorDialog>(state, language, prompt, &window); });
  FiveToneEditorForm fiveTone(state.config, language);
  TimeDialog("special call editor:", 100, [&] {
    return std::make_unique<SpecialCallDialog>(fiveTone, SpecialCallTarget::DecodeEntry, language, prompt, &window);
  });
  return 0;
}
