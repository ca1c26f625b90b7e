// Takes the pictures of the user guide: starts the programming application's
// main window over a virtual radio, reads it (so every feature page is there),
// then opens each window and dialog through its own menu command and saves a
// picture of it. Pictures are saved with a 256-colour palette to stay small.
// Usage: make_screenshots <data folder> <en|zh> <output folder>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "config/app_state.h"
#include "core/option_settings.h"
#include "editors/five_tone_editor_dialog.h"
#include "editors/record_editors_qt.h"
#include "editors/signalling_editors_qt.h"
#include "link/progress_dialog.h"
#include "link/serial_port_qt.h"
#include "core/channels.h"
#include "print/compare_command_qt.h"
#include "print/compare_window.h"
#include "print/print_command_qt.h"
#include "shell/channel_grid_widget.h"
#include "shell/data_file_actions.h"
#include "shell/file_chooser_qt.h"
#include "shell/help_window.h"
#include "shell/language_font_qt.h"
#include "shell/main_window.h"
#include "shell/main_window_link_qt.h"
#include "shell/qt_translations_qt.h"
#include "testing/scripted_prompt.h"
#include "testmode/test_data_dialog.h"

namespace {

using namespace tolvaro;

constexpr int kWidest = 720;
QString g_output;
int g_failures = 0;

void SaveImage(QImage picture, const QString& name) {
  // Wide windows are scaled down smoothly so that the guide needs no scrolling.
  if (picture.width() > kWidest) picture = picture.scaledToWidth(kWidest, Qt::SmoothTransformation);
  picture = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  QImageWriter writer(g_output + "/" + name + ".png", "png");
  writer.setQuality(0);  // the smallest file
  if (!writer.write(picture)) {
    std::fprintf(stderr, "make_screenshots: %s: %s\n", qPrintable(writer.fileName()), qPrintable(writer.errorString()));
    ++g_failures;
    return;
  }
  std::printf("%s (%dx%d)\n", qPrintable(writer.fileName()), picture.width(), picture.height());
}

void Save(QWidget* widget, const QString& name) { SaveImage(widget->grab().toImage(), name); }

void Settle(int ms = 150) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs `open`, which shows a modal window and waits for it; once the window is
// up, `whileOpen` may work in it, its picture is saved and it is closed.
void CaptureModal(const std::function<void()>& open, const QString& name,
                  const std::function<void(QWidget*)>& whileOpen = {}) {
  bool seen = false;
  QTimer poll;
  QWidget* const before = QApplication::activeModalWidget();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (seen || !modal || modal == before) return;
    seen = true;
    poll.stop();
    Settle();
    if (whileOpen) whileOpen(modal);
    Save(modal, name);
    modal->close();
  });
  poll.start(30);
  open();
  // A window that follows an exchange with the radio comes up later.
  QElapsedTimer waiting;
  waiting.start();
  while (!seen && waiting.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!seen) {
    std::fprintf(stderr, "make_screenshots: no window for %s\n", qPrintable(name));
    ++g_failures;
  }
}

