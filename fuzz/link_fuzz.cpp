// The link engine's receive handler against arbitrary byte streams, in every
// step of every exchange. The engine talks to the simulated radio through a
// line that the input scripts: for each command the engine sends, the input
// chooses what comes back (the radio's true answer, whole or split, damaged,
// cut short, with noise added or replaced by noise, or nothing), and it
// answers every question the engine asks. Properties:
//  - every exchange ends, within a bounded number of events, and reports its
//    outcome exactly once;
//  - a delivery of received bytes changes no byte of the image outside the
//    block last requested, and the factory block only after a request for it.

#include <algorithm>
#include <memory>

#include "core/scripted_prompt.h"
#include "byte_script.h"
#include "fuzz_support.h"
#include "link/frames.h"
#include "link/link_engine.h"
#include "link/manual_clock.h"
#include "link/simulated_radio.h"

using namespace tolvaro;

namespace {

constexpr std::int64_t kByteMicros = 1000;  // replies arrive well before the 300 ms response timer

struct Watch {
  AppState* app = nullptr;
  std::array<std::uint8_t, frame::kBlockSize>* testData = nullptr;
  RadioImage mirror;                                  // the image as it may be
  std::array<std::uint8_t, frame::kBlockSize> testMirror{};
  std::optional<std::uint16_t> requested;             // block of the last read request

  void Sync() {
    mirror = app->image;
    testMirror = *testData;
  }
  // After a delivery: only the requested block may have changed.
  void Check(std::optional<std::uint16_t> block) {
    const auto now = app->image.All();
    const auto was = mirror.All();
    std::size_t from = 0, to = 0;  // the bytes that may change
    if (block && *block != frame::kTestBlock && *block + frame::kBlockSize <= kImageSize) {
      from = *block;
      to = from + frame::kBlockSize;
    }
    FUZZ_CHECK(std::equal(now.begin(), now.begin() + from, was.begin()));
    FUZZ_CHECK(std::equal(now.begin() + to, now.end(), was.begin() + to));
    std::copy(now.begin() + from, now.begin() + to, was.begin() + from);
    if (*testData != testMirror) {
      FUZZ_CHECK(block && *block == frame::kTestBlock);
      testMirror = *testData;
    }
  }
};

// The scripted line: what the engine writes reaches the radio, and the input
// decides what the engine receives.
class ScriptedLine : public SerialPort {
 public:
  ScriptedLine(ManualClock& clock, SimulatedRadio& radio, fuzz::ByteScript& script, Watch& watch)
      : clock_(clock), radio_(radio), script_(script), watch_(watch) {}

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
    watch_.requested.reset();
    if (bytes.size() == frame::kReadRequestLength && bytes[0] == frame::kReadCommand)
      watch_.requested = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
    const auto out = radio_.Receive(bytes);
    std::vector<std::uint8_t> truth = out.echo;
    for (const auto& r : out.replies) truth.insert(truth.end(), r.begin(), r.end());

    // Once the script is used up the line goes quiet, so the exchange ends.
    auto action = script_.Remaining() > 0 ? script_.Pick(0, 8) : 2;
    if (truthfulLeft_ > 0) {
      --truthfulLeft_;
      action = 0;
    }
    switch (action) {
      case 0:  // the true answer: echo, then each reply
        Schedule(out.echo);
        for (const auto& r : out.replies) Schedule(r);
        break;
      case 1:  // the true answer in one piece
        Schedule(truth);
        break;
      case 2:  // nothing
        break;
      case 3:  // the echo, then noise
        Schedule(out.echo);
        Schedule(Noise());
        break;
      case 4:  // noise only
        Schedule(Noise());
        break;
      case 5: {  // the true answer with one byte changed
        if (!truth.empty()) {
          const auto at = script_.Pick(0, truth.size() - 1);
          truth[at] = script_.Byte();
        }
        Schedule(truth);
        break;
      }
      case 6:  // the true answer cut short
        truth.resize(script_.Pick(0, truth.size()));
        Schedule(truth);
        break;
      case 7:  // the true answer, then noise
        Schedule(truth);
        Schedule(Noise());
        break;
      default:  // a long stretch of true answers (reaches the end of a transfer)
        truthfulLeft_ = 64 * static_cast<int>(script_.Pick(1, 40));
        Schedule(out.echo);
        for (const auto& r : out.replies) Schedule(r);
        break;
    }
  }

 private:
  std::vector<std::uint8_t> Noise() { return script_.Bytes(script_.Pick(0, 48)); }

