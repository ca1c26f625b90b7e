#include "link/link_engine.h"

#include <algorithm>
#include <cmath>

#include "core/band.h"
#include "core/radio_image.h"
#include "core/text_helpers.h"
#include "link/password.h"

namespace tolvaro {
namespace {

constexpr int kBlock = static_cast<int>(frame::kBlockSize);
constexpr int kLastBlock = 0x3FF0;

// The blocks each exchange transfers: from `first` to `last`, 16 bytes each.
struct BlockRange {
  int first;
  int last;
};
constexpr BlockRange kReadRange{0x0010, kLastBlock};   // 1023 blocks
constexpr BlockRange kWriteRange{0x0100, kLastBlock};  // 1008 blocks
constexpr BlockRange kInfoRange{0x0010, 0x00F0};       // 15 blocks: the identity area

std::optional<BlockRange> RangeOf(CommMode mode) {
  switch (mode) {
    case CommMode::Read: return kReadRange;
    case CommMode::Write: return kWriteRange;
    case CommMode::EmbeddedInfo: return kInfoRange;
    default: return std::nullopt;
  }
}

bool IsBandThreeOrSeven(int code) { return code == 3 || code == 7; }

}  // namespace

LinkEngine::LinkEngine(LinkContext context, PortSettings settings)
    : context_(context), settings_(std::move(settings)), wire_(context_.port, context_.waitTimer, kWaitTimerMs, Framing::Exact) {
  context_.port.SetReceiveHandler([this](std::span<const std::uint8_t> bytes) { OnDataReceived(bytes); });
  context_.port.SetLostHandler([this] { OnPortLost(); });
  context_.waitTimer.SetExpiryHandler([this] { OnWaitTimerExpired(); });
}

LinkEngine::~LinkEngine() {
  context_.port.SetReceiveHandler(nullptr);
  context_.port.SetLostHandler(nullptr);
  context_.waitTimer.SetExpiryHandler(nullptr);
}

std::string LinkEngine::Message(Msg msg) const { return MessageText(msg, context_.language.Index()); }

void LinkEngine::TellError(std::string_view text, PromptIcon icon) { context_.prompt.Tell(text, icon); }

// ---------------------------------------------------------------- entry points

bool LinkEngine::BeginExchange(CommMode mode, std::optional<Msg> confirmation) {
  if (Busy()) return false;
  searchDone_ = false;
  writeAccepted_ = false;
  verifying_ = false;
  differingBlocks_.clear();
  blocksVerified_ = 0;
  commMode_ = mode;
  const auto serial = ++exchangeSerial_;
  if (trace_ != nullptr)
    trace_->Begin(mode == CommMode::Read ? "read" : mode == CommMode::Write ? "write" : "embedded information");
  if (!OpenCommPort()) {
    commMode_ = CommMode::Idle;
    lastOutcome_ = LinkOutcome::PortOpenFailed;
    return false;
  }
  if (confirmation) {
    const auto answer =
        context_.prompt.Show({Message(*confirmation), PromptButtons::OkCancel, PromptIcon::Question, {}});
    if (!StillRunning(serial)) return false;  // the port was lost meanwhile
    if (answer != PromptAnswer::Ok && answer != PromptAnswer::Yes) {
      AbandonExchange(LinkOutcome::Cancelled);
      return false;
    }
  }
  ClearRadioImage(context_.app.image);
  return true;
}

void LinkEngine::AbandonExchange(LinkOutcome outcome) {
  context_.port.Close();
  commMode_ = CommMode::Idle;
  ++exchangeSerial_;
  lastOutcome_ = outcome;
}

void LinkEngine::ShowExchangeProgress(Msg title) {
  progressCaption_ = Message(title);
  context_.host.ShowProgress(progressCaption_);
  context_.host.SetProgressValue(0);
}

bool LinkEngine::StartRead() {
  if (Busy()) return false;
  context_.host.OfferToSaveChanges();
  if (!BeginExchange(CommMode::Read, Msg::ReadConfirm)) return false;
  ShowExchangeProgress(Msg::OperationTitleRead);
  BeginPlan(PlanOf(CommMode::Read));
  return true;
}

bool LinkEngine::StartWrite() {
  if (!BeginExchange(CommMode::Write, Msg::WriteConfirm)) return false;
  if (!context_.host.EncodeForWrite()) {
    // Nothing has been sent: the radio keeps what it had.
    AbandonExchange(LinkOutcome::EncodeFailed);
    return false;
  }
  ShowExchangeProgress(Msg::OperationTitleWrite);
  BeginPlan(PlanOf(CommMode::Write));
  return true;
}

bool LinkEngine::StartEmbeddedInfoRead() {
  if (!BeginExchange(CommMode::EmbeddedInfo, std::nullopt)) return false;
  progressCaption_.clear();
  BeginPlan(PlanOf(CommMode::EmbeddedInfo));
  return true;
}

// ---------------------------------------------------------------- the plan

// Every exchange is a list of steps, fixed when it starts:
//   read:                 session, [test block,] blocks 0x0010..0x3FF0, END
//   embedded information: session, blocks 0x0010..0x00F0, END
//   write:                [factory session, radio's factory block, factory block,]
//                         session, blocks 0x0100..0x3FF0, END
//                         [read back: session, blocks 0x0100..0x3FF0, END]
// A session is wake-up, identity and password block. A restart begins the
// pass it is in again from its first step.
//
// Each step says what silence means. Every command goes out three times at
// most, the ENDs once; then:
//   wake-up, identity:    embedded information: the exchange fails; test mode:
//                         the port is closed and the Retry question asked;
//                         otherwise the setting search
//   password, blocks:     embedded information: the exchange fails; otherwise
//                         the Retry question
//   factory block:        the Retry question; for the radio's factory block
//                         of a factory write with the port closed first
//   final END:            the exchange goes on as if it had been acknowledged
std::vector<LinkEngine::PlannedStep> LinkEngine::PlanOf(CommMode mode) const {
  const bool info = mode == CommMode::EmbeddedInfo;
  const bool testMode = context_.app.testModeEnabled && !info;
  const Silence silentRadio{info ? GiveUp::NoAnswer : testMode ? GiveUp::ReopenAskRetry : GiveUp::SearchSettings};
  const Silence unanswered{info ? GiveUp::NoAnswer : GiveUp::AskRetry};
  constexpr std::string_view kResendFactoryBlock = "resend of the factory block";

  std::vector<PlannedStep> plan;
  const auto session = [&](StepKind wakeUp) {
    plan.insert(plan.end(), {{wakeUp, silentRadio}, {StepKind::Identity, silentRadio}, {StepKind::Password, unanswered}});
  };
  const auto transfer = [&] {
    plan.insert(plan.end(), {{StepKind::Blocks, unanswered}, {StepKind::End, {.giveUp = GiveUp::GoOn, .resend = false}}});
  };
  if (mode == CommMode::Write && testMode) {
    session(StepKind::FactoryWakeUp);
    plan.push_back({StepKind::FactoryBlockRead,
                    {.giveUp = GiveUp::ReopenAskRetry, .resendNote = "resend of the factory block request"}});
    plan.push_back({StepKind::FactoryBlockWrite, {.giveUp = GiveUp::AskRetry, .resendNote = kResendFactoryBlock}});
  }
  session(StepKind::WakeUp);
  if (mode == CommMode::Read && testMode)
    plan.push_back({StepKind::TestBlockRead, {.giveUp = GiveUp::AskRetry, .resendNote = kResendFactoryBlock}});
  transfer();
  if (mode == CommMode::Write && verifyAfterWrite_) {
    plan.push_back({StepKind::ReadBack, {}});
    session(StepKind::WakeUp);
    transfer();
  }
  return plan;
}

void LinkEngine::BeginPlan(std::vector<PlannedStep> plan) {
  plan_ = std::move(plan);
  passStart_ = 0;
  BeginStep(0);
}

void LinkEngine::BeginStep(std::size_t index) {
  step_ = index;
  commandSends_.Reset();
  switch (plan_[index].kind) {
    case StepKind::FactoryWakeUp:
    case StepKind::WakeUp:
      // A session counts every send afresh.
      sessionStart_ = index;
      ResetRetryCounters();
      SendWakeUp(plan_[index].kind == StepKind::FactoryWakeUp);
      break;
    case StepKind::Identity:
      commStep_ = CommStep::Identity;
      if (commMode_ != CommMode::EmbeddedInfo) context_.host.SetProgressValue(0);
      SendIdentityRequest();
      break;
    case StepKind::Password:
      commStep_ = CommStep::Password;
      SendReadRequest(frame::kPasswordBlock);
      break;
    case StepKind::TestBlockRead:
      commStep_ = CommStep::Transfer;
      SendReadRequest(frame::kTestBlock);
      break;
    case StepKind::FactoryBlockRead:
      commStep_ = CommStep::FactoryTestWrite;
      SendReadRequest(frame::kTestBlock);
      break;
    case StepKind::FactoryBlockWrite:
      commStep_ = CommStep::Transfer;
      SendTestBlockWrite();
      break;
    case StepKind::Blocks:
      commStep_ = CommStep::Transfer;
      if (Reading())
        ReadNextBlock();
      else
        WriteNextBlock();
      break;
    case StepKind::End:
      SendEndCommand(CommStep::Finish);
      break;
    case StepKind::ReadBack:
      StartVerify();
      break;
  }
}

// ---------------------------------------------------------------- port and state

void LinkEngine::SetRange() {
  const auto range = RangeOf(commMode_);
  if (!range) return;
  startAddress_ = range->first;
  endAddress_ = range->last;
  // Every transfer step advances before it sends.
  currentAddress_ = startAddress_ - kBlock;
}

bool LinkEngine::OpenCommPort() {
  if (commMode_ != CommMode::Read && commMode_ != CommMode::Write && commMode_ != CommMode::EmbeddedInfo)
    return false;
  SetRange();
  context_.waitTimer.Stop();
  commStep_ = CommStep::Idle;
  context_.port.Close();
  ResetRetryCounters();
  if (!OpenWithCurrentSettings()) {
    // What the user can do about it, when the system tells why.
    const auto problem = context_.port.OpenProblem();
    TellError(problem ? PortProblemText(*problem, context_.language.Index()) : Text(TextKey::PortCannotOpen),
              PromptIcon::Critical);
    return false;
  }
  lastPercent_ = 0;
  return true;
}

bool LinkEngine::OpenWithCurrentSettings() {
  context_.port.Close();
  if (settings_.port.empty() || !context_.port.Open(settings_)) return false;
  context_.port.SetReceiveThreshold(1);
  return true;
}

void LinkEngine::ResetRetryCounters() {
  for (auto* budget : {&wakeUpSends_, &identitySends_, &commandSends_}) budget->Reset();
  wire_.ResetResendRequests();
}

// A restart goes back to the wake-up and to the first block of the range, so
// that a block that failed is fetched or sent again rather than skipped.
void LinkEngine::RestartExchange() {
  ResetRetryCounters();
  // A verification that starts again compares every block afresh.
  differingBlocks_.clear();
  blocksVerified_ = 0;
  currentAddress_ = startAddress_ - kBlock;
  SendEndCommand(CommStep::Restart);
}

// ---------------------------------------------------------------- senders

void LinkEngine::SendWakeUp(bool factory) {
  if (!context_.port.IsOpen()) OpenWithCurrentSettings();
  lastPercent_ = 0;
  commStep_ = CommStep::WakeUp;
  wire_.Send(WakeUpCommand(factory));
}

void LinkEngine::SendProgramCommand() { SendWakeUp(false); }

void LinkEngine::SendIdentityRequest() { wire_.Send(IdentityCommand()); }

void LinkEngine::SendReadRequest(std::uint16_t address) { wire_.Send(ReadRequestCommand(address)); }

void LinkEngine::SendDataFrame(const frame::DataFrame& f) { wire_.Send(DataFrameCommand(f)); }

// The next block of the range, or past its end the next step (END). Each
// block counts its own sends.
void LinkEngine::ReadNextBlock() {
  currentAddress_ += kBlock;
  if (currentAddress_ > endAddress_) {
    BeginStep(step_ + 1);
    return;
  }
  if (commMode_ != CommMode::EmbeddedInfo) UpdateCommProgress();
  commandSends_.Reset();
  SendReadRequest(static_cast<std::uint16_t>(currentAddress_));
}

void LinkEngine::WriteNextBlock() {
  currentAddress_ += kBlock;
  UpdateCommProgress();
  if (currentAddress_ > endAddress_) {
    BeginStep(step_ + 1);
    return;
  }
  commandSends_.Reset();
  const auto address = static_cast<std::size_t>(currentAddress_);
  const auto data = context_.app.image.Span(address, frame::kBlockSize);
  SendDataFrame(frame::BuildDataFrame(static_cast<std::uint16_t>(address),
                                      std::span<const std::uint8_t, frame::kBlockSize>(data)));
}

void LinkEngine::SendTestBlockWrite() {
  SendDataFrame(frame::BuildDataFrame(frame::kTestBlock, context_.testData));
}

void LinkEngine::SendEndCommand(CommStep step) {
  commStep_ = step;
  wire_.Send(EndCommand());
}

// ---------------------------------------------------------------- progress and end

void LinkEngine::UpdateCommProgress() {
  const double span = endAddress_ - startAddress_ + kBlock;
  const auto percent = static_cast<std::int16_t>(
      std::clamp(RoundHalfEven((currentAddress_ - startAddress_) * 100.0 / span), 0.0, 100.0));
  if (percent - lastPercent_ >= 1) {
    lastPercent_ = percent;
    context_.host.SetProgressValue(percent);
  }
}

namespace {

// The icon of the message that names why an exchange failed; nothing when
// the failure text of the exchange says enough (the user has seen the
// password dialog or the Retry question already).
std::optional<PromptIcon> ReasonIcon(LinkOutcome outcome) {
  switch (outcome) {
    case LinkOutcome::PortLost: return PromptIcon::Critical;
    case LinkOutcome::WrongModel:
    case LinkOutcome::WrongVersion:
    case LinkOutcome::Killed:
    case LinkOutcome::Stunned: return PromptIcon::None;
    case LinkOutcome::BandMismatch: return PromptIcon::Warning;
    case LinkOutcome::VerifyFailed: return PromptIcon::Critical;
    default: return std::nullopt;
  }
}

}  // namespace

void LinkEngine::FinishComm(LinkOutcome outcome) {
  context_.host.CloseProgress();
  context_.waitTimer.Stop();
  context_.port.Close();
  // The search stands in for the exchange it interrupted.
  if (commMode_ == CommMode::Search) {
    commMode_ = searchingFor_;
    EndSearchProgress();
  }
  const auto mode = commMode_;
  // Over before any message is shown: events that arrive while a message is
  // open (a late reply, the port's loss) find no exchange.
  commStep_ = CommStep::Idle;
  commMode_ = CommMode::Idle;
  wire_.Forget();
  lastOutcome_ = outcome;
  ++exchangeSerial_;
  verifying_ = false;
  if (trace_ != nullptr) {
    trace_->Note(LinkOutcomeText(outcome, mode, context_.language));
    if (outcome == LinkOutcome::VerifyFailed) trace_->Note(ReasonText(outcome, mode));
  }

  const auto& language = context_.language;
  if (IsCancelled(outcome)) {
    // A cancelled read leaves everything as it was; a cancelled write may have
    // left the radio half written; a cancelled read-back leaves it written but
    // unchecked.
    if (mode == CommMode::Write) TellError(LinkOutcomeReason(outcome, mode, language), PromptIcon::Warning);
  } else if (outcome != LinkOutcome::Success) {
    if (const auto icon = ReasonIcon(outcome)) TellError(ReasonText(outcome, mode), *icon);
    TellError(LinkOutcomeSummary(outcome, mode, language), PromptIcon::Critical);
  } else if (mode == CommMode::Read) {
    context_.host.ReadCompleted();
    context_.prompt.Tell(LinkOutcomeSummary(outcome, mode, language), PromptIcon::Information);
  } else if (mode == CommMode::Write) {
    context_.prompt.Tell(LinkOutcomeSummary(outcome, mode, language), PromptIcon::Information);
  } else if (mode == CommMode::EmbeddedInfo) {
    DecodeIdentityBlock(context_.app.image, context_.app.identity);
    context_.host.EmbeddedInfoCompleted();
  }
  context_.host.ExchangeFinished(mode, outcome);
}

std::string LinkEngine::ReasonText(LinkOutcome outcome, CommMode mode) const {
  std::string text = LinkOutcomeReason(outcome, mode, context_.language);
  if (outcome == LinkOutcome::VerifyFailed)
    text += "\n" + DifferingBlocksText(differingBlocks_, blocksVerified_, context_.language.Index());
  return text;
}

void LinkEngine::TransferFinished() {
  if (step_ + 1 < plan_.size()) {
    BeginStep(step_ + 1);
    return;
  }
  FinishComm(verifying_ && !differingBlocks_.empty() ? LinkOutcome::VerifyFailed : LinkOutcome::Success);
}

// The radio has closed the write's session: a new one reads the written
// range back, block by block, and compares.
void LinkEngine::StartVerify() {
  Note("verify after write");
  verifying_ = true;
  differingBlocks_.clear();
  blocksVerified_ = 0;
  ResetRetryCounters();
  currentAddress_ = startAddress_ - kBlock;
  progressCaption_ = Message(Msg::VerifyTitle);
  context_.host.SetProgressCaption(progressCaption_);
  lastPercent_ = 0;
  context_.host.SetProgressValue(0);
  // A restart from here reads back again; the write itself is done.
  passStart_ = step_ + 1;
  BeginStep(passStart_);
}

void LinkEngine::Cancel() {
  if (!Busy()) return;
  Note("cancelled by the user");
  // During the read-back the write itself has ended: the radio holds all of it.
  FinishComm(verifying_ ? LinkOutcome::VerifyCancelled : LinkOutcome::Cancelled);
}

void LinkEngine::OnPortLost() {
  if (!Busy()) return;
  FinishComm(LinkOutcome::PortLost);
}

// ---------------------------------------------------------------- receive handler

void LinkEngine::OnDataReceived(std::span<const std::uint8_t> bytes) {
  if (commMode_ == CommMode::Idle) return;
  // Only a reply to the command in flight counts: its echo skipped, its
  // length exact, its kind the one the command waits for.
  const auto reply = wire_.Match(bytes);
  if (!reply) return;
  if (commMode_ == CommMode::Search)
    HandleSearchReply(*reply);
  else
    HandleReply(*reply);
}

void LinkEngine::HandleReply(const Reply& reply) {
  switch (reply.kind) {
    case Reply::Kind::Ack:  // of a data frame or of END
    case Reply::Kind::WakeUpAck:
      DoNextCommStep();
      return;
    case Reply::Kind::ResendRequest:
      // The same data frame again, without using a retry.
      if (wire_.TakeResendRequest()) {
        context_.waitTimer.Stop();
        wire_.Resend();
      }
      return;
    case Reply::Kind::Identity:
      DecodeIdentity(reply.identity);
      if (const auto failure = IdentityCheckFailure()) {
        FinishComm(*failure);
        return;
      }
      DoNextCommStep();
      return;
    case Reply::Kind::Block:
      break;
  }
  const auto& data = reply.block;
  // The password block.
  if (data.address == frame::kPasswordBlock && commStep_ == CommStep::Password) {
    if (PasswordMatches(data.data, context_.enteredPassword))
      DoNextCommStep();
    else
      HandlePasswordMismatch(data.data);
    return;
  }
  // The factory test block.
  if (data.address == frame::kTestBlock) {
    if (commMode_ == CommMode::Read)
      std::ranges::copy(data.data, context_.testData.begin());
    else if (!TakeRadiosFactoryBlock(data.data))
      return;
    DoNextCommStep();
    return;
  }
  // A data block at the current address.
  if (commStep_ == CommStep::Transfer && data.address == currentAddress_) {
    const auto block = context_.app.image.Span(data.address, frame::kBlockSize);
    if (verifying_) {
      // The image still holds what the write sent.
      ++blocksVerified_;
      if (!std::ranges::equal(data.data, block)) differingBlocks_.push_back(data.address);
    } else {
      std::ranges::copy(data.data, block.begin());
    }
    DoNextCommStep();
  }
  // Anything else is ignored; the response timer resends.
}

void LinkEngine::DecodeIdentity(const frame::RadioIdentity& identity) {
  auto& app = context_.app;
  app.band.ModelCodeText = identity.model;
  const auto code = frame::ValidRadioBandCode(identity.bandCode);
  app.band.RadioBandCode = code;
  app.band.RadioBandText = BandText(code);
  radioVersion_ = identity.version;
  // A feature once on stays on for the rest of the run.
  auto turnOn = [](FeatureFlag& flag, bool bit) {
    if (!flag.On() && bit) flag = true;
  };
  turnOn(app.features.FiveToneEnabled, identity.features & 0x80U);
  turnOn(app.features.TwoToneEnabled, identity.features & 0x40U);
  turnOn(app.features.DtmfEnabled, identity.features & 0x20U);
  turnOn(app.features.FeatureFlag4, identity.features & 0x10U);
  app.radioKilled = (identity.state & 0x01U) != 0;
  app.radioStunned = (identity.state & 0x02U) != 0;
  context_.host.FeaturesChanged();
}

std::optional<LinkOutcome> LinkEngine::IdentityCheckFailure() {
  context_.waitTimer.Stop();
  const auto& app = context_.app;
  if (app.band.ModelCodeText != kExpectedModel) return LinkOutcome::WrongModel;
  if (radioVersion_ != kExpectedVersion) return LinkOutcome::WrongVersion;
  if (commMode_ != CommMode::Write) return std::nullopt;
  const int radio = app.band.RadioBandCode;
  const int data = app.band.DataBandCode;
  if (radio != data && !(IsBandThreeOrSeven(radio) && IsBandThreeOrSeven(data))) return LinkOutcome::BandMismatch;
  if (app.radioKilled) return LinkOutcome::Killed;
  if (app.radioStunned) return LinkOutcome::Stunned;
  return std::nullopt;
}

void LinkEngine::HandlePasswordMismatch(const frame::Block& block) {
  context_.waitTimer.Stop();
  wire_.Forget();  // bytes that arrive while the dialog is open are not a reply
  const auto serial = exchangeSerial_;
  Note("the radio's password does not match the one given");
  const auto typed = context_.prompt.AskPassword(Text(TextKey::PasswordTitle));
  if (!StillRunning(serial)) return;
  if (typed) context_.enteredPassword = NormalizeEnteredPassword(*typed);
  if (!PasswordMatches(block, context_.enteredPassword)) {
    FinishComm(StoredPassword(block).empty() ? LinkOutcome::PasswordNotSet : LinkOutcome::PasswordRefused);
    return;
  }
  RestartExchange();
}

namespace {

// Bytes 2-13 of a factory block: the adjustment values.
constexpr std::size_t kFirstAdjustment = 2;
constexpr std::size_t kAdjustmentEnd = 14;

std::string AdjustmentHex(std::span<const std::uint8_t> block) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = kFirstAdjustment; i < kAdjustmentEnd; ++i) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(kHex[block[i] >> 4U]);
    text.push_back(kHex[block[i] & 0x0FU]);
  }
  return text;
}

