#include "radio_exchange.h"

#include <QCoreApplication>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>

#include "cancel_on_signals.h"
#include "config/regions.h"
#include "files/backup.h"
#include "text/messages.h"
#include "link/link_engine.h"
#include "link/link_outcome.h"
#include "link/password.h"
#include "link/read_completion.h"
#include "link/serial_port_qt.h"
#include "link/serial_trace.h"
#include "progress_line.h"

namespace tolvaro::cli {
namespace {

// The program's side of an exchange: progress, encode, completion and the
// outcome; quits the event loop when the exchange is over.
class CliHost : public LinkHost {
 public:
  CliHost(AppState& state, Prompt& prompt, ProgressLine& progress, std::string port, bool backup)
      : state_(state), prompt_(prompt), progress_(progress), port_(std::move(port)), backup_(backup) {}

  void ShowProgress(std::string_view caption) override { progress_.Show(caption); }
  void SetProgressCaption(std::string_view caption) override { progress_.Caption(caption); }
  void SetProgressValue(int percent) override { progress_.Draw(percent); }
  void CloseProgress() override { progress_.End(); }
  // Only the given port is searched (its other handshaking and stop bits).
  std::vector<std::string> CandidatePorts() override { return {port_}; }
  void SaveCommSetting(const PortSettings& s) override {
    progress_.End();
    std::cerr << "The radio answers on " << s.port << " with handshaking " << s.handshaking << " and "
              << s.stopBits << " stop bit(s).\n";
  }
  bool EncodeForWrite() override {
    if (!EncodeAllRegions(state_, prompt_)) return false;
    Backup(BackupKind::BeforeWrite);
    return true;
  }
  void ReadCompleted() override {
    CompleteRadioRead(state_);
    Backup(BackupKind::AfterRead);
  }
  void ExchangeFinished(CommMode, LinkOutcome outcome) override {
    outcome_ = outcome;
    QCoreApplication::exit(0);
  }
  LinkOutcome Outcome() const { return outcome_; }

 private:
  AppState& state_;
  Prompt& prompt_;
  ProgressLine& progress_;
  std::string port_;
  bool backup_;
  LinkOutcome outcome_ = LinkOutcome::NoAnswer;

  // A backup that cannot be written is a warning; the exchange goes on.
  void Backup(BackupKind kind) {
    if (!backup_) return;
    progress_.End();
    std::string error;
    const auto written = WriteBackup(state_, DefaultBackupFolder(), kind, std::time(nullptr), error);
    if (written.empty())
      std::cerr << "tolvaro-cli: warning: " << MessageText(Msg::BackupFailed, LanguageIndex::English) << error << "\n";
    else
      std::cerr << MessageText(Msg::BackupWritten, LanguageIndex::English) << written << "\n";
  }
};

// What the user reads when an exchange did not complete, with the options
// that help on the command line.
void PrintFailure(LinkOutcome outcome, CommMode mode, const Language& language, const LinkEngine& engine) {
  if (outcome == LinkOutcome::Cancelled) {
    std::cerr << "tolvaro-cli: cancelled\n";
    if (mode == CommMode::Write) std::cerr << LinkOutcomeReason(outcome, mode, language) << "\n";
    return;
  }
  std::string text = LinkOutcomeText(outcome, mode, language);
  std::erase(text, '\r');
  std::cerr << text << "\n";
  if (outcome == LinkOutcome::VerifyFailed)
    std::cerr << DifferingBlocksText(engine.DifferingBlocks(), engine.BlocksVerified(), language.Index()) << "\n";
  if (outcome == LinkOutcome::PasswordRefused) std::cerr << "Give the radio's password with --password.\n";
  if (outcome == LinkOutcome::PasswordNotSet) std::cerr << "Run the command again without --password.\n";
}

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void AddLinkOptions(CommandLine& line, bool withTestMode) {
  line.AddOption("port", "The serial device the radio is on: a name such as ttyUSB0 or a path such as /dev/pts/3.",
                 "DEVICE");
  line.AddOption("password", "The radio's programming password.", "PW");
  line.AddOption("trace", "Writes every chunk sent and received, with timings, to FILE.", "FILE");
  if (withTestMode)
    line.AddOption("test-mode", "Also carries the factory adjustment block, as the \".ted\" file beside the data file.");
}

std::optional<int> ReadLinkOptions(const CommandLine& line, LinkOptions& options) {
  options.port = line.Value("port");
  if (options.port.empty()) return line.UsageError("--port DEVICE is needed");
  options.password = line.Value("password");
  options.traceFile = LocalPath(QString::fromStdString(line.Value("trace")));
  options.testMode = line.IsSet("test-mode");
  return std::nullopt;
}

void AddTransferOptions(CommandLine& line, bool write) {
  line.AddOption("no-backup", "Makes no backup in $XDG_DATA_HOME/tolvaro/backups for this run.");
  if (write) line.AddOption("verify", "Reads the written range back and fails when any block differs.");
}

void ReadTransferOptions(const CommandLine& line, LinkOptions& options, bool write) {
  options.backup = !line.IsSet("no-backup");
  options.verify = write && line.IsSet("verify");
}

bool RunExchange(AppState& state, CommMode mode, const LinkOptions& options, const Environment& env,
                 BatchPrompt& prompt, std::string* radioVersion) {
  std::ofstream traceFile;
  std::unique_ptr<SerialTraceLog> trace;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile, std::ios::out | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "tolvaro-cli: cannot write the trace file " << options.traceFile << "\n";
      return false;
    }
    trace = std::make_unique<SerialTraceLog>(traceFile, SteadyMicros);
  }
  ProgressLine progress;
  prompt.SetBeforeMessage([&progress] { progress.End(); });
  QtSerialPort port;
  TracingSerialPort tracedPort(port);
  tracedPort.SetLog(trace.get());
  QtTimer timer;
  CliHost host(state, prompt, progress, options.port, options.backup);
  // As the password dialog keeps it: trailing spaces do not count.
  std::string password = options.password.empty() ? std::string() : NormalizeEnteredPassword(options.password);
  LinkEngine engine(LinkContext{state, tracedPort, timer, prompt, env.language, host, password,
                                std::span<std::uint8_t, 16>(state.testData.live.bytes)},
                    PortSettings{options.port, 0, 1});
  engine.SetTrace(trace.get());
  engine.SetVerifyAfterWrite(options.verify);
  const CancelOnSignals cancelOnSignals([&engine] { engine.Cancel(); });
  // The outcome says what happened, once, at the end.
  prompt.SetQuiet(true);
  const bool started = mode == CommMode::Read    ? engine.StartRead()
                       : mode == CommMode::Write ? engine.StartWrite()
                                                 : engine.StartEmbeddedInfoRead();
  LinkOutcome outcome = engine.LastOutcome();
  if (started) {
    QCoreApplication::exec();
    outcome = host.Outcome();
  }
  prompt.SetQuiet(false);
  prompt.SetBeforeMessage({});
  progress.End();
  if (radioVersion) *radioVersion = engine.RadioVersion();
  if (outcome == LinkOutcome::Success) {
    const auto done = LinkOutcomeSummary(outcome, mode, env.language);
    if (!done.empty()) std::cerr << done << "\n";
    return true;
  }
  if (outcome == LinkOutcome::PortOpenFailed && !port.LastError().empty())
    std::cerr << "tolvaro-cli: " << options.port << ": " << port.LastError() << "\n";
  PrintFailure(outcome, mode, env.language, engine);
  return false;
}

}  // namespace tolvaro::cli
