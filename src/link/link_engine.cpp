#include "link/link_engine.h"

#include <algorithm>
#include <cmath>

#include "core/radio_image.h"
#include "core/text_helpers.h"
#include "text/language_keys.h"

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
  exchange_ = {};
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
  exchange_.progressCaption = Message(title);
  context_.host.ShowProgress(exchange_.progressCaption);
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
  BeginPlan(PlanOf(CommMode::EmbeddedInfo));
  return true;
}

// ---------------------------------------------------------------- port and state

void LinkEngine::SetRange() {
  const auto range = RangeOf(commMode_);
  if (!range) return;
  exchange_.startAddress = range->first;
  exchange_.endAddress = range->last;
  // Every transfer step advances before it sends.
  exchange_.currentAddress = exchange_.startAddress - kBlock;
}

bool LinkEngine::OpenCommPort() {
  if (commMode_ != CommMode::Read && commMode_ != CommMode::Write && commMode_ != CommMode::EmbeddedInfo)
    return false;
  SetRange();
  context_.waitTimer.Stop();
  context_.port.Close();
  ResetRetryCounters();
  if (!OpenWithCurrentSettings()) {
    // What the user can do about it, when the system tells why.
    const auto problem = context_.port.OpenProblem();
    TellError(problem ? PortProblemText(*problem, context_.language.Index()) : Text(TextKey::PortCannotOpen),
              PromptIcon::Critical);
    return false;
  }
  exchange_.lastPercent = 0;
  return true;
}

bool LinkEngine::OpenWithCurrentSettings() {
  context_.port.Close();
  if (settings_.port.empty() || !context_.port.Open(settings_)) return false;
  context_.port.SetReceiveThreshold(1);
  return true;
}

void LinkEngine::ResetRetryCounters() {
  for (auto* budget : {&exchange_.wakeUpSends, &exchange_.identitySends, &exchange_.commandSends}) budget->Reset();
  wire_.ResetResendRequests();
}

// A restart goes back to the wake-up and to the first block of the range, so
// that a block that failed is fetched or sent again rather than skipped.
void LinkEngine::RestartExchange() {
  ResetRetryCounters();
  // A verification that starts again compares every block afresh.
  exchange_.verify.differingBlocks.clear();
  exchange_.verify.blocksVerified = 0;
  exchange_.currentAddress = exchange_.startAddress - kBlock;
  RunDetour(StepKind::RestartEnd);
}

// ---------------------------------------------------------------- progress and end

void LinkEngine::UpdateCommProgress() {
  auto& exchange = exchange_;
  const double span = exchange.endAddress - exchange.startAddress + kBlock;
  const auto percent = static_cast<std::int16_t>(
      std::clamp(RoundHalfEven((exchange.currentAddress - exchange.startAddress) * 100.0 / span), 0.0, 100.0));
  if (percent - exchange.lastPercent >= 1) {
    exchange.lastPercent = percent;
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
    commMode_ = exchange_.search.searchingFor;
    EndSearchProgress();
  }
  const auto mode = commMode_;
  // Over before any message is shown: events that arrive while a message is
  // open (a late reply, the port's loss) find no exchange.
  commMode_ = CommMode::Idle;
  wire_.Forget();
  lastOutcome_ = outcome;
  ++exchangeSerial_;
  exchange_.verify.running = false;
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
    text += "\n" + DifferingBlocksText(exchange_.verify.differingBlocks, exchange_.verify.blocksVerified,
                                       context_.language.Index());
  return text;
}

void LinkEngine::Cancel() {
  if (!Busy()) return;
  Note("cancelled by the user");
  // During the read-back the write itself has ended: the radio holds all of it.
  FinishComm(exchange_.verify.running ? LinkOutcome::VerifyCancelled : LinkOutcome::Cancelled);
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
  if (reply->kind == Reply::Kind::ResendRequest) {
    // The same data frame again, without using a retry.
    if (wire_.TakeResendRequest()) {
      context_.waitTimer.Stop();
      wire_.Resend();
    }
    return;
  }
  if (const auto running = Running()) TakeReply(*running, *reply);
}

// ---------------------------------------------------------------- response timer

const LinkEngine::Silence& LinkEngine::SilenceOf(StepKind running) const {
  // The END that restarts an exchange goes out once; unanswered, the user is
  // asked again.
  static constexpr Silence kRestart{.giveUp = GiveUp::AskRetry, .resend = false};
  // The setting search gives each setting three wake-ups and three identity
  // requests, then tries the next one.
  static constexpr Silence kSearch{.giveUp = GiveUp::NextSetting};
  switch (running) {
    case StepKind::SearchWakeUp:
    case StepKind::SearchIdentity: return kSearch;
    case StepKind::RestartEnd: return kRestart;
    default: return exchange_.plan[exchange_.step].silence;
  }
}

SendBudget& LinkEngine::SendsOf(StepKind running) {
  switch (ShownStep(running)) {
    case CommStep::WakeUp: return exchange_.wakeUpSends;
    case CommStep::Identity: return exchange_.identitySends;
    default: return exchange_.commandSends;
  }
}

void LinkEngine::OnWaitTimerExpired() {
  context_.waitTimer.Stop();
  // Nothing is in flight before the first command of an exchange.
  const auto running = Running();
  if (!running) return;
  if (trace_ != nullptr)
    Note("response timer expired (step " + std::to_string(static_cast<int>(ShownStep(*running))) + ")");
  const Silence silence = SilenceOf(*running);
  if (silence.resend && SendsOf(*running).SpendOnSilence()) {
    if (!silence.resendNote.empty()) Note(silence.resendNote);
    ResendCommand(*running);
    return;
  }
  ApplyGiveUp(silence.giveUp);
}

// A wake-up goes out again as the wake-up of its session (opening the port
// when it is closed): the factory wake-up while the factory part lasts, so
// that block 0x0000 is only ever read and written in a factory session; any
// other command as it was.
void LinkEngine::ResendCommand(StepKind running) {
  switch (running) {
    case StepKind::FactoryWakeUp: SendWakeUp(true); return;
    case StepKind::WakeUp:
    case StepKind::SearchWakeUp: SendWakeUp(false); return;
    default: wire_.Resend(); return;
  }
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

}  // namespace tolvaro