std::string Substitute(std::string text, std::string_view marker, std::string_view value) {
  if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

}  // namespace

bool LinkEngine::TakeRadiosFactoryBlock(const frame::Block& block) {
  auto& test = context_.testData;
  // Bytes 0, 1, 14 and 15 are the radio's own and always kept.
  for (const std::size_t i : {0, 1, 14, 15}) test[i] = block[i];
  const auto radios = std::span(block).subspan(kFirstAdjustment, kAdjustmentEnd - kFirstAdjustment);
  const auto live = std::span(test).subspan(kFirstAdjustment, kAdjustmentEnd - kFirstAdjustment);
  if (std::ranges::equal(radios, live)) return true;

  // The radio's calibration is never lost silently: overwrite only when the
  // user (or the caller's policy) says so.
  const auto radioText = AdjustmentHex(block);
  const auto liveText = AdjustmentHex(test);
  bool overwrite = calibrationPolicy_ == CalibrationPolicy::Overwrite;
  if (calibrationPolicy_ == CalibrationPolicy::Ask) {
    context_.waitTimer.Stop();
    wire_.Forget();  // bytes that arrive while the question is open are not a reply
    const auto serial = exchangeSerial_;
    const auto text = Substitute(Substitute(Message(Msg::CalibrationDiffers), "%1", radioText), "%2", liveText);
    const auto answer = context_.prompt.Show({text, PromptButtons::YesNo, PromptIcon::Warning, {}});
    if (!StillRunning(serial)) return false;
    overwrite = answer == PromptAnswer::Yes;
  }
  if (!overwrite) std::ranges::copy(radios, live.begin());
  const auto report = overwrite ? Message(Msg::CalibrationOverwritten) + liveText
                                : Message(Msg::CalibrationKept) + radioText;
  Note(report);
  context_.host.Report(report);
  return true;
}

