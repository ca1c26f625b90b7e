/*
 * Builds the radio link and wires it into the main window. ConnectRadioLink fills a RadioLinkHooks
 * set with callbacks that read and save the port settings, ask about unsaved changes, ask for the
 * password, report backups and redraw, then creates the RadioLink and adds three menu items of its
 * own beside the window's menus. The Read, Write and embedded-information commands become window
 * handlers that call the link. A shared slot holds the records captured when a read starts, so
 * that the read's completion can record the whole read as one undo step. The callbacks capture the
 * window, state, shell and prompt by reference, so those must outlive the returned link.
 */
#include "core/private_files.h"
#include "shell/main_window_link_qt.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <memory>

#include "config/startup_settings.h"
#include "files/backup.h"
#include "files/snapshot.h"
#include "link/serial_port_qt.h"
#include "shell/embedded_info_dialog.h"
#include "shell/embedded_info_form.h"
#include "shell/fleet_write_dialog.h"
#include "shell/password_dialog.h"
#include "shell/write_check_dialog.h"
#include "text/data_folder.h"
#include "text/language_keys.h"
#include "text/messages.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

// "Settings > Serial trace": a checkable item that writes the serial trace
// of every exchange to a new file in the user's data folder
// ($XDG_DATA_HOME/tolvaro) and names that file in the status bar.
void AddSerialTraceItem(MainWindow& window, RadioLink& link, ShellState& shell, Prompt& prompt) {
  // Nothing is added when no Settings menu carries this object name, and then no status label is
  // made either.
  auto* settings = window.findChild<QMenu*>(QStringLiteral("MnuSet"));
  if (settings == nullptr) return;
  auto* action = settings->addAction(QString());
  action->setObjectName(QStringLiteral("MnuSerialTrace"));
  action->setCheckable(true);
  // A lambda rather than a fixed string, so each call reads the language index current at that
  // moment.
  const auto caption = [&shell] { return QText(MessageText(Msg::SerialTrace, shell.language.Index())); };
  action->setText(caption());
  // The language may change while the program runs.
  QObject::connect(settings, &QMenu::aboutToShow, action, [action, caption] { action->setText(caption()); });

  // A permanent status-bar widget, so temporary status messages such as the backup notice do not
  // cover the trace file's name; it stays hidden until a trace file is open.
  auto* status = new QLabel(&window);
  status->setObjectName(QStringLiteral("sbSerialTrace"));
  status->hide();
  window.statusBar()->addPermanentWidget(status);

  QObject::connect(action, &QAction::toggled, &window, [&link, &shell, &prompt, action, status](bool on) {
    // Read at toggle time, so the messages below follow the current language.
    const auto index = shell.language.Index();
    if (!on) {
      link.StopTrace();
      status->hide();
      return;
    }
    const QString folder = QPath(UserDataFolder(kApplicationFolder));
    // The name carries the local time to the second, so each start of a trace opens a new file;
    // two starts within one second give the same name.
    const QString path = folder + QStringLiteral("/serial-trace-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         QStringLiteral(".log");
    // Traces hold what the radio sends: the folder and the files are the owner's only.
    if (!MakePrivateFolder(PathBytes(folder)) || !link.StartTrace(PathBytes(path))) {
      // Either failure unchecks the item with its signals blocked, so this handler does not run
      // again for the unchecked state and call StopTrace; the message ends with the path that
      // failed.
      const QSignalBlocker block(action);
      action->setChecked(false);
      prompt.Tell(MessageText(Msg::SerialTraceFailed, index) + Utf8Text(path), PromptIcon::Critical);
      return;
    }
    status->setText(QText(MessageText(Msg::SerialTraceFile, index)) + path);
    status->show();
  });
}

// "Program > Write to several radios...", after "Write to radio": the same
// records written to every ticked port at once.
void AddFleetWriteItem(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt, RadioLink& link) {
  // Nothing is added when no Program menu carries this object name.
  auto* program = window.findChild<QMenu*>(QStringLiteral("mnuPro"));
  if (program == nullptr) return;
  auto* action = new QAction(program);
  action->setObjectName(QStringLiteral("MnuProWriteFleet"));
  QAction* write = window.Action(Command::ProWrite);
  const auto actions = program->actions();
  // The new item goes before the entry that follows Write, i.e. directly after it; when Write is
  // missing or last, a null position appends it at the end. With Read, Write, Password, Write is
  // at 1 and the item lands before Password at 2.
  const auto after = actions.indexOf(write);
  program->insertAction(after >= 0 && after + 1 < actions.size() ? actions[after + 1] : nullptr, action);
  const auto caption = [&shell] { return QText(MessageText(Msg::FleetMenu, shell.language.Index())); };
  action->setText(caption());
  QObject::connect(program, &QMenu::aboutToShow, action, [action, caption] { action->setText(caption()); });
  QObject::connect(action, &QAction::triggered, &window, [&window, &state, &shell, &prompt, &link] {
    // The same problem check as the Write command; declining it opens no dialog.
    if (!ConfirmWriteDespiteProblems(state, shell.language, &window)) return;
    // The ports the system lists come first, then the stable names after them, and the dialog gets
    // both in that order along with the link's virtual radio.
    auto ports = ListSerialPorts();
    for (auto& name : StableSerialNames()) ports.push_back(std::move(name));
    FleetWriteDialog dialog(state, shell, prompt, std::move(ports), link.VirtualRadio(), &window);
    dialog.exec();
  });
}

// "Program > Verify after write": checkable, remembered in "mysetup.ini".
void AddVerifyItem(MainWindow& window, RadioLink& link, ShellState& shell) {
  auto* program = window.findChild<QMenu*>(QStringLiteral("mnuPro"));
  if (program == nullptr) return;
  // The last item named MnuProPassWord wins; with none, the null position appends at the end. With
  // the fleet item already placed the menu reads Read, Write, Write to several radios, Verify
  // after write, Password.
  QAction* before = nullptr;
  for (QAction* a : program->actions())
    if (a->objectName() == QAscii("MnuProPassWord")) before = a;
  auto* action = new QAction(program);
  program->insertAction(before, action);
  action->setObjectName(QStringLiteral("MnuVerifyAfterWrite"));
  action->setCheckable(true);
  // The check mark and the link take the saved setting before the toggled connection below exists,
  // so starting up neither fires the handler nor rewrites the setup file.
  action->setChecked(shell.settings.VerifyAfterWrite);
  link.SetVerifyAfterWrite(shell.settings.VerifyAfterWrite);
  const auto caption = [&shell] { return QText(MessageText(Msg::VerifyAfterWrite, shell.language.Index())); };
  action->setText(caption());
  QObject::connect(program, &QMenu::aboutToShow, action, [action, caption] { action->setText(caption()); });
  // Each toggle updates the setting in memory, the link, and the setup file, in that order.
  QObject::connect(action, &QAction::toggled, &window, [&link, &shell](bool on) {
    shell.settings.VerifyAfterWrite = on;
    link.SetVerifyAfterWrite(on);
    SaveVerifyAfterWrite(shell.SetupFilePath(), on);
  });
}

}  // namespace

