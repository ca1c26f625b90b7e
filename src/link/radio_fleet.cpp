/*
 * Runs one exchange per radio at the same time. Each Add builds a Radio that owns its own
 * configuration copy, quiet batch prompt, password and link engine, and serves as that engine's
 * host. As host it forwards progress, messages and found settings to the listener, tagged with the
 * radio's index. Start launches the chosen mode on every engine. A radio that does not start and
 * one whose exchange ends both pass through Finish, which keeps only the first outcome and tells
 * the listener once. Backups of each radio's state follow a completed read and an accepted write.
 */
#include "link/radio_fleet.h"

#include <ctime>

#include "config/regions.h"
#include "files/backup.h"
#include "link/batch_prompt.h"
#include "link/link_engine.h"
#include "link/password.h"
#include "link/read_completion.h"
#include "text/messages.h"

namespace tolvaro {

namespace {

std::string EnteredPassword(const std::string& typed) {
  // An empty entry stays empty, meaning no password; any other is normalized.
  return typed.empty() ? std::string() : NormalizeEnteredPassword(typed);
}

}  // namespace

// One radio of the fleet: its configuration, prompt, password and engine, and
// the engine's host, which reports to the fleet's listener under the radio's
// index. Held by pointer: the engine keeps references into it.
struct RadioFleet::Radio : LinkHost {
  // The members are built in declaration order, so state, prompt and password exist before the
  // engine that takes references to them. The span covers the live test bytes of this radio's own
  // copy of the state.
  Radio(RadioFleet& fleet, std::size_t index, std::string portName, SerialPort& port, Timer& timer,
        SerialTraceLog* trace)
      : fleet(fleet),
        index(index),
        portName(std::move(portName)),
        state(fleet.configuration_),
        prompt([this](std::string_view line) { this->fleet.listener_.RadioMessage(this->index, line); },
               fleet.options_.retries),
        password(EnteredPassword(fleet.options_.password)),
        engine(LinkContext{state, port, timer, prompt, fleet.language_, *this, password,
                           std::span<std::uint8_t, 16>(state.testData.live.bytes)},
               PortSettings{this->portName, 0, 1}) {
    engine.SetTrace(trace);
    engine.SetVerifyAfterWrite(fleet.options_.verifyAfterWrite);
    // Nobody is asked in a batch: the radio's adjustment values stay unless
    // the caller said to overwrite them.
    engine.SetCalibrationPolicy(fleet.options_.overwriteCalibration ? CalibrationPolicy::Overwrite
                                                                    : CalibrationPolicy::KeepRadios);
    // The outcome says what happened, once, at the end.
    prompt.SetQuiet(true);
  }

  void ShowProgress(std::string_view text) override {
    caption = text;
    // The listener sees 0 at a new phase; the stored percent changes only through
    // SetProgressValue.
    fleet.listener_.RadioProgress(index, caption, 0);
  }
  void SetProgressCaption(std::string_view text) override {
    caption = text;
    // Every update sends both caption and percent, so the listener needs to keep no state of its
    // own.
    fleet.listener_.RadioProgress(index, caption, percent);
  }
  void SetProgressValue(int value) override {
    percent = value;
    fleet.listener_.RadioProgress(index, caption, percent);
  }
  // The setting search stays on this radio's own port.
  std::vector<std::string> CandidatePorts() override { return {portName}; }
  void SaveCommSetting(const PortSettings& settings) override { fleet.listener_.RadioSettingFound(index, settings); }
  // Encodes this radio's own copy, and any question goes to its batch prompt.
  bool EncodeForWrite() override { return EncodeAllRegions(state, prompt); }
  // The backup of what is sent, once the radio has answered and passed its
  // checks: a write that never reaches a radio leaves none.
  void WriteAccepted() override { Backup(BackupKind::BeforeWrite); }
  void Report(std::string_view text) override { fleet.listener_.RadioMessage(index, text); }
  void ReadCompleted() override {
    // The read is completed into the state first, so the AfterRead backup holds what the radio
    // sent.
    CompleteRadioRead(state);
    Backup(BackupKind::AfterRead);
  }
  // A backup that cannot be written is a warning; the exchange goes on.
  void Backup(BackupKind kind) {
    const std::string& folder = fleet.options_.backupFolder;
    // No folder means no backup and no message.
    if (folder.empty()) return;
    std::string error;
    const auto written = WriteBackup(state, folder, kind, std::time(nullptr), error);
    const auto language = fleet.language_.Index();
    // An empty file name means failure, with the reason in error: the line is "warning: " + the
    // failure text + error. Otherwise the message is followed by the file written.
    fleet.listener_.RadioMessage(index, written.empty() ? "warning: " + MessageText(Msg::BackupFailed, language) + error
                                                        : MessageText(Msg::BackupWritten, language) + written);
  }
  // Goes through Finish, so a radio already finished keeps its first outcome.
  void ExchangeFinished(CommMode, LinkOutcome how) override { fleet.Finish(index, how); }