// The grid with a receive frequency typed in place that the band refuses:
// the field stays open over the cell and the status bar says why.
void SaveCellEditedInPlace(MainWindow& window) {
  ChannelGridWidget* grid = window.Grid();
  grid->setCurrentCell(2, 0);
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(grid, &f2);
  Settle();
  auto* field = grid->findChild<QLineEdit*>(QStringLiteral("GridCellText"));
  if (!field) {
    std::fprintf(stderr, "make_screenshots: no field over the grid cell\n");
    ++g_failures;
    return;
  }
  field->setText(QStringLiteral("500"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  Settle();
  Save(&window, "inplace");
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(field, &escape);
  Settle();
}

}  // namespace

int main(int argc, char** argv) {
  // Settings, backups and traces of this run stay in a folder of its own.
  QTemporaryDir settings;
  qputenv("XDG_DATA_HOME", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvaro"));
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_screenshots <data folder> <en|zh> <output folder>\n");
    return 2;
  }
  const LanguageIndex language = QString(argv[2]) == "zh" ? LanguageIndex::Chinese : LanguageIndex::English;
  g_output = argv[3];
  QDir().mkpath(g_output);

  AppState state;
  ShellState shell;
  shell.dataFolder = argv[1];
  shell.userFolder = settings.path().toStdString();
  shell.SetLanguage(language);
  shell.settings.IsFirstRun = false;
  shell.settings.link.comPort = std::string(kVirtualRadioPort);
  ApplyLanguageFont(shell.language);
  ApplyQtTranslations(language);
  DataFileActions data(shell);
  data.NewData(state, shell, false);
  state.testModeEnabled = true;  // shows the factory test data window too

  ScriptedPrompt prompt(PromptAnswer::Ok);
  DialogFileChooser chooser(nullptr, shell.WindowStatePath());
  MainWindow window(state, shell, data, prompt, chooser);
  window.SetCommandHandler(Command::TestData, [&] {
    TestDataDialog dialog(state.testData, shell.language, prompt, chooser, &window);
    dialog.exec();
  });
  ConnectRecordEditors(window, state, shell, prompt, chooser);
  ConnectSignallingEditors(window, state, shell, prompt);
  ConnectPrinting(window, state, shell, prompt);
  auto link = ConnectRadioLink(window, state, shell, prompt);
  ConnectComparing(window, state, shell, prompt, chooser, *link);
  window.resize(820, 540);
  window.show();
  Settle();

  // Read from the virtual radio; the progress window is taken on the way.
  bool progressTaken = false;
  QTimer progressPoll;
  QObject::connect(&progressPoll, &QTimer::timeout, [&] {
    auto* progress = window.findChild<ProgressDialog*>();
    if (progressTaken || !progress || !progress->isVisible() || progress->Value() < 30) return;
    progressTaken = true;
    Save(progress, "progress");
  });
  progressPoll.start(5);
  window.Action(Command::ProRead)->trigger();
  QElapsedTimer reading;
  reading.start();
  while (link->Busy() && reading.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  progressPoll.stop();
  Settle();
  window.Grid()->setCurrentCell(2, 1);
  Settle();
  Save(&window, "main");
  SaveCellEditedInPlace(window);

  // The Edit menu open over a few selected rows: the commands that arrange
  // channels and find them. The window is made tall enough for the menu.
  if (auto* edit = window.menuBar()->findChild<QMenu*>(QStringLiteral("mnuEdit"))) {
    window.resize(820, 720);
    window.Grid()->setCurrentCell(2, 2);
    window.Grid()->setRangeSelected(QTableWidgetSelectionRange(2, 2, 4, 2), true);
    Settle();
    const QRect item = window.menuBar()->actionGeometry(edit->menuAction());
    edit->popup(window.menuBar()->mapToGlobal(item.bottomLeft()));
    Settle();
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(edit->pos()), edit->grab());
    painter.end();
    edit->hide();
    SaveImage(picture, "arrange");
    window.Grid()->clearSelection();
    window.resize(820, 540);
    Settle();
  }

  const auto run = [&](Command c) { return [&window, c] { window.Action(c)->trigger(); }; };
  CaptureModal(run(Command::EditChannel), "channel");
  CaptureModal(run(Command::ViewSetMode), "options");
  CaptureModal(run(Command::ViewScan), "scan");
  CaptureModal(run(Command::ViewAlert), "alert");
  CaptureModal(run(Command::CommBook), "book");
  CaptureModal(run(Command::ViewDtmf), "dtmf");
  CaptureModal(run(Command::View2Tone), "twotone");
  CaptureModal(run(Command::View5Tone), "fivetone", [](QWidget* modal) {
    auto* five = qobject_cast<FiveToneEditorDialog*>(modal);
    if (!five) return;
    CaptureModal([five] { five->OpenSpecialCall(SpecialCallTarget{}); }, "composer");
  });
  CaptureModal(run(Command::EmbeddedInfo), "embedded");
  CaptureModal(run(Command::ModelInfo), "model");
  CaptureModal(run(Command::SetCom), "port");
  CaptureModal(run(Command::ProPassword), "password");
  CaptureModal(run(Command::SetLanguage), "language");
  CaptureModal(run(Command::TestData), "testdata");
  CaptureModal(run(Command::HelpAbout), "about");
  CaptureModal(run(Command::FilePrint), "print");

  // The compare window: a channel and an option changed after the read, then
  // compared with the radio.
  if (const int i = FindChannelIndex(state.channels, 2); i >= 0) {
    auto& channel = state.channels.records[static_cast<std::size_t>(i)];
    channel.Name = FixedText<7>::WithNul("BASE");
    channel.TxPower = TxPowerLevel::Low;
  }
  state.config.Options->Option1705 = static_cast<decltype(state.config.Options->Option1705)>(
      (state.config.Options->Option1705 + 2) % 10);
  window.ShowListByData();
  if (auto* compare = window.findChild<QAction*>(QStringLiteral("mnuProCompare"))) compare->trigger();
  QElapsedTimer comparing;
  comparing.start();
  while (window.findChild<CompareWindow*>() == nullptr && comparing.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  if (auto* compare = window.findChild<CompareWindow*>()) {
    compare->resize(640, 300);
    Settle();
    Save(compare, "compare");
    compare->close();
  } else {
    std::fprintf(stderr, "make_screenshots: no compare window\n");
    ++g_failures;
  }

  window.Action(Command::HelpContent)->trigger();
  Settle();
  if (auto* help = window.findChild<HelpWindow*>()) {
    help->resize(720, 500);
    Settle();
    help->Browser()->scrollToAnchor(QStringLiteral("main"));  // a page with a picture
    Settle();
    Save(help, "help");
    help->close();
  } else {
    std::fprintf(stderr, "make_screenshots: no help window\n");
    ++g_failures;
  }
  if (!progressTaken) std::fprintf(stderr, "make_screenshots: the read was too quick to show its progress\n");
  window.close();
  return g_failures == 0 ? 0 : 1;
}
