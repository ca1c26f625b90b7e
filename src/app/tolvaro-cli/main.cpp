// tolvaro-cli: reads, writes and converts radio configurations from a
// terminal. Every command starts from a new configuration as on a first run.
// Exit status: 0 success, 1 failure, 2 usage error. Messages go to stderr.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "config/regions.h"
#include "core/atomic_write.h"
#include "core/band.h"
#include "core/text_helpers.h"
#include "files/config_listing.h"
#include "files/data_file.h"
#include "files/data_file_format.h"
#include "files/default_data.h"
#include "link/batch_prompt.h"
#include "link/link_engine.h"
#include "link/link_outcome.h"
#include "link/password.h"
#include "link/read_completion.h"
#include "link/serial_port_qt.h"
#include "link/serial_trace.h"
#include "text/data_folder.h"
#include "text/language.h"

namespace tolvaro {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
// Retry/Cancel questions are answered Retry this often in a run, then Cancel.
constexpr int kBatchRetries = 2;

constexpr const char* kMainHelp =
    "usage: tolvaro-cli COMMAND [options] [files]\n"
    "\n"
    "Commands:\n"
    "  read   --port DEVICE [--password PW] [--test-mode] OUT.dat   read the radio into a data file\n"
    "  write  --port DEVICE [--password PW] [--test-mode] IN.dat    write a data file to the radio\n"
    "  info   --port DEVICE [--password PW]                         show the radio's identity\n"
    "         (read, write and info also take --trace FILE: a serial trace of the exchange)\n"
    "  encode IN.dat IMAGE.bin                                      data file to a 16384-byte image\n"
    "  decode --band CODE IMAGE.bin OUT.dat                         image to a data file\n"
    "  show   IN.dat                                                list a configuration\n"
    "\n"
    "'tolvaro-cli COMMAND --help' describes one command. DEVICE is a name such as ttyUSB0\n"
    "or a path such as /dev/pts/3. A data file travels with its channel file (same name\n"
    "ending in \"fre\") and, in factory test mode, its \".ted\" file.\n"
    "Ctrl+C (or SIGTERM) cancels an exchange with the radio: exit status 1, nothing saved.\n";

struct CommandSpec {
  const char* help;
  std::vector<std::string> valueOptions;
  std::vector<std::string> flagOptions;
  std::size_t files;
  bool needsPort;
};

const std::map<std::string, CommandSpec>& Commands() {
  static const std::map<std::string, CommandSpec> commands = {
      {"read",
       {"usage: tolvaro-cli read --port DEVICE [--password PW] [--test-mode] [--trace FILE] OUT.dat\n"
        "Reads the whole radio, adopts its band and saves OUT.dat and its channel file.\n"
        "Nothing is written when the read fails or is cancelled. --test-mode also reads\n"
        "the factory adjustment block and saves it as the \".ted\" file beside OUT.dat.\n"
        "--trace FILE writes every chunk sent and received, with timings, to FILE.\n",
        {"--port", "--password", "--trace"}, {"--test-mode"}, 1, true}},
      {"write",
       {"usage: tolvaro-cli write --port DEVICE [--password PW] [--test-mode] [--trace FILE] IN.dat\n"
        "Loads IN.dat and its channel file, encodes them and writes them to the radio.\n"
        "When encoding fails nothing is sent. --test-mode also writes the factory\n"
        "adjustment block from the \".ted\" file beside IN.dat. --trace FILE writes\n"
        "every chunk sent and received, with timings, to FILE.\n",
        {"--port", "--password", "--trace"}, {"--test-mode"}, 1, true}},
      {"info",
       {"usage: tolvaro-cli info --port DEVICE [--password PW] [--trace FILE]\n"
        "Reads the radio's embedded information (identity area) and prints it.\n"
        "--trace FILE writes every chunk sent and received, with timings, to FILE.\n",
        {"--port", "--password", "--trace"}, {}, 0, true}},
      {"encode",
       {"usage: tolvaro-cli encode IN.dat IMAGE.bin\n"
        "Encodes a data file pair into the radio's 16384-byte memory image.\n",
        {}, {}, 2, false}},
      {"decode",
       {"usage: tolvaro-cli decode --band CODE IMAGE.bin OUT.dat\n"
        "Decodes a 16384-byte memory image with band CODE (decimal) into a data file pair.\n",
        {"--band"}, {}, 2, false}},
      {"show",
       {"usage: tolvaro-cli show IN.dat\n"
        "Lists a configuration: the channels as a table, then each group of settings.\n",
        {}, {}, 1, false}},
  };
  return commands;
}

struct Invocation {
  std::string command;
  std::map<std::string, std::string> values;
  bool testMode = false;
  std::vector<std::string> files;
};

int UsageError(const std::string& why, const char* help) {
  std::cerr << "tolvaro-cli: " << why << "\n" << help;
  return kUsage;
}

// Parses the command line; an exit status when the program must stop here.
std::optional<int> Parse(const std::vector<std::string>& args, Invocation& inv) {
  if (args.empty()) return UsageError("no command given", kMainHelp);
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kMainHelp;
    return kOk;
  }
  const auto found = Commands().find(args[0]);
  if (found == Commands().end()) return UsageError("unknown command: " + args[0], kMainHelp);
  const auto& command = found->second;
  inv.command = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const auto& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << command.help;
      return kOk;
    }
    if (std::ranges::find(command.valueOptions, a) != command.valueOptions.end()) {
      if (i + 1 >= args.size()) return UsageError(a + " needs a value", command.help);
      inv.values[a] = args[++i];
    } else if (std::ranges::find(command.flagOptions, a) != command.flagOptions.end()) {
      inv.testMode = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError("unknown option for " + inv.command + ": " + a, command.help);
    } else {
      inv.files.push_back(a);
    }
  }
  if (inv.files.size() != command.files)
    return UsageError(inv.command + " takes " + std::to_string(command.files) + " file name(s)", command.help);
  if (command.needsPort && (!inv.values.contains("--port") || inv.values["--port"].empty()))
    return UsageError(inv.command + " needs --port DEVICE", command.help);
  if (inv.command == "decode" && !inv.values.contains("--band"))
    return UsageError("decode needs --band CODE", command.help);
  return std::nullopt;
}