// ---------------------------------------------------------------- next step

void LinkEngine::DoNextCommStep() {
  context_.waitTimer.Stop();
  if (commStep_ == CommStep::Idle) return;
  if (commStep_ == CommStep::Restart) {
    // The pass starts again from its first step: a factory write from the
    // factory wake-up, so the factory block is written before the write can
    // succeed; a read-back from its own session.
    BeginStep(passStart_);
    return;
  }
  switch (plan_[step_].kind) {
    case StepKind::Password:
      if (commMode_ == CommMode::Write && !verifying_ && !writeAccepted_) {
        // The radio has answered and passed every check: only now is there
        // something to back up before it is written.
        writeAccepted_ = true;
        wire_.Forget();  // the host may show a message
        const auto serial = exchangeSerial_;
        context_.host.WriteAccepted();
        if (!StillRunning(serial)) return;
      }
      break;
    case StepKind::Blocks:
      if (Reading())
        ReadNextBlock();
      else
        WriteNextBlock();
      return;
    case StepKind::End:
      TransferFinished();
      return;
    default:
      break;
  }
  BeginStep(step_ + 1);
}

// ---------------------------------------------------------------- response timer

const LinkEngine::Silence& LinkEngine::SilenceNow() const {
  // The END that restarts an exchange goes out once; unanswered, the user is
  // asked again.
  static constexpr Silence kRestart{.giveUp = GiveUp::AskRetry, .resend = false};
  // The setting search gives each setting three wake-ups and three identity
  // requests, then tries the next one.
  static constexpr Silence kSearch{.giveUp = GiveUp::NextSetting};
  if (commMode_ == CommMode::Search) return kSearch;
  if (commStep_ == CommStep::Restart) return kRestart;
  return plan_[step_].silence;
}

