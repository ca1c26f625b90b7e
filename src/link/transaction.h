#pragma once
// One command on the wire and the reply it waits for: the layer under every
// exchange with the radio (the programming exchange, the factory block,
// verify after write and the setting program).
//
//   send these bytes; skip their echo; expect a reply of this kind;
//   resend on silence while the command's sends last; give up otherwise.
//
// Transactions does the sending (buffers emptied, echo length and receive
// threshold set, response timer started) and decides whether bytes that
// arrived answer the command in flight; SendBudget counts the sends of one
// command. What to send next, and what to do when a budget is spent, is the
// exchange's own step list.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "link/frames.h"
#include "link/serial_port.h"

namespace tolvaro {

// Every command goes out at most this many times when the radio stays silent.
inline constexpr int kSendsPerCommand = 3;
// Resend requests answered for one data frame; later ones are left to the
// response timer, so a radio that asks again and again cannot hold the link.
inline constexpr int kResendRequestsPerFrame = 16;

// The reply a command waits for.
enum class ReplyKind : std::uint8_t {
  WakeUpAck,  // 'Z' 'T' 06
  Identity,   // the 16-byte identity reply
  Block,      // a data frame of the block asked for
  Ack,        // 06; a data frame may also get the resend request 0A
};

struct WireCommand {
  std::vector<std::uint8_t> bytes;
  ReplyKind expect = ReplyKind::Ack;
  std::uint16_t block = 0;  // Block: the block asked for; a data frame: the block sent

  bool IsDataFrame() const { return bytes.size() == frame::kDataFrameLength && bytes[0] == frame::kDataCommand; }
};

WireCommand WakeUpCommand(bool factory);
WireCommand IdentityCommand();
WireCommand ReadRequestCommand(std::uint16_t block);
WireCommand DataFrameCommand(const frame::DataFrame& frame);
WireCommand EndCommand();

// What arrived in answer to the command in flight, its echo skipped.
struct Reply {
  enum class Kind : std::uint8_t { Ack, ResendRequest, WakeUpAck, Identity, Block };
  Kind kind;
  frame::RadioIdentity identity{};   // Identity
  frame::ParsedDataFrame block{};    // Block
};

// How the received bytes are taken.
enum class Framing : std::uint8_t {
  // Each delivery is one reply: the port's receive threshold is the echo plus
  // the reply, and a delivery of any other length is not a reply.
  Exact,
  // Deliveries are gathered (at most kAccumulateLimit bytes per command); a
  // wake-up acknowledgement is looked for at the end of whatever arrived, so
  // the echo and any noise before it do not count.
  Accumulate,
};
inline constexpr std::size_t kAccumulateLimit = 101;

class Transactions {
 public:
  Transactions(SerialPort& port, Timer& timer, int timeoutMs, Framing framing)
      : port_(port), timer_(timer), timeoutMs_(timeoutMs), framing_(framing) {}

  // Sends `command`: buffers emptied, threshold set, response timer started.
  // A data frame other than the last one sent starts its resend-request
  // count afresh.
  void Send(WireCommand command);
  // The command in flight once more.
  void Resend();
  // No reply counts until the next send (a question is open, the exchange is
  // over). The command stays known for Resend.
  void Forget() { waiting_ = false; }
  bool Waiting() const { return waiting_; }
  const WireCommand& InFlight() const { return inFlight_; }

  // The reply that `delivered` gives to the command in flight, if any.
  std::optional<Reply> Match(std::span<const std::uint8_t> delivered);

  // The radio asked for the data frame in flight again: true while such
  // requests are still answered (the count goes up).
  bool TakeResendRequest();
  void ResetResendRequests() { resendRequests_ = 0; }

 private:
  std::optional<Reply> MatchReply(std::span<const std::uint8_t> reply) const;
  void Transmit();

  SerialPort& port_;
  Timer& timer_;
  int timeoutMs_;
  Framing framing_;
  WireCommand inFlight_;
  std::vector<std::uint8_t> lastDataFrame_;  // for the resend-request count
  bool waiting_ = false;
  int resendRequests_ = 0;
  std::vector<std::uint8_t> gathered_;  // Accumulate
};

// The sends left of one command: kSendsPerCommand, then the step gives up.
class SendBudget {
 public:
  void Reset() { left_ = kSendsPerCommand; }
  // The command went unanswered: true while it may go out again.
  bool SpendOnSilence() { return --left_ >= 1; }

 private:
  int left_ = kSendsPerCommand;
};

}  // namespace tolvaro
