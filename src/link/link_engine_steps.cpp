// The steps of the exchange engine: the plan of each exchange, what each
// step sends, and what it does with the reply to its command.
#include "link/link_engine.h"

#include <algorithm>

#include "core/band.h"
#include "link/password.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

constexpr int kBlock = static_cast<int>(frame::kBlockSize);

bool IsBandThreeOrSeven(int code) { return code == 3 || code == 7; }

}  // namespace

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
  exchange_.plan = std::move(plan);
  exchange_.passStart = 0;
  BeginStep(0);
}

void LinkEngine::BeginStep(std::size_t index) {
  auto& exchange = exchange_;
  exchange.step = index;
  exchange.detour.reset();
  exchange.commandSends.Reset();
  const auto kind = exchange.plan[index].kind;
  switch (kind) {
    case StepKind::FactoryWakeUp:
    case StepKind::WakeUp:
      // A session counts every send afresh.
      exchange.sessionStart = index;
      ResetRetryCounters();
      break;
    case StepKind::Identity:
      if (commMode_ != CommMode::EmbeddedInfo) context_.host.SetProgressValue(0);
      break;
    case StepKind::ReadBack:
      StartVerify();
      return;
    default:
      break;
  }
  SendStep(kind);
}

void LinkEngine::RunDetour(StepKind kind) {
  exchange_.detour = kind;
  SendStep(kind);
}

// ---------------------------------------------------------------- the steps

// What each step sends.
void LinkEngine::SendStep(StepKind kind) {
  switch (kind) {
    case StepKind::FactoryWakeUp: SendWakeUp(true); return;
    case StepKind::WakeUp:
    case StepKind::SearchWakeUp: SendWakeUp(false); return;
    case StepKind::Identity:
    case StepKind::SearchIdentity: wire_.Send(IdentityCommand()); return;
    case StepKind::Password: SendReadRequest(frame::kPasswordBlock); return;
    case StepKind::TestBlockRead:
    case StepKind::FactoryBlockRead: SendReadRequest(frame::kTestBlock); return;
    case StepKind::FactoryBlockWrite: SendTestBlockWrite(); return;
    case StepKind::Blocks: NextBlock(); return;
    case StepKind::End:
    case StepKind::RestartEnd: wire_.Send(EndCommand()); return;
    case StepKind::ReadBack: return;  // the read-back's own session sends
  }
}

// What each step does with the reply to its command. The wire hands over only
// a reply of the kind the command waits for (for a block, the block asked for).
void LinkEngine::TakeReply(StepKind kind, const Reply& reply) {
  switch (kind) {
    case StepKind::FactoryWakeUp:
    case StepKind::WakeUp:
    case StepKind::FactoryBlockWrite:
    case StepKind::End:
    case StepKind::RestartEnd:
      DoNextCommStep();  // acknowledged
      return;
    case StepKind::Identity: TakeIdentity(reply.identity); return;
    case StepKind::Password: TakePasswordBlock(reply.block.data); return;
    case StepKind::TestBlockRead:
      std::ranges::copy(reply.block.data, context_.testData.begin());
      DoNextCommStep();
      return;
    case StepKind::FactoryBlockRead:
      if (TakeRadiosFactoryBlock(reply.block.data)) DoNextCommStep();
      return;
    case StepKind::Blocks:
      if (Reading())
        TakeTransferBlock(reply.block);
      else
        DoNextCommStep();  // the data frame was acknowledged
      return;
    case StepKind::ReadBack: return;  // sends nothing, so nothing answers it
    case StepKind::SearchWakeUp:
      context_.waitTimer.Stop();
      RunDetour(StepKind::SearchIdentity);
      return;
    case StepKind::SearchIdentity: TakeSearchIdentity(reply.identity); return;
  }
}

// How the serial trace numbers each step.
CommStep LinkEngine::ShownStep(StepKind kind) {
  switch (kind) {
    case StepKind::FactoryWakeUp:
    case StepKind::WakeUp:
    case StepKind::SearchWakeUp: return CommStep::WakeUp;
    case StepKind::Identity:
    case StepKind::SearchIdentity: return CommStep::Identity;
    case StepKind::Password: return CommStep::Password;
    case StepKind::TestBlockRead:
    case StepKind::FactoryBlockWrite:
    case StepKind::Blocks: return CommStep::Transfer;
    case StepKind::FactoryBlockRead: return CommStep::FactoryTestWrite;
    case StepKind::End:
    case StepKind::ReadBack: return CommStep::Finish;  // the read-back begins once the write's END is acknowledged
    case StepKind::RestartEnd: return CommStep::Restart;
  }
  return CommStep::Idle;
}

std::optional<LinkEngine::StepKind> LinkEngine::Running() const {
  if (!Busy()) return std::nullopt;
  if (exchange_.detour) return exchange_.detour;
  if (exchange_.plan.empty()) return std::nullopt;  // nothing sent yet
  return exchange_.plan[exchange_.step].kind;
}

CommStep LinkEngine::Step() const {
  const auto running = Running();
  return running ? ShownStep(*running) : CommStep::Idle;
}

// ---------------------------------------------------------------- senders