std::unique_ptr<RadioLink> ConnectRadioLink(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt) {
  RadioLinkHooks hooks;
  // Read from the shell's settings on every call, so values stored by saveCommSetting are what the
  // next opening of the port uses.
  hooks.portSettings = [&shell] {
    const auto& link = shell.settings.link;
    return PortSettings{link.comPort, link.Handshaking, link.StopBit};
  };
  // Each change is written to the setup file at once, not only when the program closes.
  hooks.saveCommSetting = [&shell](const PortSettings& s) {
    auto& link = shell.settings.link;
    link.comPort = s.port;
    link.Handshaking = s.handshaking;
    link.StopBit = s.stopBits;
    SaveLinkSettings(shell.SetupFilePath(), link);
  };
  hooks.offerToSaveChanges = [&window, &state, &shell, &prompt] {
    if (!IsDataModified(state)) return;
    // Yes saves first; No and Cancel both go on with the read.
    const auto answer = prompt.Show(
        {shell.language.Msg(MsgKey::SaveChangesFirst), PromptButtons::YesNoCancel, PromptIcon::Warning, {}});
    // Yes goes through the same path as the File > Save menu item.
    if (answer == PromptAnswer::Yes) window.Run(Command::FileSave);
  };
  // The dialog starts from the password entered earlier; anything but Accepted returns no
  // password.
  hooks.askPassword = [&window, &shell]() -> std::optional<std::string> {
    PasswordDialog dialog(shell.enteredPassword, shell.language, &window);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Password();
  };
  hooks.featuresChanged = [&window] { window.LoadShowTree(); };
  hooks.backupFolder = DefaultBackupFolder;
  hooks.backupWritten = [&window, &shell](const std::string& path) {
    // A temporary message for 15000 ms (15 seconds); a later status message replaces it sooner.
    window.statusBar()->showMessage(QText(MessageText(Msg::BackupWritten, shell.language.Index())) + QPath(path), 15000);
  };
  // A read is one undoable step: the records as they were when it began.
  auto beforeRead = std::make_shared<std::optional<EditableConfiguration>>();
  // The slot is shared by this hook and the Read handler below. When a capture exists it is moved
  // into RecordEdit and then cleared; a completion without a capture records nothing but still
  // redraws.
  hooks.readCompleted = [&window, beforeRead] {
    if (*beforeRead) window.RecordEdit(StepName(TextKey::MenuRead), std::move(**beforeRead));
    beforeRead->reset();
    window.ShowListByData();
  };
  hooks.showEmbeddedInfo = [&window, &state, &shell] {
    EmbeddedInfoDialog dialog(BuildEmbeddedInfoForm(state.identity, state.band.ModelDisplayName(), shell.language.Index()),
                              &window);
    dialog.exec();
  };
  auto link = std::make_unique<RadioLink>(state, prompt, shell.language, shell.enteredPassword, std::move(hooks),
                                          &window);
  // The raw pointer is kept by the menu items and handlers below; it is valid only while the
  // returned unique_ptr lives.
  RadioLink* raw = link.get();
  AddSerialTraceItem(window, *raw, shell, prompt);
  AddFleetWriteItem(window, state, shell, prompt, *raw);
  AddVerifyItem(window, *raw, shell);
  // The records are captured before Read starts, because the read ends on a later turn of the
  // event loop and RunAsStep could not wrap it.
  window.SetCommandHandler(Command::ProRead, [raw, &state, beforeRead] {
    *beforeRead = CaptureConfiguration(state);
    raw->Read();
  });
  // A configuration with errors or warnings is shown before it is written;
  // the user decides.
  window.SetCommandHandler(Command::ProWrite, [raw, &window, &state, &shell] {
    // Write starts only when the check is passed or confirmed by the user.
    if (ConfirmWriteDespiteProblems(state, shell.language, &window)) raw->Write();
  });
  // The link reads the information; the showEmbeddedInfo hook above displays it in a modal dialog.
  window.SetCommandHandler(Command::EmbeddedInfo, [raw] { raw->ReadEmbeddedInfo(); });
  return link;
}

}  // namespace tolvaro