SendBudget& LinkEngine::SendsNow() {
  if (commStep_ == CommStep::WakeUp) return wakeUpSends_;
  if (commStep_ == CommStep::Identity) return identitySends_;
  return commandSends_;
}

void LinkEngine::OnWaitTimerExpired() {
  context_.waitTimer.Stop();
  // Nothing is in flight before the first command of an exchange.
  if (commMode_ == CommMode::Idle || commStep_ == CommStep::Idle) return;
  if (trace_ != nullptr) Note("response timer expired (step " + std::to_string(static_cast<int>(commStep_)) + ")");
  const Silence silence = SilenceNow();
  if (silence.resend && SendsNow().SpendOnSilence()) {
    if (!silence.resendNote.empty()) Note(silence.resendNote);
    ResendCommand();
    return;
  }
  ApplyGiveUp(silence.giveUp);
}

// A wake-up goes out again as the wake-up of its session (opening the port
// when it is closed): the factory wake-up while the factory part lasts, so
// that block 0x0000 is only ever read and written in a factory session; any
// other command as it was.
void LinkEngine::ResendCommand() {
  if (commStep_ == CommStep::WakeUp)
    SendWakeUp(commMode_ != CommMode::Search && plan_[sessionStart_].kind == StepKind::FactoryWakeUp);
  else
    wire_.Resend();
}