// The progress bar, drawn on stderr only when it is a terminal.
class ProgressLine {
 public:
  ProgressLine() : enabled_(isatty(STDERR_FILENO) == 1) {}
  void Show(std::string_view caption) {
    caption_ = caption;
    Draw(0);
  }
  void Caption(std::string_view caption) {
    caption_ = caption;
    Draw(percent_);
  }
  void Draw(int percent) {
    percent_ = percent;
    if (!enabled_ || caption_.empty()) return;
    const int width = 30;
    const int filled = percent * width / 100;
    std::fprintf(stderr, "\r\033[K%s [%s%s] %3d%%", caption_.c_str(), std::string(filled, '#').c_str(),
                 std::string(width - filled, ' ').c_str(), percent);
    std::fflush(stderr);
    drawn_ = true;
  }
  void End() {
    if (drawn_) std::fputs("\n", stderr);
    drawn_ = false;
  }

 private:
  bool enabled_;
  bool drawn_ = false;
  std::string caption_;
  int percent_ = 0;
};

// The program's side of an exchange: progress, encode, completion and the
// outcome; quits the event loop when the exchange is over.
class CliHost : public LinkHost {
 public:
  CliHost(AppState& state, Prompt& prompt, ProgressLine& progress, std::string port)
      : state_(state), prompt_(prompt), progress_(progress), port_(std::move(port)) {}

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
  bool EncodeForWrite() override { return EncodeAllRegions(state_, prompt_); }
  void ReadCompleted() override { CompleteRadioRead(state_); }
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
  LinkOutcome outcome_ = LinkOutcome::NoAnswer;
};

