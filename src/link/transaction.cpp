/*
 * Builds the wire commands and runs each through the port. Send records the command in flight and,
 * for a new data frame, resets its resend-request count. Transmit then empties the buffers, sets
 * the receive threshold and starts the timer before writing. Match decides whether delivered bytes
 * answer that command. With Exact framing one delivery must be exactly the echo plus the reply;
 * with Accumulate framing deliveries are gathered up to kAccumulateLimit, and a wake-up is
 * recognised by its acknowledgement at the end. After Forget nothing matches until the next send.
 */
#include "link/transaction.h"

#include <algorithm>

namespace tolvaro {
namespace {

// The length of the reply that follows the echo; Transmit and Match add it to the command's own
// length to get what the port must deliver.
std::size_t ReplyLength(ReplyKind kind) {
  switch (kind) {
    case ReplyKind::WakeUpAck: return frame::kWakeUpAck.size();
    case ReplyKind::Identity: return frame::kIdentityReplyLength;
    case ReplyKind::Block: return frame::kDataFrameLength;
    case ReplyKind::Ack: return 1;
  }
  return 1;
}

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

WireCommand WakeUpCommand(bool factory) {
  return {Bytes(factory ? frame::kFactoryWakeUp : frame::kWakeUp), ReplyKind::WakeUpAck};
}

WireCommand IdentityCommand() { return {{frame::kIdentityRequest}, ReplyKind::Identity}; }

WireCommand ReadRequestCommand(std::uint16_t block) {
  return {Bytes(frame::BuildReadRequest(block)), ReplyKind::Block, block};
}

WireCommand DataFrameCommand(const frame::DataFrame& frame) {
  // The block address is read big-endian from bytes 1 and 2, the hi lo of the 'W' frame; bytes 'W'
  // 00 40 give block 0x0040.
  return {Bytes(frame), ReplyKind::Ack, static_cast<std::uint16_t>(frame[1] << 8U | frame[2])};
}

WireCommand EndCommand() { return {Bytes(frame::kEnd), ReplyKind::Ack}; }

void Transactions::Send(WireCommand command) {
  // Only a different data frame resets the count, so resending the same bytes keeps counting
  // toward kResendRequestsPerFrame.
  if (command.IsDataFrame() && command.bytes != lastDataFrame_) {
    resendRequests_ = 0;
    lastDataFrame_ = command.bytes;
  }
  // Moved in before Transmit, which reads the bytes and the expected kind from inFlight_.
  inFlight_ = std::move(command);
  Transmit();
}

void Transactions::Resend() { Transmit(); }

void Transactions::Transmit() {
  const auto echo = inFlight_.bytes.size();
  // A 4-byte read request expecting a data frame waits for 4 + kDataFrameLength bytes, echo first.
  const auto whole = echo + ReplyLength(inFlight_.expect);
  waiting_ = true;
  // Emptied before the write, so bytes left over from an earlier command do not count toward this
  // reply.
  gathered_.clear();
  port_.ClearBuffers();
  // Gathered bytes are looked at as they come while a wake-up is answered.
  port_.SetReceiveThreshold(framing_ == Framing::Accumulate && inFlight_.expect == ReplyKind::WakeUpAck ? 1 : whole);
  timer_.Start(timeoutMs_);
  port_.Write(inFlight_.bytes);
}

std::optional<Reply> Transactions::Match(std::span<const std::uint8_t> delivered) {
  // Before any send, or after Forget, no delivery is a reply.
  if (!waiting_) return std::nullopt;
  const auto echo = inFlight_.bytes.size();
  const auto whole = echo + ReplyLength(inFlight_.expect);
  if (framing_ == Framing::Exact) {
    // The echoed part is skipped, not compared; the length must be exact.
    if (delivered.size() != whole) return std::nullopt;
    return MatchReply(delivered.subspan(echo));
  }
  // The room left under kAccumulateLimit; min keeps it at zero once the limit is reached, and
  // bytes beyond it are dropped.
  const auto room = kAccumulateLimit - std::min(gathered_.size(), kAccumulateLimit);
  const auto kept = delivered.first(std::min(delivered.size(), room));
  gathered_.insert(gathered_.end(), kept.begin(), kept.end());
  const std::span<const std::uint8_t> all(gathered_);
  // Only the last bytes are compared, so an echo or noise ahead of 'Z' 'T' 06 does not stop the
  // match.
  if (inFlight_.expect == ReplyKind::WakeUpAck) {
    if (all.size() >= frame::kWakeUpAck.size() && std::ranges::equal(all.last(frame::kWakeUpAck.size()), frame::kWakeUpAck))
      return Reply{Reply::Kind::WakeUpAck};
    return std::nullopt;
  }
  // Other kinds need the exact total; gathered_ only grows until the next send, so once past the
  // total it never matches.
  if (all.size() != whole) return std::nullopt;
  return MatchReply(all.subspan(echo));
}

std::optional<Reply> Transactions::MatchReply(std::span<const std::uint8_t> reply) const {
  switch (inFlight_.expect) {
    case ReplyKind::WakeUpAck:
      if (std::ranges::equal(reply, frame::kWakeUpAck)) return Reply{Reply::Kind::WakeUpAck};
      return std::nullopt;
    case ReplyKind::Identity:
      if (auto identity = frame::ParseIdentityReply(reply)) return Reply{Reply::Kind::Identity, std::move(*identity)};
      return std::nullopt;
    case ReplyKind::Block:
      // A well-formed frame of a block other than the one asked for is not taken as the answer.
      if (const auto block = frame::ParseDataFrame(reply); block && block->address == inFlight_.block)
        return Reply{Reply::Kind::Block, {}, *block};
      return std::nullopt;
    case ReplyKind::Ack:
      if (reply.size() != 1) return std::nullopt;
      if (reply[0] == frame::kAck) return Reply{Reply::Kind::Ack};
      // 0A counts as a resend request only while a data frame is in flight; after any other
      // command it is no reply.
      if (reply[0] == frame::kResendRequest && inFlight_.IsDataFrame()) return Reply{Reply::Kind::ResendRequest};
      return std::nullopt;
  }
  return std::nullopt;
}

bool Transactions::TakeResendRequest() {
  // False once kResendRequestsPerFrame requests have been taken, leaving the frame to the response
  // timer; Send with a new frame or ResetResendRequests starts again from zero.
  if (resendRequests_ >= kResendRequestsPerFrame) return false;
  ++resendRequests_;
  return true;
}

}  // namespace tolvaro
