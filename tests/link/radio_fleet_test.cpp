#include "link/radio_fleet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "config/regions.h"
#include "core/radio_image.h"
#include "files/backup.h"
#include "files/default_data.h"
#include "link/serial_trace.h"
#include "link/simulated_radio.h"
#include "testing/manual_clock.h"
#include "testing/scripted_prompt.h"
#include "testing/virtual_serial_port.h"

namespace tolvaro {
namespace {

// A cable at 9600 baud, 8N1.
VirtualLine PacedLine() {
  VirtualLine line;
  line.microsPerByte = 1042;
  return line;
}

// One simulated radio on its own virtual cable, traced so that the test sees
// every port the engine opened.
struct Bench {
  Bench(ManualClock& clock, std::string name, SimulatedRadioConfig config)
      : name(std::move(name)),
        radio(std::move(config)),
        port(clock, radio, PacedLine()),
        traced(port),
        timer(clock),
        log(trace, [&clock] { return clock.NowMicros(); }) {
    traced.SetLog(&log);
  }
  std::string name;
  SimulatedRadio radio;
  VirtualSerialPort port;
  TracingSerialPort traced;
  ManualTimer timer;
  std::ostringstream trace;
  SerialTraceLog log;
};

// Records when and how each radio finished.
struct Recorder : FleetListener {
  explicit Recorder(ManualClock& clock) : clock(clock) {}
  void RadioFinished(std::size_t radio, LinkOutcome outcome) override {
    finishes[radio].push_back(outcome);
    finishedAt[radio] = clock.NowMicros();
  }
  ManualClock& clock;
  std::map<std::size_t, std::vector<LinkOutcome>> finishes;
  std::map<std::size_t, std::int64_t> finishedAt;
};

class RadioFleetTest : public ::testing::Test {
 protected:
  RadioFleetTest() {
    NewConfiguration(configuration, {.isFirstRun = true, .dataFolder = TOLVARO_TEST_DATA_DIR});
    expected = configuration;
    ClearRadioImage(expected.image);
    ScriptedPrompt prompt;
    EXPECT_TRUE(EncodeAllRegions(expected, prompt));
  }

  Bench& AddBench(std::string name, SimulatedRadioConfig config = {}) {
    return *benches.emplace_back(std::make_unique<Bench>(clock, std::move(name), std::move(config)));
  }

  // Runs `mode` on every bench at once; the recorder of the run.
  std::unique_ptr<Recorder> Run(CommMode mode, std::unique_ptr<RadioFleet>& fleet, std::string password = {}) {
    auto recorder = std::make_unique<Recorder>(clock);
    fleet = std::make_unique<RadioFleet>(configuration, language, *recorder, FleetOptions{password, 2, false, {}});
    for (auto& b : benches) fleet->Add(b->name, b->traced, b->timer, &b->log);
    fleet->Start(mode);
    clock.RunUntilIdle();
    return recorder;
  }

  bool HoldsEncodedImage(const Bench& bench) const {
    const auto want = expected.image.All().subspan(0x100);
    const auto got = bench.radio.Image().All().subspan(0x100);
    return std::ranges::equal(want, got);
  }

  ManualClock clock;
  Language language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  AppState configuration;
  AppState expected;
  std::vector<std::unique_ptr<Bench>> benches;
};

// Every radio gets the whole configuration at once; a silent radio, one with
// a password and one of another band each end with their own outcome and do
// not hold up the others by a single microsecond of line time.
TEST_F(RadioFleetTest, WritesEveryRadioAtOnceAndKeepsEachFailureToItsRadio) {
  // The time one radio alone takes.
  AddBench("/dev/ttyA0");
  std::unique_ptr<RadioFleet> lone;
  const auto alone = Run(CommMode::Write, lone);
  ASSERT_EQ(alone->finishes[0], std::vector{LinkOutcome::Success});
  const std::int64_t oneRadio = alone->finishedAt[0];
  lone.reset();  // before its port goes
  benches.clear();

  const std::int64_t start = clock.NowMicros();
  AddBench("/dev/ttyA0");
  SimulatedRadioConfig silent;
  silent.silent = true;
  AddBench("/dev/ttyA1", silent);
  AddBench("/dev/ttyA2").radio.SetPassword("12ab");
  SimulatedRadioConfig otherBand;
  otherBand.identity.bandCode = 50;
  AddBench("/dev/ttyA3", otherBand);
  AddBench("/dev/ttyA4");
  std::unique_ptr<RadioFleet> fleet;
  const auto run = Run(CommMode::Write, fleet);

  const std::vector<LinkOutcome> want{LinkOutcome::Success, LinkOutcome::NoAnswer, LinkOutcome::PasswordRefused,
                                      LinkOutcome::BandMismatch, LinkOutcome::Success};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(run->finishes[i], std::vector{want[i]}) << benches[i]->name;  // exactly once
    EXPECT_EQ(fleet->Outcome(i), want[i]);
  }
  EXPECT_TRUE(fleet->AllFinished());
  EXPECT_TRUE(HoldsEncodedImage(*benches[0]));
  EXPECT_TRUE(HoldsEncodedImage(*benches[4]));
  EXPECT_TRUE(benches[2]->radio.History().writes.empty());
  EXPECT_TRUE(benches[3]->radio.History().writes.empty());
  EXPECT_EQ(run->finishedAt[0] - start, oneRadio);
  EXPECT_EQ(run->finishedAt[4] - start, oneRadio);
  // The silent radio was searched for on its own port only.
  EXPECT_GT(benches[1]->port.Opens(), 1);
  std::istringstream lines(benches[1]->trace.str());
  int opens = 0;
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find("open ");
    if (at == std::string::npos) continue;
    ++opens;
    EXPECT_EQ(line.compare(at + 5, benches[1]->name.size(), benches[1]->name), 0) << line;
  }
  EXPECT_EQ(opens, benches[1]->port.Opens());
}

