/*
 * Runs one read or write of the identity area as a state machine driven by the port and timer
 * callbacks. Begin opens the port and sends the wake-up. Each reply that fits what expect_ asks
 * for moves NextStep on to the next frame. Every Send restarts the 500 ms timer, so silence or a
 * wrong reply ends the exchange as a communication error. Finish is the one exit: it closes the
 * port, resets the state, decodes a completed read into the record or advances the serial number
 * after a write, shows the message, and tells the host.
 */
#include "setting/setting_exchange.h"

#include <algorithm>

#include "link/link_engine.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

// The cable's line as this program opens it: RTS handshaking, one stop bit.
constexpr std::int16_t kRtsHandshaking = 2;

// The reply lengths expected after the echo: the wake-up acknowledgement, one data frame, or one
// acknowledgement byte.
constexpr std::size_t kWakeUpReply = frame::kWakeUpAck.size();
constexpr std::size_t kBlockReply = frame::kDataFrameLength;
constexpr std::size_t kAckReply = 1;

// Input shorter than the tail never matches.
bool EndsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> tail) {
  return bytes.size() >= tail.size() && std::ranges::equal(bytes.last(tail.size()), tail);
}

}  // namespace

SettingExchange::SettingExchange(SettingContext context) : context_(context) {
  // The handlers capture `this`, which is why the destructor clears all three.
  context_.port.SetReceiveHandler([this](std::span<const std::uint8_t> bytes) { OnDataReceived(bytes); });
  context_.timer.SetExpiryHandler([this] { OnTimerExpired(); });
  context_.port.SetLostHandler([this] { OnPortLost(); });
}

SettingExchange::~SettingExchange() {
  // The exchange is stopped before the handlers are cleared, so the port is closed and the timer
  // stopped first.
  Cancel();
  context_.port.SetReceiveHandler(nullptr);
  context_.port.SetLostHandler(nullptr);
  context_.timer.SetExpiryHandler(nullptr);
}

void SettingExchange::Tell(SetText text, PromptIcon icon) {
  context_.prompt.Tell(SettingText(text, context_.language), icon,
                       SettingText(SetText::WindowCaption, context_.language));
}

// ---------------------------------------------------------------- starting

bool SettingExchange::Begin(SetMode mode) {
  if (Busy()) return false;
  // With no port chosen, the mode is left Idle and the host hears NoPort at once.
  if (port_.empty()) {
    context_.host.RefreshPorts();
    Tell(SetText::NoPort, PromptIcon::Critical);
    context_.host.ExchangeFinished(mode, SettingOutcome::NoPort);
    return false;
  }
  mode_ = mode;
  address_ = 0;
  // Any earlier timer and open port are cleared before the new port is opened.
  context_.timer.Stop();
  context_.port.Close();
  if (!context_.port.Open(PortSettings{port_, kRtsHandshaking, 1})) {
    // The mode goes back to Idle so Busy() is false after a failed open.
    mode_ = SetMode::Idle;
    Tell(SetText::PortError, PromptIcon::Critical);
    context_.host.ExchangeFinished(mode, SettingOutcome::PortError);
    return false;
  }
  step_ = SettingStep::WakeUp;
  // The wake-up acknowledgement is looked for at the end of whatever arrives,
  // so every byte is handed over as it comes.
  Send(frame::kFactoryWakeUp, 0, Expect::WakeUpAck);
  return true;
}

bool SettingExchange::StartRead() { return Begin(SetMode::Read); }

bool SettingExchange::StartWrite() {
  // Only the not-read case is handled here; a busy exchange or an empty port falls through to
  // Begin, which reports those itself.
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
  expect_ = Expect::Nothing;
}

// ---------------------------------------------------------------- senders

