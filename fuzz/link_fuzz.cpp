// The link engine's receive handler against arbitrary byte streams, in every
// step of every exchange. The engine talks to the simulated radio through a
// line that the input scripts (see scripted_line.h), and the input answers
// every question the engine asks. Properties:
//  - every exchange ends, within a bounded number of events, and reports its
//    outcome exactly once;
//  - a delivery of received bytes changes no byte of the image outside the
//    block last requested, and the factory block only after a request for it.

#include <algorithm>
#include <memory>
#include <optional>

#include "fuzz_support.h"
#include "link/frames.h"
#include "link/link_engine.h"
#include "scripted_line.h"

using namespace tolvaro;

namespace {

struct Watch {
  AppState* app = nullptr;
  std::array<std::uint8_t, frame::kBlockSize>* testData = nullptr;
  RadioImage mirror;  // the image as it may be
  std::array<std::uint8_t, frame::kBlockSize> testMirror{};
  std::optional<std::uint16_t> requested;  // block of the last read request
  std::optional<std::uint16_t> delivering;  // the same, as a delivery began

  void Sync() {
    mirror = app->image;
    testMirror = *testData;
  }
  void Sent(std::span<const std::uint8_t> bytes) {
    requested.reset();
    if (bytes.size() == frame::kReadRequestLength && bytes[0] == frame::kReadCommand)
      requested = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
  }
  // After a delivery: only the block requested may have changed.
  void Check() {
    const auto now = app->image.All();
    const auto was = mirror.All();
    std::size_t from = 0, to = 0;  // the bytes that may change
    if (delivering && *delivering != frame::kTestBlock && *delivering + frame::kBlockSize <= kImageSize) {
      from = *delivering;
      to = from + frame::kBlockSize;
    }
    FUZZ_CHECK(std::equal(now.begin(), now.begin() + from, was.begin()));
    FUZZ_CHECK(std::equal(now.begin() + to, now.end(), was.begin() + to));
    std::copy(now.begin() + from, now.begin() + to, was.begin() + from);
    if (*testData != testMirror) {
      FUZZ_CHECK(delivering && *delivering == frame::kTestBlock);
      testMirror = *testData;
    }
  }
};

struct Host : LinkHost {
  std::vector<std::string> CandidatePorts() override { return {"ttyUSB0", "ttyUSB1"}; }
  void ExchangeFinished(CommMode, LinkOutcome) override { ++finished; }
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
  fuzz::ScriptedLine line(clock, radio, script);
  line.onWrite = [&](std::span<const std::uint8_t> bytes) { watch.Sent(bytes); };
  line.beforeDelivery = [&] { watch.delivering = watch.requested; };
  line.afterDelivery = [&] { watch.Check(); };
  // The engine may change the image when its timer expires (a restart).
  fuzz::ScriptTimer timer(clock);
  timer.afterExpiry = [&] { watch.Sync(); };
  fuzz::ScriptedAnswers prompt(script);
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
