#pragma once
// The programming application's radio link: one link engine on the Qt event
// loop, reaching either the serial device of the settings or the built-in
// virtual radio (port name kVirtualRadioPort), with the progress window. The window around it supplies the
// hooks (settings, menus, redraw, the embedded-information window).

#include <QPointer>
#include <QWidget>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "config/startup_settings.h"
#include "core/prompt.h"
#include "files/backup.h"
#include "link/link_engine.h"
#include "link/progress_dialog.h"
#include "link/routing_serial_port.h"
#include "link/serial_port_qt.h"
#include "link/serial_trace.h"
#include "link/simulated_radio.h"
#include "link/virtual_radio_port_qt.h"
#include "text/language.h"

namespace tolvaro {

struct RadioLinkHooks {
  std::function<PortSettings()> portSettings;                     // the settings of the next exchange
  std::function<void(const PortSettings&)> saveCommSetting;      // the setting search settled
  std::function<std::vector<std::string>()> candidatePorts;      // ports the search tries
  std::function<void()> offerToSaveChanges;                      // before a read
  std::function<void()> featuresChanged;                         // menus and feature tree
  std::function<void()> readCompleted;                           // redraw after a read
  std::function<void()> showEmbeddedInfo;                        // after an embedded-information read
  std::function<void(CommMode, LinkOutcome)> finished;
  // The folder of the automatic backups (after every completed read, before
  // every write); without it no backups are made.
  std::function<std::string()> backupFolder;
  // Told the data file of each backup written.
  std::function<void(const std::string&)> backupWritten;
  // The password dialog: the typed text, nothing when cancelled. Without it
  // the prompt asks.
  std::function<std::optional<std::string>()> askPassword;
};

class RadioLink : public LinkHost {
 public:
  RadioLink(AppState& state, Prompt& prompt, const Language& language, std::string& enteredPassword,
            RadioLinkHooks hooks, QWidget* parent = nullptr);
  ~RadioLink() override;
  RadioLink(const RadioLink&) = delete;
  RadioLink& operator=(const RadioLink&) = delete;

  // The menu commands; false when the exchange did not start.
  bool Read();
  bool Write();
  bool ReadEmbeddedInfo();
  // Reads the radio as Read does (the same port, questions and password) and
  // hands its configuration to `compared` once the read has completed,
  // leaving the configuration, the window and the files as they were: no
  // unsaved-changes question, no backup, no redraw. False when the exchange
  // did not start.
  bool ReadForComparison(std::function<void(const AppState& radio)> compared);

  // Ends the running exchange (the progress window's Cancel and Esc).
  void Cancel() { engine_.Cancel(); }

  // Starts writing a serial trace to `path` (appending); false when the file
  // cannot be opened. StopTrace closes it. Off by default.
  bool StartTrace(const std::string& path);
  void StopTrace();
  bool Tracing() const { return traceLog_ != nullptr; }

  // Verify after write (Program > Verify after write).
  void SetVerifyAfterWrite(bool on) { engine_.SetVerifyAfterWrite(on); }
  const LinkEngine& Engine() const { return engine_; }

  bool Busy() const { return engine_.Busy(); }
  const std::string& RadioVersion() const { return engine_.RadioVersion(); }
  ProgressDialog& Progress() { return *progress_; }
  SimulatedRadio& VirtualRadio() { return virtualRadio_; }
  // The time the built-in virtual radio takes to answer (1 ms by default);
  // 0 answers on the next turn of the event loop.
  void SetVirtualRadioReplyDelay(int milliseconds) { virtualPort_.SetReplyDelay(milliseconds); }

  // LinkHost
  void ShowProgress(std::string_view caption) override;
  void SetProgressCaption(std::string_view caption) override;
  void SetProgressText(std::string_view text) override;
  void SetProgressValue(int percent) override;
  void CloseProgress() override;
  void OfferToSaveChanges() override;
  void FeaturesChanged() override;
  std::vector<std::string> CandidatePorts() override;
  void SaveCommSetting(const PortSettings& settings) override;
  bool EncodeForWrite() override;
  void WriteAccepted() override;
  void ReadCompleted() override;
  void EmbeddedInfoCompleted() override;
  void ExchangeFinished(CommMode mode, LinkOutcome outcome) override;

 private:
  // The prompt the engine uses: messages go to the program's prompt, the
  // password request to the password dialog hook.
  class LinkPrompt : public Prompt {
   public:
    LinkPrompt(Prompt& inner, const RadioLinkHooks& hooks) : inner_(inner), hooks_(hooks) {}
    PromptAnswer Show(const PromptMessage& message) override { return inner_.Show(message); }
    std::optional<std::string> AskPassword(std::string_view caption) override {
      return hooks_.askPassword ? hooks_.askPassword() : inner_.AskPassword(caption);
    }

   private:
    Prompt& inner_;
    const RadioLinkHooks& hooks_;
  };

  void PrepareSettings();
  // Puts back the configuration a comparison read began with.
  void RestoreAfterComparison();
  // A backup that cannot be written is a warning; the exchange goes on.
  void Backup(BackupKind kind);

  AppState& state_;
  Prompt& prompt_;
  const Language& language_;
  RadioLinkHooks hooks_;
  LinkPrompt linkPrompt_;
  SimulatedRadio virtualRadio_;
  QtSerialPort serialPort_;
  QtVirtualRadioPort virtualPort_;
  RoutingSerialPort port_;
  TracingSerialPort tracedPort_;  // passes calls through while no trace runs
  std::ofstream traceFile_;
  std::string tracePath_;
  bool traceFailureUntold_ = false;  // the trace stopped short: warn once the exchange is over
  std::unique_ptr<SerialTraceLog> traceLog_;
  QtTimer waitTimer_;
  // Owned by the parent window when there is one; deleted here otherwise or
  // when the link goes first.
  QPointer<ProgressDialog> progress_;
  LinkEngine engine_;
  // While a comparison read runs: the configuration as it began, where the
  // radio's goes, and the radio's configuration once read.
  std::optional<AppState> keptForComparison_;
  std::function<void(const AppState&)> compared_;
  std::optional<AppState> radioForComparison_;
};

}  // namespace tolvaro
