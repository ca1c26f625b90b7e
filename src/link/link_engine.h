#pragma once
// The exchange engine: reads the whole radio, writes it, or reads only the
// embedded-information area. A state machine fed by two events, bytes
// received (OnDataReceived) and the response timer's expiry
// (OnWaitTimerExpired). Each exchange is a list of steps fixed when it
// starts; each accepted reply moves on to the next command, and each expiry
// does what the running step's silence policy says: resend, ask the user,
// search other port settings, give up or go on.
//
// Questions and messages go through the Prompt, which may run a nested event
// loop; while one is open no received bytes count as a reply. The engine must
// outlive the exchange: destroy it only after ExchangeFinished has returned.
//
// The engine touches the configuration only through AppState's image, band,
// feature flags and radio state; the records change in LinkHost::ReadCompleted,
// which runs only after a read that completed.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "core/prompt.h"
#include "link/frames.h"
#include "link/link_host.h"
#include "link/link_outcome.h"
#include "link/serial_port.h"
#include "link/serial_trace.h"
#include "link/transaction.h"
#include "text/language.h"
#include "text/messages.h"

namespace tolvaro {

inline constexpr int kWaitTimerMs = 300;
inline constexpr std::string_view kExpectedModel = "ZT-914";
inline constexpr std::string_view kExpectedVersion = "V100";

// What a factory write does when the adjustment values it is about to send
// (bytes 2-13 of block 0x0000) differ from the ones the radio holds.
enum class CalibrationPolicy {
  Ask,          // ask the user, showing both; No keeps the radio's
  KeepRadios,   // keep the radio's values (runs without a user)
  Overwrite,    // send the live values
};

struct LinkContext {
  AppState& app;
  SerialPort& port;
  Timer& waitTimer;
  Prompt& prompt;
  const Language& language;
  LinkHost& host;
  // The password the user typed last (kept for the run, never saved).
  std::string& enteredPassword;
  // The live factory adjustment block (test data).
  std::span<std::uint8_t, frame::kBlockSize> testData;
};

class LinkEngine {
 public:
  LinkEngine(LinkContext context, PortSettings settings);
  ~LinkEngine();
  LinkEngine(const LinkEngine&) = delete;
  LinkEngine& operator=(const LinkEngine&) = delete;

  // Entry points. Each returns true when the exchange started; the outcome
  // arrives later through LinkHost::ExchangeFinished. When one returns false
  // LastOutcome says why (port open failed, declined, encode failed).
  bool StartRead();
  bool StartWrite();
  bool StartEmbeddedInfoRead();

  // Ends the running exchange at once, whatever its step: timer stopped, port
  // closed, nothing decoded or saved. After a cancelled write the user is
  // told that the radio may hold a partial write; a cancel while a finished
  // write is read back ends as VerifyCancelled and says the write is whole but
  // unchecked.
  void Cancel();

  // Events.
  void OnDataReceived(std::span<const std::uint8_t> bytes);
  void OnWaitTimerExpired();
  // The port went away (hang-up, unplugged): the exchange ends at once.
  void OnPortLost();

  // Notes on the exchange (timer expiries, resends, setting changes) for the
  // serial trace; nullptr (the default) writes none.
  void SetTrace(SerialTraceLog* trace) { trace_ = trace; }

  // Verify after write: once a write's final END is acknowledged, the written
  // range is read back and every block compared with what was sent. A block
  // that differs fails the write (LinkOutcome::VerifyFailed).
  void SetVerifyAfterWrite(bool on) { verifyAfterWrite_ = on; }
  bool VerifyAfterWrite() const { return verifyAfterWrite_; }
  // The blocks the last verification found different, in address order, and
  // how many it compared.
  const std::vector<std::uint16_t>& DifferingBlocks() const { return exchange_.verify.differingBlocks; }
  std::size_t BlocksVerified() const { return exchange_.verify.blocksVerified; }
  bool Verifying() const { return exchange_.verify.running; }

  // Factory write: what to do when the radio's adjustment values differ from
  // the live test data (Ask by default).
  void SetCalibrationPolicy(CalibrationPolicy policy) { calibrationPolicy_ = policy; }