void SettingExchange::Send(std::span<const std::uint8_t> bytes, std::size_t replyLength, Expect expect) {
  // The line echoes the sent bytes, so a reply is complete at the echo length plus the reply
  // length; for example, a read request waits for its own bytes plus kDataFrameLength. A reply
  // length of 0 hands over every byte as it comes.
  echoLength_ = bytes.size();
  expect_ = expect;
  received_.clear();
  // Buffers are cleared before the write so leftovers from an earlier reply cannot join this one.
  context_.port.ClearBuffers();
  context_.port.SetReceiveThreshold(replyLength == 0 ? 1 : echoLength_ + replyLength);
  context_.timer.Start(kSettingTimerMs);
  context_.port.Write(bytes);
}

void SettingExchange::SendReadRequest(std::uint16_t address) {
  address_ = address;
  Send(frame::BuildReadRequest(address), kBlockReply, Expect::Block);
}

void SettingExchange::SendBlock(std::uint16_t address) {
  address_ = address;
  // The frame is kept for resends, and each new block starts with a fresh resend count.
  lastFrame_ = frame::BuildDataFrame(address, std::span<const std::uint8_t, 16>(buffer_.Block(address)));
  resendsOfFrame_ = 0;
  Send(lastFrame_, kAckReply, Expect::Ack);
}

void SettingExchange::SendEnd() {
  step_ = SettingStep::End;
  Send(frame::kEnd, kAckReply, Expect::Ack);
}

// ---------------------------------------------------------------- receive handler

void SettingExchange::OnDataReceived(std::span<const std::uint8_t> bytes) {
  if (!Busy() || expect_ == Expect::Nothing) return;
  // Bytes beyond kSettingReceiveLimit are dropped: with 95 held and 10 arriving, 6 are kept.
  const auto room = kSettingReceiveLimit - std::min(received_.size(), kSettingReceiveLimit);
  const auto kept = bytes.first(std::min(bytes.size(), room));
  received_.insert(received_.end(), kept.begin(), kept.end());
  const std::span<const std::uint8_t> all(received_);

  switch (expect_) {
    case Expect::WakeUpAck:
      // The echo and any noise before the acknowledgement are ignored.
      if (EndsWith(all, frame::kWakeUpAck)) NextStep();
      return;
    case Expect::Ack: {
      // Only an exact length counts: a longer accumulation never matches, and the timer then ends
      // the exchange. A reply that is neither an acknowledgement nor a resend request is likewise
      // left to the timer.
      if (all.size() != echoLength_ + kAckReply) return;
      const auto reply = all[echoLength_];
      if (reply == frame::kAck) {
        NextStep();
      } else if (reply == frame::kResendRequest && step_ != SettingStep::End &&
                 resendsOfFrame_ < kResendRequestsPerFrame) {
        // The radio refused the frame: the same frame again. A radio that keeps
        // refusing is left to the response timer.
        ++resendsOfFrame_;
        Send(lastFrame_, kAckReply, Expect::Ack);
      }
      return;
    }
    case Expect::Block: {
      if (all.size() != echoLength_ + kBlockReply) return;
      const auto block = frame::ParseDataFrame(all.subspan(echoLength_));
      // A frame that fails to parse, or that comes from another address, is ignored and left to
      // the timer.
      if (!block || block->address != address_) return;
      std::ranges::copy(block->data, buffer_.Block(block->address).begin());
      // The radio's band is taken from the block at the band code's offset from the area's first
      // address.
      if (step_ == SettingStep::RadioBand) radioBand_ = block->data[identity_layout::kBandCode - kSettingFirstAddress];
      NextStep();
      return;
    }
    case Expect::Nothing:
      return;
  }
}

void SettingExchange::OnTimerExpired() {
  if (!Busy()) return;
  Finish(SettingOutcome::CommunicationError);
}

void SettingExchange::OnPortLost() {
  if (!Busy()) return;
  Finish(SettingOutcome::PortLost);
}

// ---------------------------------------------------------------- steps

