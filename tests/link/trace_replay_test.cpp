// Recorded serial traces of whole exchanges, checked byte for byte and
// millisecond for millisecond: a read, a write with verify after write, a
// factory write (test mode) and the setting program's read then write, each
// against the simulated radio on the manual clock with a few faults on the
// line (a lost reply, a bad checksum, a resend request), so that the timer,
// resend and retry paths are in the record too.
//
// Each trace is checked twice:
//  - live: the exchange runs against the simulated radio again and its trace
//    must equal the recorded one;
//  - replay: the recorded received chunks are played back at their recorded
//    times, with no radio at all, and what the program sends (and notes) in
//    reply must again give the recorded trace.
//
// After a deliberate change of the wire behaviour, record the traces again
// with TOLVARO_RECORD_TRACES=1 (the live runs then write the files under
// tests/link/traces) and review the difference.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/scripted_prompt.h"
#include "link/link_engine.h"
#include "testing/manual_clock.h"
#include "link/serial_trace.h"
#include "link/simulated_radio.h"
#include "testing/virtual_serial_port.h"
#include "setting/setting_exchange.h"

namespace tolvaro {
namespace {

// A line on which every byte takes 1 ms and the radio answers after 3 ms:
// every event falls on a whole millisecond, so the trace's millisecond
// stamps say exactly when each chunk came.
VirtualLine WholeMillisecondLine() { return {.microsPerByte = 1000, .turnaroundMicros = 3000, .ports = {}, .answersOn = {}}; }

struct RecordedChunk {
  std::int64_t ms;
  std::vector<std::uint8_t> bytes;
};

// The received chunks of each exchange of a trace ("# heading" starts one),
// with their times from the start of their exchange.
std::vector<std::vector<RecordedChunk>> ReceivedChunks(const std::string& trace) {
  std::vector<std::vector<RecordedChunk>> sections;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("# ")) {
      sections.emplace_back();
      continue;
    }
    const auto rx = line.find(" ms  RX ");
    if (rx == std::string::npos || sections.empty()) continue;
    RecordedChunk chunk{std::stoll(line.substr(0, rx)), {}};
    std::istringstream hex(line.substr(rx + 8));
    for (std::string byte; hex >> byte;) chunk.bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
    sections.back().push_back(std::move(chunk));
  }
  return sections;
}

// A port with no radio behind it: it delivers the recorded chunks of the
// running exchange at their recorded times while it is open, and takes
// whatever is written (the trace around it records that).
class ReplayPort : public SerialPort {
 public:
  ReplayPort(ManualClock& clock, std::vector<std::vector<RecordedChunk>> sections)
      : clock_(clock), sections_(std::move(sections)) {}
  // The next exchange of the trace begins now.
  void BeginSection() {
    if (next_ >= sections_.size()) return;
    for (const auto& chunk : sections_[next_])
      clock_.Schedule(chunk.ms * 1000, [this, bytes = chunk.bytes] {
        if (open_) Deliver(bytes);
      });
    ++next_;
  }
  bool Open(const PortSettings&) override { return open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  void ClearBuffers() override {}
  void SetReceiveThreshold(std::size_t) override {}
  void Write(std::span<const std::uint8_t>) override {}

 private:
  ManualClock& clock_;
  std::vector<std::vector<RecordedChunk>> sections_;
  std::size_t next_ = 0;
  bool open_ = false;
};

// Fills [from, kImageSize) with a pattern that differs per block; the
// programming password (0x004C..0x004F) stays unset.
void Pattern(RadioImage& image, std::size_t from, std::uint8_t seed) {
  for (std::size_t i = from; i < kImageSize; ++i)
    image[i] = (i >= 0x4C && i < 0x50) ? 0xFF : static_cast<std::uint8_t>((i * 13 + i / 16 + seed) & 0xFF);
}

// The pieces every exchange needs: a clock, the simulated radio on its line or
// the replay port, the trace around the port.
struct Line {
  Line(SimulatedRadioConfig config, const std::string* recorded)
      : radio(std::move(config)), simulated(clock, radio, WholeMillisecondLine()) {
    if (recorded != nullptr) replay.emplace(clock, ReceivedChunks(*recorded));
    traced.emplace(replay ? static_cast<SerialPort&>(*replay) : simulated);
    traced->SetLog(&log);
    // The recorded traces hold every wire byte, the password block's too.
    log.KeepSecrets(true);
  }
  // A new exchange begins; the programming link writes its own heading, the
  // setting exchange gets `heading` written here.
  void Begin(std::string_view heading = {}) {
    if (!heading.empty()) log.Begin(heading);
    if (replay) replay->BeginSection();
  }

  ManualClock clock;
  SimulatedRadio radio;
  VirtualSerialPort simulated;
  std::optional<ReplayPort> replay;
  std::optional<TracingSerialPort> traced;
  ManualTimer timer{clock};
  std::ostringstream text;
  SerialTraceLog log{text, [this] { return clock.NowMicros(); }};
};

// One exchange of the programming application.
struct LinkRun : LinkHost {
  LinkRun(SimulatedRadioConfig config, const std::string* recorded) : line(std::move(config), recorded) {
    engine.SetTrace(&line.log);
  }
  bool EncodeForWrite() override {
    Pattern(app.image, 0x100, 0x3C);
    return true;
  }
  void ExchangeFinished(CommMode, LinkOutcome how) override { outcome = how; }