  void Schedule(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) return;
    lineFreeAt_ = std::max(lineFreeAt_, clock_.NowMicros()) + static_cast<std::int64_t>(bytes.size()) * kByteMicros;
    clock_.Schedule(lineFreeAt_ - clock_.NowMicros(), [this, bytes = std::move(bytes), generation = generation_] {
      if (!open_ || generation != generation_) return;
      if (!waiting_.Add(bytes)) return;
      const auto all = waiting_.Take();
      const auto block = watch_.requested;
      Deliver(all);
      watch_.Check(block);
    });
  }

  ManualClock& clock_;
  SimulatedRadio& radio_;
  fuzz::ByteScript& script_;
  Watch& watch_;
  bool open_ = false;
  std::uint64_t generation_ = 0;
  ReceiveAccumulator waiting_;
  std::int64_t lineFreeAt_ = 0;
  int truthfulLeft_ = 0;
};

// The response timer; the engine may change the image when it expires (a
// restart), so the watch takes the image as it then is.
class WatchedTimer : public Timer {
 public:
  WatchedTimer(ManualClock& clock, Watch& watch) : clock_(clock), watch_(watch) {}
  ~WatchedTimer() override { Stop(); }
  void Start(int milliseconds) override {
    Stop();
    pending_ = clock_.Schedule(static_cast<std::int64_t>(milliseconds) * 1000, [this] {
      pending_ = 0;
      Expire();
      watch_.Sync();
    });
  }
  void Stop() override {
    if (pending_ != 0) clock_.Cancel(pending_);
    pending_ = 0;
  }
  bool IsActive() const override { return pending_ != 0; }

 private:
  ManualClock& clock_;
  Watch& watch_;
  ManualClock::EventId pending_ = 0;
};

// Answers every question from the script; once it is used up, Cancel for a
// Retry/Cancel question and the proceeding answer for any other.
class ScriptedAnswers : public Prompt {
 public:
  explicit ScriptedAnswers(fuzz::ByteScript& script) : script_(script) {}
  PromptAnswer Show(const PromptMessage& m) override {
    const auto pick = script_.Remaining() > 0 ? script_.Pick(0, 2) : 0;
    switch (m.buttons) {
      case PromptButtons::RetryCancel: return pick == 1 ? PromptAnswer::Retry : PromptAnswer::Cancel;
      case PromptButtons::YesNo:
      case PromptButtons::YesNoCancel: return pick == 0 ? PromptAnswer::Yes : pick == 1 ? PromptAnswer::No
                                                                                   : PromptAnswer::Cancel;
      default: return pick == 0 ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
  }
  std::optional<std::string> AskPassword(std::string_view) override {
    if (script_.Remaining() == 0 || script_.Flag()) return std::nullopt;
    return script_.Text(6);
  }

 private:
  fuzz::ByteScript& script_;
};

struct Host : LinkHost {
  std::vector<std::string> CandidatePorts() override { return {"ttyUSB0", "ttyUSB1"}; }
  void ExchangeFinished(CommMode, bool) override { ++finished; }
  int finished = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteScript script(std::span(data, size));
  const auto kind = script.Pick(0, 2);
  const bool testMode = script.Flag();
  const bool protectedRadio = script.Flag();

  ManualClock clock;
  SimulatedRadio radio;
  if (protectedRadio) radio.SetPassword("12ab");
  auto app = std::make_unique<AppState>();
  app->testModeEnabled = testMode;
  app->band.DataBandCode = radio.Config().identity.bandCode;  // a write passes the band check
  for (std::size_t i = 0x100; i < kImageSize; ++i) app->image[i] = static_cast<std::uint8_t>(i * 7);
  std::array<std::uint8_t, frame::kBlockSize> testData{};
  Watch watch;
  watch.app = app.get();
  watch.testData = &testData;
  ScriptedLine line(clock, radio, script, watch);
  WatchedTimer timer(clock, watch);
  ScriptedAnswers prompt(script);
  const Language language;
  Host host;
  std::string password = protectedRadio && script.Flag() ? "12ab" : "";
  LinkEngine engine{LinkContext{*app, line, timer, prompt, language, host, password, testData},
                    PortSettings{"ttyUSB0", 0, 1}};

  const bool started = kind == 0 ? engine.StartRead() : kind == 1 ? engine.StartWrite() : engine.StartEmbeddedInfoRead();
  watch.Sync();
  // Every answer, question and Retry takes input, and a full pass over the
  // memory takes a few thousand events: a larger count means a loop.
  const std::size_t bound = 20'000 * (size + 1);
  const auto events = clock.RunUntilIdle(bound);
  FUZZ_CHECK(events < bound);
  FUZZ_CHECK(!engine.Busy());
  FUZZ_CHECK(host.finished == (started ? 1 : 0));
  return 0;
}
