#pragma once
// The pieces the exchange fuzz targets share: a serial line whose replies the
// input scripts, a response timer on the manual clock that reports when it
// has run, and a prompt whose answers the input gives.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "byte_script.h"
#include "core/prompt.h"
#include "link/serial_port.h"
#include "link/simulated_radio.h"
#include "testing/manual_clock.h"

namespace tolvaro::fuzz {

// What the PC writes reaches the simulated radio; for every command the
// input chooses what comes back: the radio's true answer (echo, then each
// reply), the same in one piece, nothing, the echo then noise, noise only,
// the true answer with one byte changed, cut short, or followed by noise, or
// a long stretch of true answers (to reach the end of a transfer). Once the
// input is used up the line goes quiet, so every exchange ends.
class ScriptedLine : public SerialPort {
 public:
  ScriptedLine(ManualClock& clock, SimulatedRadio& radio, ByteScript& script)
      : clock_(clock), radio_(radio), script_(script) {}

  // Called with every command before the radio gets it, and before and
  // after every delivery of received bytes to the exchange.
  std::function<void(std::span<const std::uint8_t>)> onWrite;
  std::function<void()> beforeDelivery;
  std::function<void()> afterDelivery;

  bool Open(const PortSettings&) override {
    Close();
    if (script_.Pick(0, 15) == 15) return false;  // now and then the port cannot be opened
    open_ = true;
    waiting_.SetThreshold(1);
    return true;
  }
  void Close() override {
    open_ = false;
    ++generation_;
    waiting_.Clear();
  }
  bool IsOpen() const override { return open_; }
  void ClearBuffers() override { waiting_.Clear(); }
  void SetReceiveThreshold(std::size_t bytes) override { waiting_.SetThreshold(bytes); }

  void Write(std::span<const std::uint8_t> bytes) override {
    if (!open_) return;
    if (onWrite) onWrite(bytes);
    const auto out = radio_.Receive(bytes);
    std::vector<std::uint8_t> truth = out.echo;
    for (const auto& r : out.replies) truth.insert(truth.end(), r.begin(), r.end());

    auto action = script_.Remaining() > 0 ? script_.Pick(0, 8) : 2;
    if (truthfulLeft_ > 0) {
      --truthfulLeft_;
      action = 0;
    }
    switch (action) {
      case 0:
        Schedule(out.echo);
        for (const auto& r : out.replies) Schedule(r);
        break;
      case 1:
        Schedule(truth);
        break;
      case 2:
        break;
      case 3:
        Schedule(out.echo);
        Schedule(Noise());
        break;
      case 4:
        Schedule(Noise());
        break;
      case 5:
        if (!truth.empty()) {
          const auto at = script_.Pick(0, truth.size() - 1);
          truth[at] = script_.Byte();
        }
        Schedule(truth);
        break;
      case 6:
        truth.resize(script_.Pick(0, truth.size()));
        Schedule(truth);
        break;
      case 7:
        Schedule(truth);
        Schedule(Noise());
        break;
      default:
        truthfulLeft_ = 64 * static_cast<int>(script_.Pick(1, 40));
        Schedule(out.echo);
        for (const auto& r : out.replies) Schedule(r);
        break;
    }
  }

 private:
  static constexpr std::int64_t kByteMicros = 1000;  // replies arrive long before any response timer

  std::vector<std::uint8_t> Noise() { return script_.Bytes(script_.Pick(0, 48)); }

  void Schedule(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) return;
    lineFreeAt_ = std::max(lineFreeAt_, clock_.NowMicros()) + static_cast<std::int64_t>(bytes.size()) * kByteMicros;
    clock_.Schedule(lineFreeAt_ - clock_.NowMicros(), [this, bytes = std::move(bytes), generation = generation_] {
      if (!open_ || generation != generation_) return;
      if (!waiting_.Add(bytes)) return;
      const auto all = waiting_.Take();
      if (beforeDelivery) beforeDelivery();
      Deliver(all);
      if (afterDelivery) afterDelivery();
    });
  }

  ManualClock& clock_;
  SimulatedRadio& radio_;
  ByteScript& script_;
  bool open_ = false;
  std::uint64_t generation_ = 0;
  ReceiveAccumulator waiting_;
  std::int64_t lineFreeAt_ = 0;
  int truthfulLeft_ = 0;
};

// The response timer on the manual clock; `afterExpiry` runs once the
// exchange has handled an expiry.
class ScriptTimer : public Timer {
 public:
  explicit ScriptTimer(ManualClock& clock) : clock_(clock) {}
  ~ScriptTimer() override { Stop(); }
  std::function<void()> afterExpiry;

  void Start(int milliseconds) override {
    Stop();
    pending_ = clock_.Schedule(static_cast<std::int64_t>(milliseconds) * 1000, [this] {
      pending_ = 0;
      Expire();
      if (afterExpiry) afterExpiry();
    });
  }
  void Stop() override {
    if (pending_ != 0) clock_.Cancel(pending_);
    pending_ = 0;
  }
  bool IsActive() const override { return pending_ != 0; }

 private:
  ManualClock& clock_;
  ManualClock::EventId pending_ = 0;
};

// Answers every question from the input; once it is used up, Cancel to a
// Retry/Cancel question and the answer that goes on to any other.
class ScriptedAnswers : public Prompt {
 public:
  explicit ScriptedAnswers(ByteScript& script) : script_(script) {}
  PromptAnswer Show(const PromptMessage& m) override {
    const auto pick = script_.Remaining() > 0 ? script_.Pick(0, 2) : 0;
    switch (m.buttons) {
      case PromptButtons::RetryCancel:
        return pick == 1 ? PromptAnswer::Retry : PromptAnswer::Cancel;
      case PromptButtons::YesNo:
      case PromptButtons::YesNoCancel:
        return pick == 0 ? PromptAnswer::Yes : pick == 1 ? PromptAnswer::No : PromptAnswer::Cancel;
      default:
        return pick == 0 ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
  }
  std::optional<std::string> AskPassword(std::string_view) override {
    if (script_.Remaining() == 0 || script_.Flag()) return std::nullopt;
    return script_.Text(6);
  }

 private:
  ByteScript& script_;
};

}  // namespace tolvaro::fuzz