  CommMode Mode() const { return commMode_; }
  // The step as the serial trace numbers it, taken from the running step.
  CommStep Step() const;
  bool Busy() const { return commMode_ != CommMode::Idle; }
  const PortSettings& Settings() const { return settings_; }
  void SetSettings(const PortSettings& settings) { settings_ = settings; }
  const std::string& RadioVersion() const { return radioVersion_; }
  LinkOutcome LastOutcome() const { return lastOutcome_; }

 private:
  // What an exchange does once a step's command has gone unanswered as often
  // as its sends allow.
  enum class GiveUp : std::uint8_t {
    NoAnswer,        // the exchange ends: the radio does not answer
    AskRetry,        // the Retry question; Retry restarts the pass
    ReopenAskRetry,  // the port is closed, then the Retry question; Retry reopens it first
    SearchSettings,  // other port settings are searched (once per exchange)
    NextSetting,     // the setting search tries its next setting
    GoOn,            // the exchange goes on as if the command had been answered
  };
  // What the response timer's expiry means in a step: the command goes out
  // again while its sends last (kSendsPerCommand in all; once when `resend`
  // is false), noted as `resendNote` when one is given; then `giveUp`.
  struct Silence {
    GiveUp giveUp = GiveUp::NoAnswer;
    bool resend = true;
    std::string_view resendNote = {};
  };
  // The steps of an exchange. Each says what it sends (SendStep), which reply
  // it takes and what it does with it (TakeReply), and how the trace numbers
  // it (ShownStep). The plan lists the steps an exchange runs, in order (see
  // PlanOf); the last three are commands outside the plan, after which the
  // plan resumes.
  enum class StepKind : std::uint8_t {
    FactoryWakeUp,      // "FALTORY": a factory session begins
    WakeUp,             // "PROGRAM": a session begins
    Identity,           // the identity request; the reply is checked
    Password,           // the password block; it must match the one given
    TestBlockRead,      // test mode read: block 0x0000 into the test data
    FactoryBlockRead,   // factory write: the radio's block 0x0000
    FactoryBlockWrite,  // factory write: block 0x0000 from the test data
    Blocks,             // the range of the mode, block by block
    End,                // END after the last block
    ReadBack,           // verify after write: the read-back pass begins (nothing is sent)
    RestartEnd,         // the END that restarts the pass
    SearchWakeUp,       // the setting search's wake-up, on the setting it tries
    SearchIdentity,     // the setting search's identity request
  };
  static CommStep ShownStep(StepKind kind);
  struct PlannedStep {
    StepKind kind;
    Silence silence;
  };

  // Everything one exchange keeps; a new exchange starts from a fresh one.
  struct Exchange {
    std::vector<PlannedStep> plan;  // fixed when the exchange starts
    std::size_t step = 0;           // the running step of the plan
    // A command outside the plan in flight (RestartEnd, SearchWakeUp,
    // SearchIdentity); the plan resumes after it.
    std::optional<StepKind> detour;
    std::size_t sessionStart = 0;  // the wake-up step of the running session
    std::size_t passStart = 0;     // where a restart begins: the write, or its read-back

    // The wake-up and identity sends are counted per session: the setting
    // search counts them afresh for each setting it tries, and an exchange it
    // hands back to goes on with what is left. Every other command counts its
    // own sends from the moment it first goes out.
    SendBudget wakeUpSends;
    SendBudget identitySends;
    SendBudget commandSends;

    int currentAddress = 0;
    int startAddress = 0;
    int endAddress = 0;
    std::int16_t lastPercent = 0;
    std::string progressCaption;
    bool writeAccepted = false;  // LinkHost::WriteAccepted has been called
    bool searchDone = false;     // the setting search runs at most once per exchange

    struct Verify {
      bool running = false;
      std::vector<std::uint16_t> differingBlocks;
      std::size_t blocksVerified = 0;
    } verify;

    struct Search {
      CommMode searchingFor = CommMode::Idle;  // the mode the search stands in for
      std::vector<std::string> ports;
      std::size_t portIndex = 0;
      std::string savedCaption;
      std::optional<PortSettings> responder;  // the first setting a radio answered on
    } search;
  };