void LinkEngine::SendWakeUp(bool factory) {
  if (!context_.port.IsOpen()) OpenWithCurrentSettings();
  exchange_.lastPercent = 0;
  wire_.Send(WakeUpCommand(factory));
}

void LinkEngine::SendReadRequest(std::uint16_t address) { wire_.Send(ReadRequestCommand(address)); }

void LinkEngine::SendDataFrame(const frame::DataFrame& f) { wire_.Send(DataFrameCommand(f)); }

void LinkEngine::NextBlock() {
  if (Reading())
    ReadNextBlock();
  else
    WriteNextBlock();
}

// The next block of the range, or past its end the next step (END). Each
// block counts its own sends.
void LinkEngine::ReadNextBlock() {
  auto& exchange = exchange_;
  exchange.currentAddress += kBlock;
  if (exchange.currentAddress > exchange.endAddress) {
    BeginStep(exchange.step + 1);
    return;
  }
  if (commMode_ != CommMode::EmbeddedInfo) UpdateCommProgress();
  exchange.commandSends.Reset();
  SendReadRequest(static_cast<std::uint16_t>(exchange.currentAddress));
}

void LinkEngine::WriteNextBlock() {
  auto& exchange = exchange_;
  exchange.currentAddress += kBlock;
  UpdateCommProgress();
  if (exchange.currentAddress > exchange.endAddress) {
    BeginStep(exchange.step + 1);
    return;
  }
  exchange.commandSends.Reset();
  const auto address = static_cast<std::size_t>(exchange.currentAddress);
  const auto data = context_.app.image.Span(address, frame::kBlockSize);
  SendDataFrame(frame::BuildDataFrame(static_cast<std::uint16_t>(address),
                                      std::span<const std::uint8_t, frame::kBlockSize>(data)));
}

void LinkEngine::SendTestBlockWrite() {
  SendDataFrame(frame::BuildDataFrame(frame::kTestBlock, context_.testData));
}

// ---------------------------------------------------------------- replies

void LinkEngine::TakeIdentity(const frame::RadioIdentity& identity) {
  DecodeIdentity(identity);
  if (const auto failure = IdentityCheckFailure()) {
    FinishComm(*failure);
    return;
  }
  DoNextCommStep();
}

void LinkEngine::TakePasswordBlock(const frame::Block& block) {
  if (PasswordMatches(block, context_.enteredPassword))
    DoNextCommStep();
  else
    HandlePasswordMismatch(block);
}

// A block of the range: stored, or during the read-back compared with what
// the write sent (the image still holds it).
void LinkEngine::TakeTransferBlock(const frame::ParsedDataFrame& data) {
  if (data.address != exchange_.currentAddress) return;  // the response timer resends
  const auto block = context_.app.image.Span(data.address, frame::kBlockSize);
  auto& verify = exchange_.verify;
  if (verify.running) {
    ++verify.blocksVerified;
    if (!std::ranges::equal(data.data, block)) verify.differingBlocks.push_back(data.address);
  } else {
    std::ranges::copy(data.data, block.begin());
  }
  DoNextCommStep();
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

// ---------------------------------------------------------------- next step

void LinkEngine::DoNextCommStep() {
  context_.waitTimer.Stop();
  const auto running = Running();
  if (!running) return;
  auto& exchange = exchange_;
  switch (*running) {
    case StepKind::RestartEnd:
      // The pass starts again from its first step: a factory write from the
      // factory wake-up, so the factory block is written before the write can
      // succeed; a read-back from its own session.
      BeginStep(exchange.passStart);
      return;
    case StepKind::Password:
      if (commMode_ == CommMode::Write && !exchange.verify.running && !exchange.writeAccepted) {
        // The radio has answered and passed every check: only now is there
        // something to back up before it is written.
        exchange.writeAccepted = true;
        wire_.Forget();  // the host may show a message
        const auto serial = exchangeSerial_;
        context_.host.WriteAccepted();
        if (!StillRunning(serial)) return;
      }
      break;
    case StepKind::Blocks: NextBlock(); return;
    case StepKind::End:
      TransferFinished();
      return;
    default:
      break;
  }
  BeginStep(exchange.step + 1);
}

// ---------------------------------------------------------------- end of a pass

void LinkEngine::TransferFinished() {
  const auto& exchange = exchange_;
  if (exchange.step + 1 < exchange.plan.size()) {
    BeginStep(exchange.step + 1);
    return;
  }
  const auto& verify = exchange.verify;
  FinishComm(verify.running && !verify.differingBlocks.empty() ? LinkOutcome::VerifyFailed : LinkOutcome::Success);
}

// The radio has closed the write's session: a new one reads the written
// range back, block by block, and compares.
void LinkEngine::StartVerify() {
  Note("verify after write");
  auto& exchange = exchange_;
  exchange.verify = {.running = true, .differingBlocks = {}, .blocksVerified = 0};
  ResetRetryCounters();
  exchange.currentAddress = exchange.startAddress - kBlock;
  exchange.progressCaption = Message(Msg::VerifyTitle);
  context_.host.SetProgressCaption(exchange.progressCaption);
  exchange.lastPercent = 0;
  context_.host.SetProgressValue(0);
  // A restart from here reads back again; the write itself is done.
  exchange.passStart = exchange.step + 1;
  BeginStep(exchange.passStart);
}

}  // namespace tolvaro
