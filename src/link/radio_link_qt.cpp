/*
 * Joins one link engine to the Qt program. The engine talks through a tracing port around a
 * routing port, which sends the exchange to the virtual radio when the settings name
 * kVirtualRadioPort and to the Qt serial port otherwise. Each menu command first takes the current
 * settings from a hook, then starts the engine. The engine calls back as host to drive the
 * progress window, backups and the window's hooks, ending with ExchangeFinished. A comparison read
 * keeps the live configuration aside, lets the engine read into it, then moves the result out and
 * puts the original back before handing the radio's copy over.
 */
#include "link/radio_link_qt.h"

#include <ctime>

#include <chrono>

#include "config/regions.h"
#include "link/read_completion.h"
#include "link/demo_radio.h"
#include "text/messages.h"

namespace tolvaro {

// Members are built in declaration order, with engine_ last, after the ports, timer and prompt it
// refers to.
RadioLink::RadioLink(AppState& state, Prompt& prompt, const Language& language, std::string& enteredPassword,
                     RadioLinkHooks hooks, QWidget* parent)
    : state_(state),
      prompt_(prompt),
      language_(language),
      hooks_(std::move(hooks)),
      linkPrompt_(prompt, hooks_),
      virtualRadio_(),
      virtualPort_(virtualRadio_, 1),
      port_([this](const PortSettings& s) -> SerialPort& {
        // The route is chosen from each settings value the port is given, so one link can switch
        // between the virtual radio and a real device between exchanges.
        if (s.port == kVirtualRadioPort) return virtualPort_;
        return serialPort_;
      }),
      tracedPort_(port_),
      progress_(new ProgressDialog(parent)),
      engine_(LinkContext{state_, tracedPort_, waitTimer_, linkPrompt_, language_, *this, enteredPassword,
                          std::span<std::uint8_t, 16>(state_.testData.live.bytes)},
              PortSettings{}) {
  // The virtual radio is the demo radio in the configuration's band.
  MakeDemoRadio(virtualRadio_, static_cast<std::uint8_t>(state_.band.DataBandCode));
  // The window's Cancel and Esc go straight to the engine.
  progress_->SetCancelHandler([this] { engine_.Cancel(); });
}

RadioLink::~RadioLink() {
  // The trace is detached first, so neither the port nor the engine writes to a log being
  // destroyed.
  StopTrace();
  // The handler is cleared because the dialog may outlive this link when a parent owns it. When
  // the parent has already deleted the dialog, QPointer is null and the delete does nothing.
  if (progress_) progress_->SetCancelHandler(nullptr);
  delete progress_.data();
}

bool RadioLink::StartTrace(const std::string& path) {
  // Any earlier trace is closed first, so only one trace file is ever open.
  StopTrace();
  if (!OpenTraceFile(traceFile_, path, true)) return false;
  tracePath_ = path;
  // Timestamps come from the steady clock in microseconds, so changes to the wall clock do not
  // disturb them.
  traceLog_ = std::make_unique<SerialTraceLog>(traceFile_, [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  });
  // A full disk cuts the trace short: warned once, after the exchange, which
  // goes on undisturbed.
  traceLog_->SetFailureHandler([this] { traceFailureUntold_ = true; });
  // The port and the engine write their notes into the same log.
  tracedPort_.SetLog(traceLog_.get());
  engine_.SetTrace(traceLog_.get());
  return true;
}

void RadioLink::StopTrace() {
  // Both users let go of the log before it is destroyed.
  tracedPort_.SetLog(nullptr);
  engine_.SetTrace(nullptr);
  traceLog_.reset();
  if (traceFile_.is_open()) traceFile_.close();
}

void RadioLink::PrepareSettings() {
  // Without the hook, the engine keeps the settings it already had.
  if (hooks_.portSettings) engine_.SetSettings(hooks_.portSettings());
}

bool RadioLink::Read() {
  PrepareSettings();
  return engine_.StartRead();
}

bool RadioLink::Write() {
  PrepareSettings();
  return engine_.StartWrite();
}

bool RadioLink::ReadEmbeddedInfo() {
  PrepareSettings();
  return engine_.StartEmbeddedInfoRead();
}

bool RadioLink::ReadForComparison(std::function<void(const AppState& radio)> compared) {
  // Refused while an exchange runs, so a saved configuration is never overwritten mid-read.
  if (engine_.Busy()) return false;
  // The engine reads into the live configuration; it gets it back whatever
  // the outcome.
  keptForComparison_ = state_;
  compared_ = std::move(compared);
  // Clears any result left over from an earlier comparison.
  radioForComparison_.reset();
  PrepareSettings();
  if (engine_.StartRead()) return true;
  // When the read does not start, the configuration is put back and the callback dropped here.
  RestoreAfterComparison();
  compared_ = nullptr;
  return false;
}

void RadioLink::RestoreAfterComparison() {
  // Does nothing outside a comparison, so ExchangeFinished can call it every time.
  if (!keptForComparison_) return;
  state_ = std::move(*keptForComparison_);
  keptForComparison_.reset();
}

void RadioLink::ShowProgress(std::string_view caption) {
  if (!progress_) return;
  progress_->SetCaption(caption);
  // Each new phase resets the label to the completion text, and the Cancel caption to the run's
  // language.
  progress_->SetLabel(MessageText(Msg::Completion, language_.Index()));
  progress_->SetCancelCaption(MessageText(Msg::CancelCaption, language_.Index()));
  progress_->SetProgressValue(0);
  progress_->show();
}

void RadioLink::SetProgressCaption(std::string_view caption) {
  if (progress_) progress_->SetCaption(caption);
}

void RadioLink::SetProgressText(std::string_view text) {
  if (!progress_) return;
  // Empty text brings back the default label.
  progress_->SetLabel(text.empty() ? std::string_view(MessageText(Msg::Completion, language_.Index())) : text);
}

void RadioLink::SetProgressValue(int percent) {
  // Updates that arrive after the window is hidden are ignored.
  if (progress_ && progress_->isVisible()) progress_->SetProgressValue(percent);
}

void RadioLink::CloseProgress() {
  if (progress_) progress_->hide();
}

void RadioLink::OfferToSaveChanges() {
  if (keptForComparison_) return;  // a comparison replaces nothing
  if (hooks_.offerToSaveChanges) hooks_.offerToSaveChanges();
}

void RadioLink::FeaturesChanged() {
  if (keptForComparison_) return;  // the radio's features are the radio's configuration only
  if (hooks_.featuresChanged) hooks_.featuresChanged();
}

std::vector<std::string> RadioLink::CandidatePorts() {
  // Without the hook, the search tries every serial port that ListSerialPorts reports.
  if (hooks_.candidatePorts) return hooks_.candidatePorts();
  return ListSerialPorts();
}

void RadioLink::SaveCommSetting(const PortSettings& settings) {
  if (hooks_.saveCommSetting) hooks_.saveCommSetting(settings);
}

// Encodes the live configuration, with any question going to the program's prompt.
bool RadioLink::EncodeForWrite() { return EncodeAllRegions(state_, prompt_); }

// The backup of what is sent, once the radio has answered and passed its
// checks: a write that never reaches a radio leaves none.
void RadioLink::WriteAccepted() { Backup(BackupKind::BeforeWrite); }

void RadioLink::Backup(BackupKind kind) {
  // Either a missing hook or an empty folder means no backup is made.
  if (!hooks_.backupFolder) return;
  const std::string folder = hooks_.backupFolder();
  if (folder.empty()) return;
  std::string error;
  const std::string written = WriteBackup(state_, folder, kind, std::time(nullptr), error);
  if (written.empty()) {
    // A failure becomes a warning on the program's prompt, and a success is told to the
    // backupWritten hook.
    prompt_.Tell(MessageText(Msg::BackupFailed, language_.Index()) + error, PromptIcon::Warning);
  } else if (hooks_.backupWritten) {
    hooks_.backupWritten(written);
  }
}

void RadioLink::ReadCompleted() {
  // In a comparison, a copy of what was read is completed into radioForComparison_ and the live
  // configuration is restored. There is no backup and no readCompleted hook.
  if (keptForComparison_) {
    AppState radio = state_;
    CompleteRadioRead(radio);
    radioForComparison_ = std::move(radio);
    RestoreAfterComparison();
    return;
  }
  CompleteRadioRead(state_);
  Backup(BackupKind::AfterRead);
  if (hooks_.readCompleted) hooks_.readCompleted();
}

void RadioLink::EmbeddedInfoCompleted() {
  if (hooks_.showEmbeddedInfo) hooks_.showEmbeddedInfo();
}

void RadioLink::ExchangeFinished(CommMode mode, LinkOutcome outcome) {
  if (compared_) {
    // A comparison whose read completed was already restored in ReadCompleted, so this call only
    // matters after a failed or cancelled read. The callback is moved out and cleared before it
    // runs, and it runs only when a read completed.
    RestoreAfterComparison();  // a read that failed or was cancelled
    const auto compared = std::move(compared_);
    compared_ = nullptr;
    if (radioForComparison_) {
      const AppState radio = std::move(*radioForComparison_);
      radioForComparison_.reset();
      compared(radio);
    }
  }
  // The finished hook runs after any comparison callback.
  if (hooks_.finished) hooks_.finished(mode, outcome);
  // The trace warning is told once, after the exchange, and the flag is cleared for the next one.
  if (traceFailureUntold_) {
    traceFailureUntold_ = false;
    std::string text = MessageText(Msg::SerialTraceIncomplete, language_.Index());
    // The first "%1" in the message is replaced with the trace file's path.
    text.replace(text.find("%1"), 2, tracePath_);
    prompt_.Tell(text, PromptIcon::Warning);
  }
}

}  // namespace tolvaro
