/*
 * Emulates the radio's side of the link. Receive appends the host's bytes to a pending buffer and
 * echoes them when configured. Parse then consumes whole commands from that buffer and leaves a
 * partial one until more bytes come. Each answer passes through Reply, where counts in the
 * configuration, numbered from 1, choose which reply to silence, drop or replace with noise. Other
 * counts corrupt a read frame's checksum, force resend requests or damage a stored block, and the
 * log records wake-ups, requests, reads, writes and ends.
 */
#include "link/simulated_radio.h"

#include <algorithm>
#include <utility>

namespace tolvaro {
namespace {

template <std::size_t N>
bool StartsWith(const std::vector<std::uint8_t>& bytes, const std::array<std::uint8_t, N>& word) {
  return bytes.size() >= N && std::equal(word.begin(), word.end(), bytes.begin());
}

// True when the buffer could still grow into the word.
template <std::size_t N>
bool IsPrefixOf(const std::vector<std::uint8_t>& bytes, const std::array<std::uint8_t, N>& word) {
  // A buffer shorter than the word whose bytes match its start returns true, so Parse waits for
  // the rest instead of treating it as noise.
  return bytes.size() < N && std::equal(bytes.begin(), bytes.end(), word.begin());
}

}  // namespace

SimulatedRadio::SimulatedRadio(SimulatedRadioConfig config) : config_(std::move(config)), noise_(config_.noiseSeed) {
  // xorshift never leaves state zero, so a zero seed would give only zeros; it becomes 1.
  if (noise_ == 0) noise_ = 1;
}

void SimulatedRadio::SetPassword(std::string_view password) {
  for (std::size_t i = 0; i < 4; ++i)
    image_[frame::kPasswordBlock + 12 + i] = i < password.size() ? static_cast<std::uint8_t>(password[i]) : 0xFF;
}

std::uint32_t SimulatedRadio::NextNoise() {
  // xorshift32: deterministic noise for a given seed.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return noise_;
}

RadioOutput SimulatedRadio::Receive(std::span<const std::uint8_t> bytes) {
  RadioOutput out;
  if (config_.echo) out.echo.assign(bytes.begin(), bytes.end());
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  Parse(out);
  return out;
}

void SimulatedRadio::Reply(RadioOutput& out, std::vector<std::uint8_t> bytes) {
  ++repliesSent_;
  // repliesSent_ counts suppressed replies too: silentAfter 2 lets two replies through and
  // silences the third on; dropReply 3 drops only the third, then clears itself.
  if (config_.silent || (config_.silentAfter > 0 && repliesSent_ > config_.silentAfter)) return;
  if (config_.dropReply == repliesSent_) {
    config_.dropReply = 0;
    return;
  }
  if (config_.garbage) {
    bytes.resize(NextNoise() % 41);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(NextNoise());
  }
  out.replies.push_back(std::move(bytes));
}

void SimulatedRadio::Parse(RadioOutput& out) {
  for (;;) {
    if (pending_.empty()) return;
    // A wake-up opens a session at any time.
    const bool program = StartsWith(pending_, frame::kWakeUp);
    const bool factory = StartsWith(pending_, frame::kFactoryWakeUp);
    if (program || factory) {
      pending_.erase(pending_.begin(), pending_.begin() + 7);
      session_ = true;
      justWokeUp_ = true;
      ++(factory ? log_.factoryWakeUps : log_.wakeUps);
      Reply(out, {frame::kWakeUpAck.begin(), frame::kWakeUpAck.end()});
      continue;
    }
    // Checked before the session test so that a wake-up cut across chunks is not thrown away as
    // noise.
    if (IsPrefixOf(pending_, frame::kWakeUp) || IsPrefixOf(pending_, frame::kFactoryWakeUp)) return;
    if (!session_) {
      pending_.erase(pending_.begin());
      continue;
    }
    const auto command = pending_.front();
    // The flag is cleared by the first command byte examined after the wake-up, whatever it is.
    const bool afterWakeUp = std::exchange(justWokeUp_, false);
    if (command == frame::kIdentityRequest) {
      pending_.erase(pending_.begin());
      ++log_.identityRequests;
      if (config_.identityOnlyAfterWakeUp && !afterWakeUp) continue;
      const auto reply = frame::BuildIdentityReply(config_.identity);
      Reply(out, {reply.begin(), reply.end()});
    } else if (command == frame::kReadCommand) {
      if (pending_.size() < frame::kReadRequestLength) return;
      const auto address = static_cast<std::uint16_t>((pending_[1] << 8) | pending_[2]);
      // Valid only when the length byte equals the block size, the address is block-aligned and
      // the block fits in the image; invalid requests get no reply.
      const bool valid = pending_[3] == frame::kBlockSize && address % frame::kBlockSize == 0 &&
                         address + frame::kBlockSize <= kImageSize;
      pending_.erase(pending_.begin(), pending_.begin() + frame::kReadRequestLength);
      if (!valid) continue;
      log_.reads.push_back(address);
      auto f = frame::BuildDataFrame(address, image_.Span(address, frame::kBlockSize).first<frame::kBlockSize>());
      // framesSent_ numbers read frames from 1; badChecksum n bumps byte 20 of the nth frame once.
      if (config_.badChecksum == ++framesSent_) {
        config_.badChecksum = 0;
        f[20] = static_cast<std::uint8_t>(f[20] + 1);
      }
      Reply(out, {f.begin(), f.end()});
    } else if (command == frame::kDataCommand) {
      if (pending_.size() < frame::kDataFrameLength) return;
      const std::vector<std::uint8_t> raw(pending_.begin(), pending_.begin() + frame::kDataFrameLength);
      pending_.erase(pending_.begin(), pending_.begin() + frame::kDataFrameLength);
      const auto parsed = frame::ParseDataFrame(raw);
      const bool wantResend = config_.resendRequest == ++framesReceived_ || config_.alwaysResend;
      if (wantResend && !config_.alwaysResend) config_.resendRequest = 0;
      // An unparsable, misaligned or forced frame is answered with a resend request and leaves the
      // image untouched.
      if (!parsed || parsed->address % frame::kBlockSize != 0 || wantResend) {
        ++log_.resendRequests;
        Reply(out, {frame::kResendRequest});
        continue;
      }
      const auto stored = image_.Span(parsed->address, frame::kBlockSize);
      std::ranges::copy(parsed->data, stored.begin());
      // The damaged block is still acknowledged, so only reading it back shows the fault.
      if (config_.corruptWrite == ++framesStored_) {
        config_.corruptWrite = 0;
        stored[5] = static_cast<std::uint8_t>(stored[5] ^ 0x5A);
      }
      log_.writes.push_back(parsed->address);
      Reply(out, {frame::kAck});
    } else if (StartsWith(pending_, frame::kEnd)) {
      pending_.erase(pending_.begin(), pending_.begin() + 3);
      session_ = false;
      ++log_.ends;
      Reply(out, {frame::kAck});
    } else if (IsPrefixOf(pending_, frame::kEnd)) {
      return;
    } else {
      pending_.erase(pending_.begin());  // noise
    }
  }
}

}  // namespace tolvaro