  RadioFleet& fleet;
  std::size_t index;
  std::string portName;
  AppState state;
  BatchPrompt prompt;
  std::string password;
  LinkEngine engine;
  std::string caption;
  int percent = 0;
  // Empty while the exchange runs; FinishedCount counts the radios where it is set.
  std::optional<LinkOutcome> outcome;
};

// The configuration is copied once here, and each Radio copies it again for its own state.
RadioFleet::RadioFleet(const AppState& configuration, const Language& language, FleetListener& listener,
                       FleetOptions options)
    : configuration_(configuration), language_(language), listener_(listener), options_(std::move(options)) {}

RadioFleet::~RadioFleet() = default;

std::size_t RadioFleet::Add(const std::string& portName, SerialPort& port, Timer& timer, SerialTraceLog* trace) {
  // The index is the size before the push, so the first radio is 0 and the second 1. unique_ptr
  // keeps each Radio at a fixed address when the vector grows, which the engine's references into
  // it need.
  radios_.push_back(std::make_unique<Radio>(*this, radios_.size(), portName, port, timer, trace));
  return radios_.size() - 1;
}

void RadioFleet::SetPassword(std::size_t radio, const std::string& typed) {
  // at throws for an index that Add never returned.
  radios_.at(radio)->password = EnteredPassword(typed);
}

void RadioFleet::Start(CommMode mode) {
  for (auto& radio : radios_) {
    auto& engine = radio->engine;
    // Any mode other than Read and Write starts the embedded-information read.
    const bool started = mode == CommMode::Read    ? engine.StartRead()
                         : mode == CommMode::Write ? engine.StartWrite()
                                                   : engine.StartEmbeddedInfoRead();
    // A radio that cannot start is finished at once with the engine's last outcome, so the
    // listener may hear RadioFinished while Start is still running.
    if (!started) Finish(radio->index, engine.LastOutcome());
  }
}

void RadioFleet::CancelAll() {
  // Only asks each engine to end. The outcomes arrive later through ExchangeFinished and Finish.
  for (auto& radio : radios_) radio->engine.Cancel();
}

void RadioFleet::Finish(std::size_t radio, LinkOutcome outcome) {
  auto& r = *radios_[radio];
  // The first outcome sticks, and a later report for the same radio reaches no listener.
  if (r.outcome) return;
  r.outcome = outcome;
  listener_.RadioFinished(radio, outcome);
}

std::size_t RadioFleet::FinishedCount() const {
  // With 3 radios of which 2 have an outcome, this gives 2, and AllFinished is then false.
  return static_cast<std::size_t>(std::ranges::count_if(radios_, [](const auto& r) { return r->outcome.has_value(); }));
}

const std::string& RadioFleet::PortName(std::size_t radio) const { return radios_.at(radio)->portName; }
const AppState& RadioFleet::State(std::size_t radio) const { return radios_.at(radio)->state; }
AppState& RadioFleet::State(std::size_t radio) { return radios_.at(radio)->state; }
std::optional<LinkOutcome> RadioFleet::Outcome(std::size_t radio) const { return radios_.at(radio)->outcome; }
const std::vector<std::uint16_t>& RadioFleet::DifferingBlocks(std::size_t radio) const {
  return radios_.at(radio)->engine.DifferingBlocks();
}

std::size_t RadioFleet::BlocksVerified(std::size_t radio) const { return radios_.at(radio)->engine.BlocksVerified(); }

const std::string& RadioFleet::RadioVersion(std::size_t radio) const { return radios_.at(radio)->engine.RadioVersion(); }

}  // namespace tolvaro