// A write leaves a backup only for a radio that answered and passed its
// checks: tries against a silent radio, a refused password or another band
// leave nothing behind in the backup folder.
TEST_F(RadioFleetTest, BackupOnlyForARadioThatWasWritten) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "fleet-backups";
  std::filesystem::remove_all(folder);
  SimulatedRadioConfig silent;
  silent.silent = true;
  AddBench("/dev/ttyD0", silent);
  AddBench("/dev/ttyD1").radio.SetPassword("12ab");
  SimulatedRadioConfig otherBand;
  otherBand.identity.bandCode = 50;
  AddBench("/dev/ttyD2", otherBand);
  auto recorder = std::make_unique<Recorder>(clock);
  FleetOptions options;
  options.backupFolder = folder.string();
  {
    RadioFleet fleet(configuration, language, *recorder, options);
    for (auto& b : benches) fleet.Add(b->name, b->traced, b->timer);
    fleet.Start(CommMode::Write);
    clock.RunUntilIdle();
    ASSERT_TRUE(fleet.AllFinished());
    EXPECT_TRUE(ListBackups(folder.string()).empty());
  }
  benches.clear();
  AddBench("/dev/ttyD3");
  RadioFleet fleet(configuration, language, *recorder, options);
  fleet.Add(benches[0]->name, benches[0]->traced, benches[0]->timer);
  fleet.Start(CommMode::Write);
  clock.RunUntilIdle();
  ASSERT_EQ(fleet.Outcome(0), LinkOutcome::Success);
  const auto backups = ListBackups(folder.string());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_NE(backups[0].find("_write.img"), std::string::npos) << backups[0];
  std::filesystem::remove_all(folder);
}

// Each radio is read into its own copy of the configuration (told apart by
// their serial numbers); the given password opens the protected radios.
TEST_F(RadioFleetTest, ReadsEachRadioIntoItsOwnState) {
  const std::vector<std::string> serials{"SN-0001", "SN-0002", "SN-0003"};
  for (const auto& serial : serials) {
    auto& bench = AddBench("/dev/ttyB" + serial.substr(3));
    std::ranges::fill(bench.radio.Image().All().subspan(32, 16), ' ');
    std::ranges::copy(serial, bench.radio.Image().All().subspan(32).begin());
    bench.radio.SetPassword("7");
  }
  std::unique_ptr<RadioFleet> fleet;
  const auto run = Run(CommMode::Read, fleet, "7  ");
  for (std::size_t i = 0; i < benches.size(); ++i) {
    ASSERT_EQ(fleet->Outcome(i), LinkOutcome::Success) << i;
    EXPECT_EQ(fleet->State(i).identity.SerialNumber.Text().substr(0, 7), serials[i]);
    const auto got = fleet->State(i).image.All().subspan(0x10);
    const auto want = benches[i]->radio.Image().All().subspan(0x10);
    EXPECT_TRUE(std::ranges::equal(got.first(0xF0), want.first(0xF0))) << benches[i]->name;
  }
}

// Cancelling the fleet ends every radio that still runs, once, and leaves the
// ones that had finished as they were.
TEST_F(RadioFleetTest, CancelAllEndsEveryRunningRadioOnce) {
  SimulatedRadioConfig wrongModel;
  wrongModel.identity.model = "XX-000";
  AddBench("/dev/ttyC0", wrongModel);
  AddBench("/dev/ttyC1");
  AddBench("/dev/ttyC2");
  auto recorder = std::make_unique<Recorder>(clock);
  RadioFleet fleet(configuration, language, *recorder, FleetOptions{});
  for (auto& b : benches) fleet.Add(b->name, b->traced, b->timer);
  fleet.Start(CommMode::Write);
  // Past the identity check, into the transfer.
  while (clock.NowMicros() < 2'000'000 && clock.RunNext()) {
  }
  ASSERT_EQ(fleet.FinishedCount(), 1u);
  fleet.CancelAll();
  fleet.CancelAll();
  clock.RunUntilIdle();
  EXPECT_EQ(recorder->finishes[0], std::vector{LinkOutcome::WrongModel});
  EXPECT_EQ(recorder->finishes[1], std::vector{LinkOutcome::Cancelled});
  EXPECT_EQ(recorder->finishes[2], std::vector{LinkOutcome::Cancelled});
  EXPECT_FALSE(benches[1]->port.IsOpen());
  EXPECT_FALSE(benches[2]->port.IsOpen());
}

}  // namespace
}  // namespace tolvaro