void SettingExchange::EncodeForWrite() {
  // The band the write sends starts from the radio's own at both points, so
  // a band change is confirmed at each.
  context_.record.identity.BandCode = radioBand_;
  // The host fills the record from the window and checks its band against the radio's, which was
  // just put in the record.
  context_.host.GetDataByShow(context_.record);
  EncodeSettingRecord(context_.record, buffer_);
}

void SettingExchange::NextStep() {
  context_.timer.Stop();
  expect_ = Expect::Nothing;  // questions below may run a nested event loop
  if (mode_ == SetMode::Read) {
    switch (step_) {
      case SettingStep::WakeUp:
        step_ = SettingStep::ReadBlocks;
        SendReadRequest(kSettingFirstAddress);
        return;
      case SettingStep::ReadBlocks:
        // Addresses advance one block at a time up to kSettingLastBlock, then END is sent.
        if (address_ < kSettingLastBlock)
          SendReadRequest(static_cast<std::uint16_t>(address_ + SettingBuffer::kBlock));
        else
          SendEnd();
        return;
      case SettingStep::End:
        Finish(SettingOutcome::Completed);
        return;
      default:
        return;
    }
  }
  switch (step_) {
    case SettingStep::WakeUp:
      step_ = SettingStep::RadioBand;
      SendReadRequest(0x0010);
      return;
    case SettingStep::RadioBand:
      // Without a matching earlier read, the write stops here before any frame is written.
      if (!SameRadioAsRead(0x0010)) {
        Finish(SettingOutcome::OtherRadio);
        return;
      }
      EncodeForWrite();
      step_ = SettingStep::BandWritten;
      SendBlock(0x0010);
      return;
    case SettingStep::BandWritten:
      step_ = SettingStep::Password;
      SendReadRequest(frame::kPasswordBlock);
      return;
    case SettingStep::Password:
      EncodeForWrite();
      step_ = SettingStep::PasswordWritten;
      SendBlock(frame::kPasswordBlock);
      return;
    case SettingStep::PasswordWritten:
      step_ = SettingStep::BlockList;
      listIndex_ = 0;
      // The list begins with block 0x0010 again, now encoded after block 0x0040 has also been
      // read.
      SendBlock(kSettingWriteList[0]);
      return;
    case SettingStep::BlockList:
      // Index 0 went out at PasswordWritten; after the fifth block's acknowledgement, END is sent.
      if (++listIndex_ < kSettingWriteList.size())
        SendBlock(kSettingWriteList[listIndex_]);
      else
        SendEnd();
      return;
    case SettingStep::End:
      Finish(SettingOutcome::Completed);
      return;
    default:
      return;
  }
}

bool SettingExchange::SameRadioAsRead(std::uint16_t block) const {
  // With no completed read, the radio is treated as another radio.
  if (!lastRead_) return false;
  const auto now = buffer_.Block(block);
  const auto read = lastRead_->buffer.Block(block);
  for (std::size_t i = 0; i < SettingBuffer::kBlock; ++i) {
    // Only the bits the write leaves alone are compared: if a byte's written bits are 0x04, the
    // mask is 0xFB and only bit 2 may differ.
    const auto kept = static_cast<std::uint8_t>(~SettingWrittenBits(block + i));
    if ((now[i] & kept) != (read[i] & kept)) return false;
  }
  return true;
}

void SettingExchange::Finish(SettingOutcome outcome) {
  context_.timer.Stop();
  context_.port.Close();
  // The mode is kept before the reset because the messages and ExchangeFinished need it.
  const auto mode = mode_;
  mode_ = SetMode::Idle;
  step_ = SettingStep::Idle;
  expect_ = Expect::Nothing;
  if (outcome == SettingOutcome::Completed) {
    if (mode == SetMode::Read) {
      // Only a read that completed reaches the record.
      DecodeSettingBuffer(buffer_, context_.record);
      // The port and a copy of the buffer are kept for HasRead and SameRadioAsRead in a later
      // write.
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
