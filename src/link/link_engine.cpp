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

// Total reply lengths after the echo.
constexpr std::size_t kWakeUpReply = frame::kWakeUpAck.size();
constexpr std::size_t kIdentityReply = frame::kIdentityReplyLength;
constexpr std::size_t kReadReply = frame::kDataFrameLength;
constexpr std::size_t kAckReply = 1;

bool IsBandThreeOrSeven(int code) { return code == 3 || code == 7; }

}  // namespace

LinkEngine::LinkEngine(LinkContext context, PortSettings settings)
    : context_(context), settings_(std::move(settings)) {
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
  SendProgramCommand();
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
  if (context_.app.testModeEnabled)
    SendFactoryCommand();
  else
    SendProgramCommand();
  return true;
}

bool LinkEngine::StartEmbeddedInfoRead() {
  if (!BeginExchange(CommMode::EmbeddedInfo, std::nullopt)) return false;
  progressCaption_.clear();
  SendProgramCommand();
  return true;
}

// ---------------------------------------------------------------- port and state

void LinkEngine::SetRange() {
  switch (commMode_) {
    case CommMode::Read:
      startAddress_ = 0x0010;
      endAddress_ = kLastBlock;
      break;
    case CommMode::Write:
      startAddress_ = 0x0100;
      endAddress_ = kLastBlock;
      break;
    case CommMode::EmbeddedInfo:
      startAddress_ = 0x0010;
      endAddress_ = 0x00FF;
      break;
    default:
      return;
  }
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
  wakeUpSends_ = identitySends_ = passwordSends_ = testBlockSends_ = kSendsPerCommand;
  resendsOfFrame_ = 0;
  std::size_t blocks = 0;
  switch (commMode_) {
    case CommMode::Read: blocks = (kLastBlock - 0x0010) / kBlock + 1; break;   // 1023
    case CommMode::Write: blocks = (kLastBlock - 0x0100) / kBlock + 1; break;  // 1008
    case CommMode::EmbeddedInfo: blocks = (0x00F0 - 0x0010) / kBlock + 1; break;  // 15
    default: return;
  }
  blockSends_.assign(blocks, kSendsPerCommand);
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

void LinkEngine::Send(std::span<const std::uint8_t> bytes, std::size_t replyLength, Sent kind) {
  echoLength_ = bytes.size();
  replyLength_ = replyLength;
  lastSent_ = kind;
  context_.waitTimer.Start(kWaitTimerMs);
  context_.port.ClearBuffers();
  context_.port.SetReceiveThreshold(echoLength_ + replyLength_);
  context_.port.Write(bytes);
}

void LinkEngine::SendWakeUp(bool factory) {
  if (!context_.port.IsOpen()) OpenWithCurrentSettings();
  lastPercent_ = 0;
  commStep_ = CommStep::WakeUp;
  factoryExchange_ = factory;
  Send(factory ? frame::kFactoryWakeUp : frame::kWakeUp, kWakeUpReply, Sent::WakeUp);
}

void LinkEngine::SendProgramCommand() { SendWakeUp(false); }
void LinkEngine::SendFactoryCommand() { SendWakeUp(true); }

void LinkEngine::SendIdentityRequest() {
  const std::array<std::uint8_t, 1> request{frame::kIdentityRequest};
  Send(request, kIdentityReply, Sent::Identity);
}

void LinkEngine::SendReadRequest(std::uint16_t address) {
  requestedAddress_ = address;
  Send(frame::BuildReadRequest(address), kReadReply, Sent::ReadRequest);
}

void LinkEngine::SendDataFrame(const frame::DataFrame& f) {
  if (f != lastFrame_) resendsOfFrame_ = 0;
  lastFrame_ = f;
  Send(lastFrame_, kAckReply, Sent::DataFrame);
}

void LinkEngine::ReadNextBlock(bool advance) {
  if (advance) currentAddress_ += kBlock;
  const bool past = advance ? currentAddress_ > endAddress_ : currentAddress_ > kLastBlock;
  if (past) {
    SendEndCommand(CommStep::Finish);
    return;
  }
  if (advance && commMode_ != CommMode::EmbeddedInfo) UpdateCommProgress();
  SendReadRequest(static_cast<std::uint16_t>(currentAddress_));
}

void LinkEngine::WriteNextBlock(bool advance) {
  if (advance) currentAddress_ += kBlock;
  UpdateCommProgress();
  if (currentAddress_ > kLastBlock) {
    SendEndCommand(CommStep::Finish);
    return;
  }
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
  Send(frame::kEnd, kAckReply, Sent::End);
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
  lastSent_ = Sent::Nothing;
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
  if (commMode_ == CommMode::Write && verifyAfterWrite_ && !verifying_) {
    StartVerify();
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
  SendProgramCommand();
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

bool LinkEngine::TestBlockInFlight() const {
  if (lastSent_ == Sent::ReadRequest) return requestedAddress_ == frame::kTestBlock;
  if (lastSent_ == Sent::DataFrame) return lastFrame_[1] == 0 && lastFrame_[2] == 0;  // address 0x0000
  return false;
}

// ---------------------------------------------------------------- receive handler

void LinkEngine::OnDataReceived(std::span<const std::uint8_t> bytes) {
  if (commMode_ == CommMode::Idle || lastSent_ == Sent::Nothing) return;
  // Every reply follows the echo of the command; the echoed part is skipped,
  // not compared, and the total length must be exact.
  if (bytes.size() != echoLength_ + replyLength_) return;
  const auto reply = bytes.subspan(echoLength_);
  if (commMode_ == CommMode::Search) {
    HandleSearchReply(reply);
    return;
  }

  // 1. Acknowledge (of a data frame or of END).
  if (reply.size() == 1 && reply[0] == frame::kAck) {
    if (lastSent_ == Sent::DataFrame || lastSent_ == Sent::End) DoNextCommStep();
    return;
  }
  // 2. Resend request: the same data frame again, without using a retry.
  if (reply.size() == 1 && reply[0] == frame::kResendRequest) {
    if (lastSent_ == Sent::DataFrame && resendsOfFrame_ < kResendRequestsPerFrame) {
      ++resendsOfFrame_;
      context_.waitTimer.Stop();
      Send(lastFrame_, kAckReply, Sent::DataFrame);
    }
    return;
  }
  // 3. Wake-up acknowledgement.
  if (std::ranges::equal(reply, frame::kWakeUpAck)) {
    if (lastSent_ == Sent::WakeUp) DoNextCommStep();
    return;
  }
  // 4. Identity reply.
  if (lastSent_ == Sent::Identity) {
    if (const auto identity = frame::ParseIdentityReply(reply)) {
      DecodeIdentity(*identity);
      if (const auto failure = IdentityCheckFailure()) {
        FinishComm(*failure);
        return;
      }
      DoNextCommStep();
    }
    return;
  }
  if (lastSent_ != Sent::ReadRequest) return;
  const auto data = frame::ParseDataFrame(reply);
  if (!data || data->address != requestedAddress_) return;
  // 5. Password block.
  if (data->address == frame::kPasswordBlock && commStep_ == CommStep::Password) {
    if (PasswordMatches(data->data, context_.enteredPassword))
      DoNextCommStep();
    else
      HandlePasswordMismatch(data->data);
    return;
  }
  // 6. Factory test block.
  if (data->address == frame::kTestBlock) {
    auto& test = context_.testData;
    if (commMode_ == CommMode::Read) {
      std::ranges::copy(data->data, test.begin());
    } else {
      for (const std::size_t i : {0, 1, 14, 15}) test[i] = data->data[i];
    }
    DoNextCommStep();
    return;
  }
  // 7. Data block at the current address.
  if (commStep_ == CommStep::Transfer && data->address == currentAddress_) {
    const auto block = context_.app.image.Span(data->address, frame::kBlockSize);
    if (verifying_) {
      // The image still holds what the write sent.
      ++blocksVerified_;
      if (!std::ranges::equal(data->data, block)) differingBlocks_.push_back(data->address);
    } else {
      std::ranges::copy(data->data, block.begin());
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
  lastSent_ = Sent::Nothing;  // bytes that arrive while the dialog is open are not a reply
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

// ---------------------------------------------------------------- next step

void LinkEngine::DoNextCommStep() {
  context_.waitTimer.Stop();
  const bool factoryWrite = commMode_ == CommMode::Write && factoryExchange_;
  switch (commStep_) {
    case CommStep::WakeUp:
      commStep_ = CommStep::Identity;
      if (commMode_ != CommMode::EmbeddedInfo) context_.host.SetProgressValue(0);
      SendIdentityRequest();
      break;
    case CommStep::Identity:
      commStep_ = CommStep::Password;
      SendReadRequest(frame::kPasswordBlock);
      break;
    case CommStep::Password:
      commStep_ = CommStep::Transfer;
      if (commMode_ == CommMode::Read && context_.app.testModeEnabled) {
        testBlockSends_ = kSendsPerCommand;
        SendReadRequest(frame::kTestBlock);
      } else if (commMode_ == CommMode::Write && !verifying_) {
        if (context_.app.testModeEnabled && factoryExchange_) {
          commStep_ = CommStep::FactoryTestWrite;
          SendReadRequest(frame::kTestBlock);
        } else {
          WriteNextBlock(true);
        }
      } else {
        ReadNextBlock(true);
      }
      break;
    case CommStep::Transfer:
      if (Reading()) {
        ReadNextBlock(true);
      } else if (factoryWrite) {
        // The factory part is done; the ordinary write follows its own wake-up.
        ResetRetryCounters();
        SendProgramCommand();
      } else {
        WriteNextBlock(true);
      }
      break;
    case CommStep::FactoryTestWrite:
      commStep_ = CommStep::Transfer;
      testBlockSends_ = kSendsPerCommand;
      SendTestBlockWrite();
      break;
    case CommStep::Restart:
      // A factory write starts again from the factory wake-up, so the factory
      // block is written before the write can succeed.
      if (commMode_ == CommMode::Write && context_.app.testModeEnabled && !verifying_)
        SendFactoryCommand();
      else
        SendProgramCommand();
      break;
    case CommStep::Finish:
      TransferFinished();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- response timer

std::int16_t& LinkEngine::StepCounter() {
  return commStep_ == CommStep::WakeUp ? wakeUpSends_
         : commStep_ == CommStep::Identity ? identitySends_
                                             : passwordSends_;
}

void LinkEngine::OnWaitTimerExpired() {
  context_.waitTimer.Stop();
  if (commMode_ == CommMode::Idle) return;
  if (trace_ != nullptr) trace_->Note("response timer expired (step " + std::to_string(static_cast<int>(commStep_)) + ")");

  if (commMode_ == CommMode::Search) {
    if (commStep_ != CommStep::WakeUp && commStep_ != CommStep::Identity) return;
    const auto sendsLeft = StepCounter()--;
    if (sendsLeft < 2)
      TryNextCommSetting(true);
    else if (commStep_ == CommStep::WakeUp)
      SendProgramCommand();
    else
      SendIdentityRequest();
    return;
  }

  switch (commStep_) {
    case CommStep::WakeUp:
    case CommStep::Identity: {
      const auto sendsLeft = StepCounter()--;
      if (sendsLeft >= 2) {
        if (commStep_ == CommStep::WakeUp)
          SendProgramCommand();
        else
          SendIdentityRequest();
      } else if (commMode_ == CommMode::EmbeddedInfo) {
        FinishComm(LinkOutcome::NoAnswer);
      } else if (context_.app.testModeEnabled) {
        context_.port.Close();
        AskRetryOrFail(true);
      } else {
        StartCommSearch();
      }
      break;
    }
    case CommStep::Password: {
      const auto sendsLeft = passwordSends_--;
      if (sendsLeft >= 2)
        SendReadRequest(frame::kPasswordBlock);
      else if (commMode_ == CommMode::EmbeddedInfo)
        FinishComm(LinkOutcome::NoAnswer);
      else
        AskRetryOrFail(false);
      break;
    }
    case CommStep::Transfer: {
      if (TestBlockInFlight()) {
        // The factory block: three sends like every other block.
        if (--testBlockSends_ >= 1) {
          Note("resend of the factory block");
          if (lastSent_ == Sent::DataFrame)
            SendDataFrame(lastFrame_);
          else
            SendReadRequest(frame::kTestBlock);
        } else {
          AskRetryOrFail(false);
        }
        break;
      }
      const int index = (currentAddress_ - startAddress_) / kBlock;
      if (currentAddress_ < startAddress_ || index >= static_cast<int>(blockSends_.size())) {
        FinishComm(LinkOutcome::NoAnswer);
        break;
      }
      auto& sendsLeft = blockSends_[static_cast<std::size_t>(index)];
      --sendsLeft;
      if (sendsLeft >= 1) {
        if (!Reading())
          SendDataFrame(lastFrame_);
        else
          ReadNextBlock(false);
      } else if (commMode_ == CommMode::EmbeddedInfo) {
        FinishComm(LinkOutcome::NoAnswer);
      } else {
        AskRetryOrFail(false);
      }
      break;
    }
    case CommStep::FactoryTestWrite:
      // The factory block read of a factory write: three sends, then the question.
      if (--testBlockSends_ >= 1) {
        Note("resend of the factory block request");
        SendReadRequest(frame::kTestBlock);
        break;
      }
      context_.port.Close();
      AskRetryOrFail(true);
      break;
    case CommStep::Restart: {
      lastSent_ = Sent::Nothing;
      const auto serial = exchangeSerial_;
      const auto answer = context_.prompt.Show(
          {Text(TextKey::NoAnswerRetry), PromptButtons::RetryCancel, PromptIcon::Question, {}});
      if (!StillRunning(serial)) break;
      if (answer == PromptAnswer::Retry) {
        ResetRetryCounters();
        SendEndCommand(CommStep::Restart);
      } else {
        FinishComm(LinkOutcome::NoAnswer);
      }
      break;
    }
    case CommStep::Finish:
      // A missing acknowledgement of the final END does not fail the exchange.
      TransferFinished();
      break;
    default:
      break;
  }
}

void LinkEngine::AskRetryOrFail(bool reopenPort) {
  lastSent_ = Sent::Nothing;  // bytes that arrive while the question is open are not a reply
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
  wakeUpSends_ = identitySends_ = kSendsPerCommand;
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

void LinkEngine::HandleSearchReply(std::span<const std::uint8_t> reply) {
  if (commStep_ == CommStep::WakeUp && lastSent_ == Sent::WakeUp && std::ranges::equal(reply, frame::kWakeUpAck)) {
    context_.waitTimer.Stop();
    commStep_ = CommStep::Identity;
    SendIdentityRequest();
    return;
  }
  if (commStep_ != CommStep::Identity || lastSent_ != Sent::Identity) return;
  const auto identity = frame::ParseIdentityReply(reply);
  if (!identity) return;
  context_.waitTimer.Stop();
  DecodeIdentity(*identity);
  if (context_.app.band.ModelCodeText == kExpectedModel) {
    commMode_ = searchingFor_;
    context_.host.SaveCommSetting(settings_);
    EndSearchProgress();
    commStep_ = CommStep::WakeUp;
    DoNextCommStep();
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
  SendProgramCommand();
}

}  // namespace tolvaro
