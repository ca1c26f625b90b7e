#include "radio_exchange.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <iostream>
#include <memory>

#include "cancel_on_signals.h"
#include "files/backup.h"
#include "fleet_view.h"
#include "link/link_outcome.h"
#include "link/radio_fleet.h"
#include "progress_line.h"
#include "radio_wire.h"

namespace tolvaro::cli {
namespace {

// One radio shown as a single exchange: a progress bar on a terminal and the
// prompt's lines as they come.
class SingleRadioView : public FleetListener {
 public:
  explicit SingleRadioView(ProgressLine& progress) : progress_(progress) {}
  void RadioProgress(std::size_t, std::string_view caption, int percent) override {
    progress_.Update(caption, percent);
  }
  void RadioMessage(std::size_t, std::string_view text) override {
    progress_.End();
    std::cerr << text << "\n";
  }
  void RadioSettingFound(std::size_t, const PortSettings& s) override {
    progress_.End();
    std::cerr << "The radio answers on " << s.port << " with handshaking " << s.handshaking << " and "
              << s.stopBits << " stop bit(s).\n";
  }
  void RadioFinished(std::size_t, LinkOutcome) override { QCoreApplication::exit(0); }

 private:
  ProgressLine& progress_;
};

// What the user reads when an exchange did not complete, with the options
// that help on the command line.
void PrintFailure(LinkOutcome outcome, CommMode mode, const Language& language, const RadioFleet& fleet) {
  if (outcome == LinkOutcome::Cancelled) {
    std::cerr << "tolvaro-cli: cancelled\n";
    if (mode == CommMode::Write) std::cerr << LinkOutcomeReason(outcome, mode, language) << "\n";
    return;
  }
  std::string text = LinkOutcomeText(outcome, mode, language);
  std::erase(text, '\r');
  std::cerr << text << "\n";
  if (outcome == LinkOutcome::VerifyFailed)
    std::cerr << DifferingBlocksText(fleet.DifferingBlocks(0), fleet.BlocksVerified(0), language.Index()) << "\n";
  if (outcome == LinkOutcome::PasswordRefused) std::cerr << "Give the radio's password with --password.\n";
  if (outcome == LinkOutcome::PasswordNotSet) std::cerr << "Run the command again without --password.\n";
}

// Devices listed in a file, one a line; blank lines and lines starting with
// '#' are skipped. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> PortsFromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  std::vector<std::string> ports;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (!line.isEmpty() && !line.startsWith('#')) ports.push_back(LocalPath(line));
  }
  return ports;
}

// Adds a radio on every device of `options` to `fleet`, with a trace file each
// when asked; false (reported) when a trace file cannot be written.
bool AddRadios(RadioFleet& fleet, std::vector<std::unique_ptr<RadioWire>>& wires, const LinkOptions& options) {
  for (const auto& port : options.ports) {
    auto& wire = *wires.emplace_back(std::make_unique<RadioWire>());
    if (!options.traceFile.empty()) {
      const auto path = options.fleet ? options.traceFile + "." + PortTag(port) : options.traceFile;
      if (!wire.StartTrace(path)) {
        std::cerr << "tolvaro-cli: cannot write the trace file " << path << "\n";
        return false;
      }
    }
    fleet.Add(port, wire.traced, wire.timer, wire.trace.get());
  }
  return true;
}

// Starts every radio and runs the event loop until all have finished;
// Ctrl+C or SIGTERM cancels them all.
void RunToEnd(RadioFleet& fleet, CommMode mode) {
  const CancelOnSignals cancelOnSignals([&fleet] { fleet.CancelAll(); });
  fleet.Start(mode);
  if (!fleet.AllFinished()) QCoreApplication::exec();
}

FleetOptions TransferOptions(const LinkOptions& options) {
  return {.password = options.password,
          .retries = kBatchRetries,
          .verifyAfterWrite = options.verify,
          .backupFolder = options.backup ? DefaultBackupFolder() : std::string()};
}

}  // namespace

void AddTransferOptions(CommandLine& line, bool write) {
  line.AddOption("no-backup", "Makes no backup in $XDG_DATA_HOME/tolvaro/backups for this run.");
  if (write) line.AddOption("verify", "Reads the written range back and fails when any block differs.");
}

void ReadTransferOptions(const CommandLine& line, LinkOptions& options, bool write) {
  options.backup = !line.IsSet("no-backup");
  options.verify = write && line.IsSet("verify");
}

