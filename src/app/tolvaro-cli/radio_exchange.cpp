#include "radio_exchange.h"

#include <QCoreApplication>
#include <algorithm>
#include <iostream>
#include <memory>

#include "cancel_on_signals.h"
#include "configuration_files.h"
#include "files/backup.h"
#include "fleet_view.h"
#include "link/link_outcome.h"
#include "link/radio_fleet.h"
#include "progress_line.h"
#include "text/messages.h"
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
  if (IsCancelled(outcome)) {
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

// Adds a radio on every device of `options` to `fleet`, with a trace file each
// when asked, its own password and its own identities; false (reported) when
// a trace file cannot be written.
bool AddRadios(RadioFleet& fleet, std::vector<std::unique_ptr<RadioWire>>& wires, const LinkOptions& options,
               LanguageIndex language) {
  for (std::size_t i = 0; i < options.ports.size(); ++i) {
    const std::string& port = options.ports[i];
    auto& wire = *wires.emplace_back(std::make_unique<RadioWire>());
    if (!options.traceFile.empty()) {
      const auto path = options.fleet ? options.traceFile + "." + PortTag(port) : options.traceFile;
      if (!wire.StartTrace(path, options.traceSecrets)) {
        std::cerr << "tolvaro-cli: cannot write the trace file " << path << "\n";
        return false;
      }
      // A trace cut short (a full disk) is told once; the exchange goes on.
      wire.trace->SetFailureHandler([path, language] {
        std::string text = MessageText(Msg::SerialTraceIncomplete, language);
        text.replace(text.find("%1"), 2, path);
        std::cerr << "\ntolvaro-cli: warning: " << text << "\n";
      });
    }
    const std::size_t radio = fleet.Add(port, wire.traced, wire.timer, wire.trace.get());
    if (i < options.radioValues.size() && options.radioValues[i].password)
      fleet.SetPassword(radio, *options.radioValues[i].password);
    if (i < options.identities.size()) GiveOwnIdentities(fleet.State(radio).config, options.identities[i]);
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
          .backupFolder = options.backup ? DefaultBackupFolder() : std::string(),
          .overwriteCalibration = options.overwriteCalibration};
}

}  // namespace

void FreshConfiguration(AppState& state, const Environment& env, const LinkOptions& options) {
  FreshConfiguration(state, env);
  state.testModeEnabled = options.testMode;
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
  one.radioValues.resize(std::min<std::size_t>(one.radioValues.size(), 1));
  one.identities.resize(std::min<std::size_t>(one.identities.size(), 1));
  one.fleet = false;
  if (!AddRadios(fleet, wires, one, env.language.Index())) return false;
  RunToEnd(fleet, mode);
  progress.End();

  state = fleet.State(0);
  if (radioVersion) *radioVersion = fleet.RadioVersion(0);
  const LinkOutcome outcome = fleet.Outcome(0).value_or(LinkOutcome::Cancelled);
  if (outcome == LinkOutcome::Success) {
    const auto done = LinkOutcomeSummary(outcome, mode, env.language);
    if (!done.empty()) std::cerr << done << "\n";
    if (!one.identities.empty() && !IdentitiesText(one.identities[0]).empty())
      std::cerr << "The radio holds " << IdentitiesText(one.identities[0]) << ".\n";
    return true;
  }
  if (outcome == LinkOutcome::PortOpenFailed) {
    // What to do about it when the system tells why, else the system's text.
    // (The specific text replaces the generic "cannot be opened" one.)
    if (const auto problem = wires[0]->port.OpenProblem()) {
      std::cerr << "tolvaro-cli: " << PortProblemText(*problem, env.language.Index()) << "\n"
                << LinkOutcomeSummary(outcome, mode, env.language) << "\n";
      return false;
    }
    if (!wires[0]->port.LastError().empty())
      std::cerr << "tolvaro-cli: " << one.ports[0] << ": " << wires[0]->port.LastError() << "\n";
  }
  PrintFailure(outcome, mode, env.language, fleet);
  return false;
}

bool RunFleet(const AppState& configuration, CommMode mode, const LinkOptions& options, const Environment& env,
              const RadioCompletion& completed) {
  FleetView view(mode, env.language, completed);
  std::vector<std::unique_ptr<RadioWire>> wires;  // outlives the fleet, as above
  RadioFleet fleet(configuration, env.language, view, TransferOptions(options));
  if (!AddRadios(fleet, wires, options, env.language.Index())) return false;
  view.Attach(fleet);
  for (std::size_t i = 0; i < options.identities.size(); ++i) view.SetLabel(i, IdentitiesText(options.identities[i]));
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