void LinkEngine::ApplyGiveUp(GiveUp giveUp) {
  switch (giveUp) {
    case GiveUp::NoAnswer:
      FinishComm(LinkOutcome::NoAnswer);
      break;
    case GiveUp::AskRetry:
      AskRetryOrFail(false);
      break;
    case GiveUp::ReopenAskRetry:
      context_.port.Close();
      AskRetryOrFail(true);
      break;
    case GiveUp::SearchSettings:
      StartCommSearch();
      break;
    case GiveUp::NextSetting:
      TryNextCommSetting(true);
      break;
    case GiveUp::GoOn:
      TransferFinished();
      break;
  }
}

void LinkEngine::AskRetryOrFail(bool reopenPort) {
  wire_.Forget();  // bytes that arrive while the question is open are not a reply
  const auto serial = exchangeSerial_;
  const auto answer = context_.prompt.Show(
      {Text(TextKey::NoAnswerRetry), PromptButtons::RetryCancel, PromptIcon::Question, {}});
  if (!StillRunning(serial)) return;  // cancelled or lost while the question was open
  if (answer != PromptAnswer::Retry) {
    FinishComm(LinkOutcome::NoAnswer);
    return;
  }
  Note("retry");
  if (reopenPort && !OpenCommPort()) {
    FinishComm(LinkOutcome::PortOpenFailed);
    return;
  }
  RestartExchange();
}

