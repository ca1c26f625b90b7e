#pragma once
// The exchange engine: reads the whole radio, writes it, or reads only the
// embedded-information area. A state machine fed by two events, bytes
// received (OnDataReceived) and the response timer's expiry
// (OnWaitTimerExpired); each accepted reply sends the next command, each
// expiry resends, asks the user, searches other port settings or gives up.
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
  const std::vector<std::uint16_t>& DifferingBlocks() const { return differingBlocks_; }
  std::size_t BlocksVerified() const { return blocksVerified_; }
  bool Verifying() const { return verifying_; }

  // Factory write: what to do when the radio's adjustment values differ from
  // the live test data (Ask by default).
  void SetCalibrationPolicy(CalibrationPolicy policy) { calibrationPolicy_ = policy; }

  CommMode Mode() const { return commMode_; }
  CommStep Step() const { return commStep_; }
  bool Busy() const { return commMode_ != CommMode::Idle; }
  const PortSettings& Settings() const { return settings_; }
  void SetSettings(const PortSettings& settings) { settings_ = settings; }
  const std::string& RadioVersion() const { return radioVersion_; }
  LinkOutcome LastOutcome() const { return lastOutcome_; }

 private:
  // Opens the port for `mode`, asks the confirmation when one is given and
  // clears the image; false (and idle again) when any of that fails.
  // The parts of an exchange, in the order they run (see PlanOf).
  enum class Phase : std::uint8_t {
    FactorySession,     // factory wake-up, identity, password block
    Session,            // wake-up, identity, password block
    TestBlockRead,      // test mode read: block 0x0000 into the test data
    FactoryBlockRead,   // factory write: the radio's block 0x0000
    FactoryBlockWrite,  // factory write: block 0x0000 from the test data
    Blocks,             // the range of the mode, block by block, then END
    ReadBack,           // verify after write: the read-back pass begins
  };
  std::vector<Phase> PlanOf(CommMode mode) const;
  void BeginPlan(std::vector<Phase> plan);
  void BeginPhase(std::size_t index);

  bool BeginExchange(CommMode mode, std::optional<Msg> confirmation);
  void AbandonExchange(LinkOutcome outcome);
  void ShowExchangeProgress(Msg title);
  bool OpenCommPort();
  bool OpenWithCurrentSettings();
  void SetRange();
  void ResetRetryCounters();
  void RestartExchange();

  void SendProgramCommand();
  void SendFactoryCommand();
  void SendWakeUp(bool factory);
  void SendIdentityRequest();
  void SendReadRequest(std::uint16_t address);
  void SendDataFrame(const frame::DataFrame& frame);
  void ReadNextBlock(bool advance);
  void WriteNextBlock(bool advance);
  void SendTestBlockWrite();
  void SendEndCommand(CommStep step);

  void DoNextCommStep();
  // The final END was acknowledged (or its acknowledgement did not come).
  void TransferFinished();
  void StartVerify();
  // What the reading steps do: a read, an embedded-information read, or the
  // read-back of a verification.
  bool Reading() const { return commMode_ != CommMode::Write || verifying_; }
  // The reason shown for an outcome, with the differing blocks of a failed
  // verification.
  std::string ReasonText(LinkOutcome outcome, CommMode mode) const;
  void UpdateCommProgress();
  void FinishComm(LinkOutcome outcome);
  // True while the exchange that was running when `serial` was taken goes on:
  // a question may run a nested event loop in which the exchange ends.
  bool StillRunning(std::uint64_t serial) const { return Busy() && serial == exchangeSerial_; }
  bool TestBlockInFlight() const;
  void Note(std::string_view text) {
    if (trace_ != nullptr) trace_->Note(text);
  }

  void HandleReply(const Reply& reply);
  void HandleSearchReply(const Reply& reply);
  void DecodeIdentity(const frame::RadioIdentity& identity);
  // Nothing when the radio's identity allows the exchange, else why not.
  std::optional<LinkOutcome> IdentityCheckFailure();
  void HandlePasswordMismatch(const frame::Block& block);
  // A factory write's read of block 0x0000: the radio's own bytes go into the
  // live test data, and its adjustment values are overwritten only when
  // allowed. False when the exchange ended while the user was asked.
  bool TakeRadiosFactoryBlock(const frame::Block& block);
  void AskRetryOrFail(bool reopenPort);

  void StartCommSearch();
  void TryNextCommSetting(bool advance);
  void EndCommSearch();
  void ShowSearchProgress();
  void EndSearchProgress();

  std::string Text(TextKey key) const { return context_.language.Text(key); }
  std::string Message(Msg msg) const;
  void TellError(std::string_view text, PromptIcon icon);
  SendBudget& StepBudget();

  LinkContext context_;
  PortSettings settings_;

  CommMode commMode_ = CommMode::Idle;
  CommStep commStep_ = CommStep::Idle;
  Transactions wire_;
  int currentAddress_ = 0;
  int startAddress_ = 0;
  int endAddress_ = 0;
  std::int16_t lastPercent_ = 0;
  SendBudget wakeUpSends_;
  SendBudget identitySends_;
  SendBudget passwordSends_;
  SendBudget testBlockSends_;  // the factory block 0x0000
  std::vector<SendBudget> blockSends_;  // one per block of the range
  std::vector<Phase> plan_;  // the running exchange, fixed when it starts
  std::size_t phase_ = 0;
  std::size_t passStart_ = 0;  // where a restart begins: the write, or its read-back
  bool writeAccepted_ = false;  // LinkHost::WriteAccepted has been called in this exchange
  CalibrationPolicy calibrationPolicy_ = CalibrationPolicy::Ask;
  LinkOutcome lastOutcome_ = LinkOutcome::Success;
  std::uint64_t exchangeSerial_ = 0;  // advances whenever an exchange begins or ends
  SerialTraceLog* trace_ = nullptr;
  std::string radioVersion_ = "V100";

  // Verify after write.
  bool verifyAfterWrite_ = false;
  bool verifying_ = false;
  std::vector<std::uint16_t> differingBlocks_;
  std::size_t blocksVerified_ = 0;

  // Setting search.
  CommMode searchingFor_ = CommMode::Idle;
  std::vector<std::string> searchPorts_;
  std::size_t searchPortIndex_ = 0;
  std::string progressCaption_;
  std::string savedCaption_;
  bool haveResponder_ = false;
  PortSettings responder_;
  bool searchDone_ = false;  // the setting search runs at most once per exchange
};

}  // namespace tolvaro