  std::vector<PlannedStep> PlanOf(CommMode mode) const;
  void BeginPlan(std::vector<PlannedStep> plan);
  // Runs step `index` of the plan: what it does first and what it sends.
  void BeginStep(std::size_t index);
  void SendStep(StepKind kind);
  // Sends a command outside the plan; the plan's step stays where it was.
  void RunDetour(StepKind kind);
  // The running step: the detour in flight, else the plan's step; nothing
  // before the exchange's first command.
  std::optional<StepKind> Running() const;
  // The silence policy of the running step's command: the plan step's, or the
  // setting search's, or a restart's.
  const Silence& SilenceOf(StepKind running) const;
  // The sends left of the running step's command.
  SendBudget& SendsOf(StepKind running);
  void ResendCommand(StepKind running);
  void ApplyGiveUp(GiveUp giveUp);

  // Opens the port for `mode`, asks the confirmation when one is given and
  // clears the image; false (and idle again) when any of that fails.
  bool BeginExchange(CommMode mode, std::optional<Msg> confirmation);
  void AbandonExchange(LinkOutcome outcome);
  void ShowExchangeProgress(Msg title);
  bool OpenCommPort();
  bool OpenWithCurrentSettings();
  void SetRange();
  void ResetRetryCounters();
  void RestartExchange();

  void SendWakeUp(bool factory);
  void SendReadRequest(std::uint16_t address);
  void SendDataFrame(const frame::DataFrame& frame);
  void NextBlock();  // ReadNextBlock or WriteNextBlock, as the exchange goes
  void ReadNextBlock();
  void WriteNextBlock();
  void SendTestBlockWrite();

  // The running step's reply arrived and was taken: the next command.
  void DoNextCommStep();
  // The final END was acknowledged (or its acknowledgement did not come).
  void TransferFinished();
  void StartVerify();
  // What the reading steps do: a read, an embedded-information read, or the
  // read-back of a verification.
  bool Reading() const { return commMode_ != CommMode::Write || exchange_.verify.running; }
  // The reason shown for an outcome, with the differing blocks of a failed
  // verification.
  std::string ReasonText(LinkOutcome outcome, CommMode mode) const;
  void UpdateCommProgress();
  void FinishComm(LinkOutcome outcome);
  // True while the exchange that was running when `serial` was taken goes on:
  // a question may run a nested event loop in which the exchange ends.
  bool StillRunning(std::uint64_t serial) const { return Busy() && serial == exchangeSerial_; }
  void Note(std::string_view text) {
    if (trace_ != nullptr) trace_->Note(text);
  }

  // What the running step does with the reply to its command.
  void TakeReply(StepKind kind, const Reply& reply);
  void TakeIdentity(const frame::RadioIdentity& identity);
  void TakePasswordBlock(const frame::Block& block);
  void TakeTransferBlock(const frame::ParsedDataFrame& block);
  void DecodeIdentity(const frame::RadioIdentity& identity);
  // Nothing when the radio's identity allows the exchange, else why not.
  std::optional<LinkOutcome> IdentityCheckFailure();
  void HandlePasswordMismatch(const frame::Block& block);
  // A factory write's read of block 0x0000: the radio's own bytes go into the
  // live test data, and its adjustment values are overwritten only when
  // allowed. False when the exchange ended while the user was asked.
  bool TakeRadiosFactoryBlock(const frame::Block& block);
  void AskRetryOrFail(bool reopenPort);

  // The setting search (link_engine_search.cpp).
  void StartCommSearch();
  void TryNextCommSetting(bool advance);
  void TakeSearchIdentity(const frame::RadioIdentity& identity);
  void EndCommSearch();
  void ShowSearchProgress();
  void EndSearchProgress();

  std::string Text(TextKey key) const { return context_.language.Text(key); }
  std::string Message(Msg msg) const;
  void TellError(std::string_view text, PromptIcon icon);

  LinkContext context_;
  PortSettings settings_;

  CommMode commMode_ = CommMode::Idle;
  Transactions wire_;
  Exchange exchange_;
  bool verifyAfterWrite_ = false;
  CalibrationPolicy calibrationPolicy_ = CalibrationPolicy::Ask;
  LinkOutcome lastOutcome_ = LinkOutcome::Success;
  std::uint64_t exchangeSerial_ = 0;  // advances whenever an exchange begins or ends
  SerialTraceLog* trace_ = nullptr;
  std::string radioVersion_ = "V100";
};

}  // namespace tolvaro