  Line line;
  AppState app;
  ScriptedPrompt prompt;
  Language language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  std::string password;
  std::array<std::uint8_t, 16> testData{};
  LinkEngine engine{LinkContext{app, *line.traced, line.timer, prompt, language, *this, password, testData},
                    PortSettings{"ttyUSB0", 0, 1}};
  std::optional<LinkOutcome> outcome;
};

// The setting program's read then write, with nothing changed in between.
struct SettingRun : SettingHost {
  SettingRun(SimulatedRadioConfig config, const std::string* recorded) : line(std::move(config), recorded) {
    exchange.SetPort("ttyUSB0");
  }
  void GetDataByShow(SettingRecord&) override {}
  void ShowByData(const SettingRecord&) override {}
  void ExchangeFinished(SetMode, SettingOutcome how) override { outcomes.push_back(how); }

  Line line;
  SettingRecord record;
  ScriptedPrompt prompt;
  SettingExchange exchange{SettingContext{record, *line.traced, line.timer, prompt, *this}};
  std::vector<SettingOutcome> outcomes;
};

// Runs one recorded scenario (live when `recorded` is null) and returns its trace.
using Scenario = std::function<std::string(const std::string* recorded)>;

std::string ReadWithFaults(const std::string* recorded) {
  SimulatedRadioConfig config;
  config.dropReply = 40;    // a block request goes unanswered once
  config.badChecksum = 90;  // a block comes back damaged once
  LinkRun run(config, recorded);
  Pattern(run.line.radio.Image(), 0x10, 0x11);
  run.line.Begin();
  EXPECT_TRUE(run.engine.StartRead());
  run.line.clock.RunUntilIdle();
  EXPECT_EQ(run.outcome, LinkOutcome::Success);
  return run.line.text.str();
}

std::string WriteWithVerify(const std::string* recorded) {
  SimulatedRadioConfig config;
  config.resendRequest = 20;  // the radio asks for a frame again once
  config.dropReply = 500;     // and leaves one acknowledgement out
  LinkRun run(config, recorded);
  run.engine.SetVerifyAfterWrite(true);
  run.line.Begin();
  EXPECT_TRUE(run.engine.StartWrite());
  run.line.clock.RunUntilIdle();
  EXPECT_EQ(run.outcome, LinkOutcome::Success);
  return run.line.text.str();
}

std::string FactoryWrite(const std::string* recorded) {
  SimulatedRadioConfig config;
  config.dropReply = 4;  // the radio's factory block is asked for twice
  LinkRun run(config, recorded);
  run.app.testModeEnabled = true;
  constexpr std::array<std::uint8_t, 16> kCalibration{0xA0, 0xA1, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC,
                                                      0xDE, 0xF0, 0x11, 0x22, 0x33, 0x44, 0xAE, 0xAF};
  std::ranges::copy(kCalibration, run.line.radio.Image().All().begin());
  run.prompt.Answer(PromptAnswer::Ok);  // write
  run.prompt.Answer(PromptAnswer::No);  // keep the radio's adjustment values
  run.line.Begin();
  EXPECT_TRUE(run.engine.StartWrite());
  run.line.clock.RunUntilIdle();
  EXPECT_EQ(run.outcome, LinkOutcome::Success);
  return run.line.text.str();
}

std::string SettingReadThenWrite(const std::string* recorded) {
  SimulatedRadioConfig config;
  config.resendRequest = 3;  // the radio asks for a frame of the write again once
  SettingRun run(config, recorded);
  Pattern(run.line.radio.Image(), 0x10, 0x77);
  run.line.Begin("setting read");
  EXPECT_TRUE(run.exchange.StartRead());
  run.line.clock.RunUntilIdle();
  run.line.Begin("setting write");
  EXPECT_TRUE(run.exchange.StartWrite());
  run.line.clock.RunUntilIdle();
  EXPECT_EQ(run.outcomes, (std::vector{SettingOutcome::Completed, SettingOutcome::Completed}));
  return run.line.text.str();
}

std::string Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The first line where two traces part, for the failure message.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "identical";
    if (la != lb || ha != hb)
      return "line " + std::to_string(n) + ":\n  recorded: " + (ha ? la : "<end>") + "\n  now:      " + (hb ? lb : "<end>");
  }
}

class TraceReplay : public ::testing::TestWithParam<std::pair<const char*, Scenario>> {};

TEST_P(TraceReplay, LiveAndReplayedExchangeGiveTheRecordedTrace) {
  const auto& [name, scenario] = GetParam();
  const std::string path = std::string(TOLVARO_TRACE_FIXTURE_DIR) + "/" + name + ".trace";
  const std::string live = scenario(nullptr);
  if (std::getenv("TOLVARO_RECORD_TRACES") != nullptr) {
    std::ofstream(path, std::ios::binary) << live;
    GTEST_SKIP() << "recorded " << path;
  }
  const std::string recorded = Load(path);
  ASSERT_FALSE(recorded.empty()) << "no recorded trace at " << path;
  EXPECT_TRUE(live == recorded) << "live run, first difference at " << FirstDifference(recorded, live);
  const std::string replayed = scenario(&recorded);
  EXPECT_TRUE(replayed == recorded) << "replay, first difference at " << FirstDifference(recorded, replayed);
}

INSTANTIATE_TEST_SUITE_P(Exchanges, TraceReplay,
                         ::testing::Values(std::pair<const char*, Scenario>{"read", ReadWithFaults},
                                           std::pair<const char*, Scenario>{"write_verify", WriteWithVerify},
                                           std::pair<const char*, Scenario>{"factory_write", FactoryWrite},
                                           std::pair<const char*, Scenario>{"setting_write", SettingReadThenWrite}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace tolvaro