// ---------------------------------------------------------------- setting search

void LinkEngine::StartCommSearch() {
  if (searchDone_) {
    // The search has run in this exchange and the radio fell silent again:
    // searching once more could go round for ever.
    FinishComm(LinkOutcome::NoAnswer);
    return;
  }
  searchDone_ = true;
  Note("setting search");
  searchingFor_ = commMode_;
  commMode_ = CommMode::Search;
  haveResponder_ = false;
  savedCaption_ = progressCaption_;
  context_.host.SetProgressCaption(Message(Msg::CommSearch));
  context_.port.Close();
  searchPorts_ = context_.host.CandidatePorts();
  if (searchPorts_.empty()) {
    FinishComm(LinkOutcome::NoAnswer);
    return;
  }
  searchPortIndex_ = 0;
  settings_.port = searchPorts_.front();
  settings_.handshaking = 0;
  settings_.stopBits = 1;
  TryNextCommSetting(false);
}

void LinkEngine::TryNextCommSetting(bool advance) {
  if (advance) {
    if (++settings_.handshaking > 3) {
      settings_.handshaking = 0;
      if (++settings_.stopBits > 2) {
        settings_.stopBits = 1;
        ++searchPortIndex_;
      }
    }
  }
  for (;;) {
    if (searchPortIndex_ >= searchPorts_.size()) {
      EndCommSearch();
      return;
    }
    settings_.port = searchPorts_[searchPortIndex_];
    if (OpenWithCurrentSettings()) break;
    // A port that cannot be opened is skipped with all its settings.
    ++searchPortIndex_;
    settings_.handshaking = 0;
    settings_.stopBits = 1;
  }
  wakeUpSends_.Reset();
  identitySends_.Reset();
  if (trace_ != nullptr)
    trace_->Note("search tries " + settings_.port + " " + LineSettingsText(settings_) + " handshaking " +
                 std::to_string(settings_.handshaking));
  ShowSearchProgress();
  SendProgramCommand();
}