void AddLinkOptions(CommandLine& line, bool withTestMode, Radios radios) {
  line.AddOption("port",
                 radios == Radios::Several
                     ? "A serial device a radio is on: a name such as ttyUSB0 or a path such as /dev/pts/3. Give it "
                       "once per radio; all radios are served at once."
                     : "The serial device the radio is on: a name such as ttyUSB0 or a path such as /dev/pts/3.",
                 "DEVICE");
  if (radios == Radios::Several)
    line.AddOption("ports-from", "Also the devices listed in FILE, one a line ('#' starts a comment line).", "FILE");
  line.AddOption("password", "The radio's programming password.", "PW");
  line.AddOption("trace",
                 radios == Radios::Several
                     ? "Writes every chunk sent and received, with timings, to FILE (with several radios: to "
                       "FILE.DEVICE for each, as in FILE.ttyUSB0 or FILE.pts-3)."
                     : "Writes every chunk sent and received, with timings, to FILE.",
                 "FILE");
  if (withTestMode)
    line.AddOption("test-mode", "Also carries the factory adjustment block, as the \".ted\" file beside the data file.");
}

std::optional<int> ReadLinkOptions(const CommandLine& line, Radios radios, LinkOptions& options) {
  options.ports.clear();
  for (const auto& port : line.Values("port")) options.ports.push_back(LocalPath(port));
  if (radios == Radios::Several && line.IsSet("ports-from")) {
    const auto listed = PortsFromFile(line.Values("ports-from").constLast());
    if (!listed) {
      std::cerr << "tolvaro-cli: cannot read the port list " << line.Value("ports-from") << "\n";
      return kFailed;
    }
    options.ports.insert(options.ports.end(), listed->begin(), listed->end());
    options.fleet = true;
  }
  if (options.ports.empty() || std::ranges::any_of(options.ports, &std::string::empty))
    return line.UsageError("--port DEVICE is needed");
  if (radios == Radios::One && options.ports.size() > 1) return line.UsageError("--port is taken once");
  for (auto it = options.ports.begin(); it != options.ports.end(); ++it)
    if (std::find(options.ports.begin(), it, *it) != it) return line.UsageError(*it + " is given twice");
  options.fleet = options.fleet || options.ports.size() > 1;
  options.password = line.Value("password");
  options.traceFile = LocalPath(QString::fromStdString(line.Value("trace")));
  options.testMode = line.IsSet("test-mode");
  return std::nullopt;
}

bool RunExchange(AppState& state, CommMode mode, const LinkOptions& options, const Environment& env,
                 std::string* radioVersion) {
  ProgressLine progress;
  SingleRadioView view(progress);
  // The ports outlive the fleet: its engines let go of them when destroyed.
  std::vector<std::unique_ptr<RadioWire>> wires;
  RadioFleet fleet(state, env.language, view, TransferOptions(options));
  LinkOptions one = options;
  one.ports.resize(1);
  one.fleet = false;
  if (!AddRadios(fleet, wires, one)) return false;
  RunToEnd(fleet, mode);
  progress.End();

  state = fleet.State(0);
  if (radioVersion) *radioVersion = fleet.RadioVersion(0);
  const LinkOutcome outcome = fleet.Outcome(0).value_or(LinkOutcome::Cancelled);
  if (outcome == LinkOutcome::Success) {
    const auto done = LinkOutcomeSummary(outcome, mode, env.language);
    if (!done.empty()) std::cerr << done << "\n";
    return true;
  }
  if (outcome == LinkOutcome::PortOpenFailed && !wires[0]->port.LastError().empty())
    std::cerr << "tolvaro-cli: " << one.ports[0] << ": " << wires[0]->port.LastError() << "\n";
  PrintFailure(outcome, mode, env.language, fleet);
  return false;
}

bool RunFleet(const AppState& configuration, CommMode mode, const LinkOptions& options, const Environment& env,
              const RadioCompletion& completed) {
  FleetView view(mode, env.language, completed);
  std::vector<std::unique_ptr<RadioWire>> wires;  // outlives the fleet, as above
  RadioFleet fleet(configuration, env.language, view, TransferOptions(options));
  if (!AddRadios(fleet, wires, options)) return false;
  view.Attach(fleet);
  RunToEnd(fleet, mode);
  return view.PrintSummary();
}

std::string PortTag(const std::string& port) {
  std::string tag = port.starts_with("/dev/") ? port.substr(5) : port;
  std::ranges::replace(tag, '/', '-');
  while (tag.starts_with('-')) tag.erase(0, 1);
  return tag.empty() ? "port" : tag;
}

}  // namespace tolvaro::cli