// SIGINT and SIGTERM while an exchange runs: the handler only writes a byte
// to a pipe; the event loop reads it and cancels the exchange, so the port is
// closed and nothing is saved. Outside an exchange the signals do what they
// always do.
class CancelOnSignals {
 public:
  explicit CancelOnSignals(LinkEngine& engine) {
    if (pipe(fds_.data()) != 0) return;
    for (const int fd : fds_) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    writeFd_ = fds_[1];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, &engine] {
      std::array<char, 16> drained{};
      while (read(fds_[0], drained.data(), drained.size()) > 0) {
      }
      engine.Cancel();
    });
    struct sigaction action {};
    action.sa_handler = [](int) {
      const char byte = 1;
      [[maybe_unused]] const auto written = write(writeFd_, &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
  }
  ~CancelOnSignals() {
    if (!notifier_) return;
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    notifier_.reset();
    writeFd_ = -1;
    for (const int fd : fds_) close(fd);
  }
  CancelOnSignals(const CancelOnSignals&) = delete;
  CancelOnSignals& operator=(const CancelOnSignals&) = delete;

 private:
  // The one value a signal handler may touch: the pipe's write end.
  static inline volatile sig_atomic_t writeFd_ = -1;
  std::array<int, 2> fds_{-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

// What the user reads when an exchange did not complete, with the options
// that help on the command line.
void PrintFailure(LinkOutcome outcome, CommMode mode, const Language& language) {
  if (outcome == LinkOutcome::Cancelled) {
    std::cerr << "tolvaro-cli: cancelled\n";
    if (mode == CommMode::Write) std::cerr << LinkOutcomeReason(outcome, mode, language) << "\n";
    return;
  }
  std::string text = LinkOutcomeText(outcome, mode, language);
  std::erase(text, '\r');
  std::cerr << text << "\n";
  if (outcome == LinkOutcome::PasswordRefused) std::cerr << "Give the radio's password with --password.\n";
  if (outcome == LinkOutcome::PasswordNotSet) std::cerr << "Run the command again without --password.\n";
}

struct Environment {
  std::string dataFolder;
  Language language;
};

// A configuration as on a first run: record defaults and the default channel
// list, no factory files.
void FreshConfiguration(AppState& state, const Environment& env) {
  NewConfigurationSettings settings;
  settings.isFirstRun = true;
  settings.dataFolder = env.dataFolder;
  NewConfiguration(state, settings);
}

bool LoadConfiguration(AppState& state, const std::string& path, Prompt& prompt) {
  if (!FileExists(path)) {
    std::cerr << "tolvaro-cli: " << path << ": no such file\n";
    return false;
  }
  if (!FileExists(ChannelFileName(path))) {
    std::cerr << "tolvaro-cli: " << ChannelFileName(path) << ": the channel file is missing\n";
    return false;
  }
  return OpenDataFile(state, path, prompt, LanguageIndex::English);
}

bool SaveConfiguration(AppState& state, const std::string& path, Prompt& prompt) {
  state.file.DataFileName = path;
  return SaveDataFileAs(state, path, prompt, LanguageIndex::English);
}

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs one exchange with the radio; true when it completed. A failure or a
// cancel has been reported on stderr.
bool RunExchange(AppState& state, const Invocation& inv, const Environment& env, BatchPrompt& prompt,
                 std::string* radioVersion = nullptr) {
  const CommMode mode = inv.command == "read"    ? CommMode::Read
                        : inv.command == "write" ? CommMode::Write
                                                 : CommMode::EmbeddedInfo;
  std::ofstream traceFile;
  std::unique_ptr<SerialTraceLog> trace;
  if (inv.values.contains("--trace")) {
    traceFile.open(inv.values.at("--trace"), std::ios::out | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "tolvaro-cli: cannot write the trace file " << inv.values.at("--trace") << "\n";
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
  const auto portName = inv.values.at("--port");
  CliHost host(state, prompt, progress, portName);
  // As the password dialog keeps it: trailing spaces do not count.
  std::string password =
      inv.values.contains("--password") ? NormalizeEnteredPassword(inv.values.at("--password")) : std::string();
  LinkEngine engine(LinkContext{state, tracedPort, timer, prompt, env.language, host, password,
                                std::span<std::uint8_t, 16>(state.testData.live.bytes)},
                    PortSettings{portName, 0, 1});
  engine.SetTrace(trace.get());
  const CancelOnSignals cancelOnSignals(engine);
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
  progress.End();
  if (radioVersion) *radioVersion = engine.RadioVersion();
  if (outcome == LinkOutcome::Success) {
    const auto done = LinkOutcomeSummary(outcome, mode, env.language);
    if (!done.empty()) std::cerr << done << "\n";
    return true;
  }
  if (outcome == LinkOutcome::PortOpenFailed && !port.LastError().empty())
    std::cerr << "tolvaro-cli: " << portName << ": " << port.LastError() << "\n";
  PrintFailure(outcome, mode, env.language);
  return false;
}

void PrintIdentity(const AppState& state, const std::string& version) {
  const auto& id = state.identity;
  const auto& f = state.features;
  auto yesNo = [](bool b) { return b ? "yes" : "no"; };
  std::printf("Model:             %s (%s)\n", state.band.ModelCodeText.c_str(),
              ModelName(state.band.ModelCodeText, state.band.RadioBandCode).c_str());
  std::printf("Firmware version:  %s\n", version.c_str());
  std::printf("Band:              %d %s\n", state.band.RadioBandCode, state.band.RadioBandText.c_str());
  std::printf("Identity band:     %d %s\n", id.BandCode, BandText(id.BandCode).c_str());
  std::printf("Area code:         %s\n", id.AreaCode.c_str());
  std::printf("Serial number:     %s\n", id.SerialNumber.Text().c_str());
  std::printf("Production date:   %s\n", id.ProductionDate.Text().c_str());
  std::printf("Manufacture code:  %s\n", id.ManufactureCode.Text().c_str());
  std::printf("User code:         %s\n", id.UserCode.Text().c_str());
  std::printf("Maintenance date:  %s\n", id.MaintenanceDate.Text().c_str());
  std::printf("Dealer code:       %s\n", id.DealerCode.Text().c_str());
  std::printf("Stock date:        %s\n", id.StockDate.Text().c_str());
  std::printf("Sell date:         %s\n", id.SellDate.Text().c_str());
  std::printf("Seller:            %s\n", id.Seller.Text().c_str());
  std::printf("Maintenance note:  %s\n", id.MaintenanceReason.Text().c_str());
  std::printf("5-Tone:            %s\n", yesNo(f.FiveToneEnabled.On()));
  std::printf("2-Tone:            %s\n", yesNo(f.TwoToneEnabled.On()));
  std::printf("DTMF:              %s\n", yesNo(f.DtmfEnabled.On()));
  std::printf("Fourth feature:    %s\n", yesNo(f.FeatureFlag4.On()));
  std::printf("Killed:            %s\n", yesNo(state.radioKilled));
  std::printf("Stunned:           %s\n", yesNo(state.radioStunned));
}

int Run(const Invocation& inv, const Environment& env) {
  AppState state;
  FreshConfiguration(state, env);
  BatchPrompt prompt(std::cerr, kBatchRetries);
  state.testModeEnabled = inv.testMode;

  if (inv.command == "read") {
    if (!RunExchange(state, inv, env, prompt)) return kFailed;
    return SaveConfiguration(state, inv.files[0], prompt) ? kOk : kFailed;
  }
  if (inv.command == "write") {
    if (!LoadConfiguration(state, inv.files[0], prompt)) return kFailed;
    // Encode once before the port is even opened: a configuration that cannot
    // be encoded never reaches the radio.
    AppState trial = state;
    ClearRadioImage(trial.image);
    if (!EncodeAllRegions(trial, prompt)) return kFailed;
    return RunExchange(state, inv, env, prompt) ? kOk : kFailed;
  }
  if (inv.command == "info") {
    std::string version;
    if (!RunExchange(state, inv, env, prompt, &version)) return kFailed;
    PrintIdentity(state, version);
    return kOk;
  }
  if (inv.command == "encode") {
    if (!LoadConfiguration(state, inv.files[0], prompt)) return kFailed;
    state.image = RadioImage{};
    ClearRadioImage(state.image);
    if (!EncodeAllRegions(state, prompt)) return kFailed;
    if (!WriteFileAtomically(inv.files[1], state.image.All())) {
      std::cerr << "tolvaro-cli: cannot write " << inv.files[1] << "\n";
      return kFailed;
    }
    return kOk;
  }
  if (inv.command == "decode") {
    const auto& bandText = inv.values.at("--band");
    if (!IsNumeric(bandText) || BandListPosition(TextToLongOr(bandText, -1)) < 0)
      return UsageError("--band takes a band code such as 49", Commands().at("decode").help);
    const auto bytes = ReadWholeFile(inv.files[0]);
    if (!bytes || bytes->size() != kImageSize) {
      std::cerr << "tolvaro-cli: " << inv.files[0] << " is not a " << kImageSize << "-byte memory image\n";
      return kFailed;
    }
    std::ranges::copy(*bytes, state.image.All().begin());
    const auto code = static_cast<std::int16_t>(TextToLongOr(bandText, 0));
    state.band.RadioBandCode = code;
    state.band.RadioBandText = BandText(code);
    state.band.AdoptRadioBand();
    DecodeAllRegions(state);
    return SaveConfiguration(state, inv.files[1], prompt) ? kOk : kFailed;
  }
  if (inv.command == "show") {
    if (!LoadConfiguration(state, inv.files[0], prompt)) return kFailed;
    std::cout << ConfigurationListing(state);
    return kOk;
  }
  return kUsage;
}

}  // namespace
}  // namespace tolvaro

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  tolvaro::Invocation inv;
  if (const auto status = tolvaro::Parse(args, inv)) return *status;
  tolvaro::Environment env;
  env.dataFolder = tolvaro::ResolveDataFolder(QCoreApplication::applicationDirPath().toStdString());
  env.language = tolvaro::Language::Load(env.dataFolder, tolvaro::LanguageIndex::English);
  const int status = tolvaro::Run(inv, env);
  std::cout.flush();
  return status;
}