// The search's window says what it does and which setting it tries; the bar
// shows how many of the settings have been tried.
void LinkEngine::ShowSearchProgress() {
  constexpr std::size_t kSettingsPerPort = 8;  // 4 handshaking x 2 stop bits
  const std::size_t tried = searchPortIndex_ * kSettingsPerPort +
                            static_cast<std::size_t>(settings_.stopBits - 1) * 4 +
                            static_cast<std::size_t>(settings_.handshaking);
  const std::size_t total = std::max<std::size_t>(1, searchPorts_.size() * kSettingsPerPort);
  context_.host.SetProgressText(Message(Msg::CommSearch) + "\n" + Message(Msg::SearchTrying) +
                                PortSettingsText(settings_));
  context_.host.SetProgressValue(static_cast<int>(tried * 100 / total));
}

void LinkEngine::EndSearchProgress() {
  context_.host.SetProgressCaption(savedCaption_);
  context_.host.SetProgressText({});
  context_.host.SetProgressValue(0);
}

void LinkEngine::HandleSearchReply(const Reply& reply) {
  if (commStep_ == CommStep::WakeUp && reply.kind == Reply::Kind::WakeUpAck) {
    context_.waitTimer.Stop();
    commStep_ = CommStep::Identity;
    SendIdentityRequest();
    return;
  }
  if (commStep_ != CommStep::Identity || reply.kind != Reply::Kind::Identity) return;
  context_.waitTimer.Stop();
  DecodeIdentity(reply.identity);
  if (context_.app.band.ModelCodeText == kExpectedModel) {
    commMode_ = searchingFor_;
    context_.host.SaveCommSetting(settings_);
    EndSearchProgress();
    // The session goes on with its identity request; no new wake-up.
    BeginStep(sessionStart_ + 1);
    return;
  }
  if (!haveResponder_) {
    haveResponder_ = true;
    responder_ = settings_;
  }
  TryNextCommSetting(true);
}

void LinkEngine::EndCommSearch() {
  if (!haveResponder_) {
    FinishComm(LinkOutcome::NoAnswer);
    return;
  }
  commMode_ = searchingFor_;
  EndSearchProgress();
  settings_ = responder_;
  context_.host.SaveCommSetting(settings_);
  OpenWithCurrentSettings();
  // The session starts again with its wake-up, its sends as the search left them.
  step_ = sessionStart_;
  SendProgramCommand();
}

}  // namespace tolvaro
