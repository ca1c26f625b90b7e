#include "setting/setting_exchange.h"

#include <algorithm>

#include "text/messages.h"

namespace tolvaro {
namespace {

// The cable's line as this program opens it: RTS handshaking, one stop bit.
constexpr std::int16_t kRtsHandshaking = 2;

}  // namespace

SettingExchange::SettingExchange(SettingContext context)
    : context_(context), wire_(context_.port, context_.timer, kSettingTimerMs, Framing::Accumulate) {
  context_.port.SetReceiveHandler([this](std::span<const std::uint8_t> bytes) { OnDataReceived(bytes); });
  context_.timer.SetExpiryHandler([this] { OnTimerExpired(); });
  context_.port.SetLostHandler([this] { OnPortLost(); });
}

SettingExchange::~SettingExchange() {
  Cancel();
  context_.port.SetReceiveHandler(nullptr);
  context_.port.SetLostHandler(nullptr);
  context_.timer.SetExpiryHandler(nullptr);
}

void SettingExchange::Tell(SetText text, PromptIcon icon) {
  context_.prompt.Tell(SettingText(text, context_.language), icon,
                       SettingText(SetText::WindowCaption, context_.language));
}

// ---------------------------------------------------------------- the steps

// wake-up, R 0010 .. R 00F0, END
std::vector<SettingExchange::PlannedStep> SettingExchange::ReadSteps() {
  std::vector<PlannedStep> steps{{SettingStep::WakeUp, [] { return WakeUpCommand(true); }}};
  for (unsigned address = kSettingFirstAddress; address <= kSettingLastBlock; address += SettingBuffer::kBlock)
    steps.push_back({SettingStep::ReadBlocks, [address] { return ReadRequestCommand(static_cast<std::uint16_t>(address)); }});
  steps.push_back({SettingStep::End, [] { return EndCommand(); }});
  return steps;
}

// wake-up, R 0010, W 0010, R 0040, W 0040, W 0010, W 0060 .. W 0090, END.
// Blocks 0x0010 and 0x0040 are the radio's own, patched with the window's
// data just before they go out.
std::vector<SettingExchange::PlannedStep> SettingExchange::WriteSteps() {
  std::vector<PlannedStep> steps{
      {SettingStep::WakeUp, [] { return WakeUpCommand(true); }},
      {SettingStep::RadioBand, [] { return ReadRequestCommand(0x0010); }},
      {SettingStep::BandWritten,
       [this] {
         EncodeForWrite();
         return SendBlock(0x0010);
       }},
      {SettingStep::Password, [] { return ReadRequestCommand(frame::kPasswordBlock); }},
      {SettingStep::PasswordWritten,
       [this] {
         EncodeForWrite();
         return SendBlock(frame::kPasswordBlock);
       }},
  };
  for (const auto address : kSettingWriteList)
    steps.push_back({SettingStep::BlockList, [this, address] { return SendBlock(address); }});
  steps.push_back({SettingStep::End, [] { return EndCommand(); }});
  return steps;
}

WireCommand SettingExchange::SendBlock(std::uint16_t address) {
  // Every block of the write starts its count of resend requests afresh.
  wire_.ResetResendRequests();
  return DataFrameCommand(
      frame::BuildDataFrame(address, std::span<const std::uint8_t, frame::kBlockSize>(buffer_.Block(address))));
}

// ---------------------------------------------------------------- starting

bool SettingExchange::Begin(SetMode mode) {
  if (Busy()) return false;
  if (port_.empty()) {
    context_.host.RefreshPorts();
    Tell(SetText::NoPort, PromptIcon::Critical);
    context_.host.ExchangeFinished(mode, SettingOutcome::NoPort);
    return false;
  }
  mode_ = mode;
  context_.timer.Stop();
  context_.port.Close();
  if (!context_.port.Open(PortSettings{port_, kRtsHandshaking, 1})) {
    mode_ = SetMode::Idle;
    Tell(SetText::PortError, PromptIcon::Critical);
    context_.host.ExchangeFinished(mode, SettingOutcome::PortError);
    return false;
  }
  steps_ = mode == SetMode::Read ? ReadSteps() : WriteSteps();
  BeginStep(0);
  return true;
}

bool SettingExchange::StartRead() { return Begin(SetMode::Read); }

bool SettingExchange::StartWrite() {
  if (!Busy() && !port_.empty() && !HasRead(port_)) {
    Tell(SetText::ReadFirst, PromptIcon::Warning);
    context_.host.ExchangeFinished(SetMode::Write, SettingOutcome::NotRead);
    return false;
  }
  return Begin(SetMode::Write);
}

void SettingExchange::Cancel() {
  if (!Busy()) return;
  context_.timer.Stop();
  context_.port.Close();
  mode_ = SetMode::Idle;
  step_ = SettingStep::Idle;
  wire_.Forget();
}

void SettingExchange::BeginStep(std::size_t index) {
  stepIndex_ = index;
  step_ = steps_[index].step;
  wire_.Send(steps_[index].command());
}

// ---------------------------------------------------------------- events

void SettingExchange::OnDataReceived(std::span<const std::uint8_t> bytes) {
  if (!Busy()) return;
  const auto reply = wire_.Match(bytes);
  if (!reply) return;
  if (reply->kind == Reply::Kind::ResendRequest) {
    // The radio refused the frame: the same frame again. A radio that keeps
    // refusing is left to the response timer.
    if (wire_.TakeResendRequest()) wire_.Resend();
    return;
  }
  if (reply->kind == Reply::Kind::Block) {
    std::ranges::copy(reply->block.data, buffer_.Block(reply->block.address).begin());
    if (step_ == SettingStep::RadioBand) {
      radioBand_ = reply->block.data[identity_layout::kBandCode - kSettingFirstAddress];
      // A write goes only to the radio that was read: its identity block must
      // match apart from the bits the write itself changes.
      if (!SameRadioAsRead(0x0010)) {
        Finish(SettingOutcome::OtherRadio);
        return;
      }
    }
  }
  context_.timer.Stop();
  wire_.Forget();  // the next step may ask a question, which runs its own event loop
  if (stepIndex_ + 1 < steps_.size())
    BeginStep(stepIndex_ + 1);
  else
    Finish(SettingOutcome::Completed);
}

void SettingExchange::OnTimerExpired() {
  if (!Busy()) return;
  Finish(SettingOutcome::CommunicationError);
}

void SettingExchange::OnPortLost() {
  if (!Busy()) return;
  Finish(SettingOutcome::PortLost);
}

void SettingExchange::EncodeForWrite() {
  // The band the write sends starts from the radio's own at both points, so
  // a band change is confirmed at each.
  context_.record.identity.BandCode = radioBand_;
  context_.host.GetDataByShow(context_.record);
  EncodeSettingRecord(context_.record, buffer_);
}

bool SettingExchange::SameRadioAsRead(std::uint16_t block) const {
  if (!lastRead_) return false;
  const auto now = buffer_.Block(block);
  const auto read = lastRead_->buffer.Block(block);
  for (std::size_t i = 0; i < SettingBuffer::kBlock; ++i) {
    const auto kept = static_cast<std::uint8_t>(~SettingWrittenBits(block + i));
    if ((now[i] & kept) != (read[i] & kept)) return false;
  }
  return true;
}

void SettingExchange::Finish(SettingOutcome outcome) {
  context_.timer.Stop();
  context_.port.Close();
  const auto mode = mode_;
  mode_ = SetMode::Idle;
  step_ = SettingStep::Idle;
  wire_.Forget();
  if (outcome == SettingOutcome::Completed) {
    if (mode == SetMode::Read) {
      // Only a read that completed reaches the record.
      DecodeSettingBuffer(buffer_, context_.record);
      lastRead_ = ReadRadio{port_, buffer_};
    } else {
      AdvanceSerialNumber(context_.record);
    }
    context_.host.ShowByData(context_.record);
    Tell(mode == SetMode::Read ? SetText::ReadComplete : SetText::WriteComplete, PromptIcon::Information);
  } else if (outcome == SettingOutcome::PortLost) {
    context_.prompt.Tell(MessageText(Msg::PortLost, context_.language), PromptIcon::Critical,
                         SettingText(SetText::WindowCaption, context_.language));
  } else if (outcome == SettingOutcome::OtherRadio) {
    Tell(SetText::OtherRadio, PromptIcon::Warning);
  } else {
    Tell(SetText::CommunicationError, PromptIcon::Critical);
  }
  context_.host.ExchangeFinished(mode, outcome);
}

}  // namespace tolvaro
