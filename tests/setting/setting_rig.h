#pragma once
// The setting exchange wired to a simulated radio through a virtual port and
// a manual clock. The host stands in for the window: it holds what the
// controls show and takes it into the record as the window does.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/band.h"
#include "core/scripted_prompt.h"
#include "link/manual_clock.h"
#include "link/simulated_radio.h"
#include "link/virtual_serial_port.h"
#include "setting/setting_band.h"
#include "setting/setting_exchange.h"

namespace tolvaro::testing {

// A port that passes everything on and keeps every command the PC wrote.
class RecordingPort : public SerialPort {
 public:
  explicit RecordingPort(SerialPort& inner) : inner_(inner) {
    inner_.SetReceiveHandler([this](std::span<const std::uint8_t> bytes) { Deliver(bytes); });
    inner_.SetLostHandler([this] { ReportLost(); });
  }
  bool Open(const PortSettings& settings) override {
    opened.push_back(settings);
    return inner_.Open(settings);
  }
  void Close() override { inner_.Close(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  void ClearBuffers() override { inner_.ClearBuffers(); }
  void SetReceiveThreshold(std::size_t bytes) override { inner_.SetReceiveThreshold(bytes); }
  void Write(std::span<const std::uint8_t> bytes) override {
    written.emplace_back(bytes.begin(), bytes.end());
    inner_.Write(bytes);
  }

  std::vector<std::vector<std::uint8_t>> written;
  std::vector<PortSettings> opened;

 private:
  SerialPort& inner_;
};

// A command as a short text: "WAKE", "R 0010", "W 0040", "END" (else "?").
inline std::string Describe(const std::vector<std::uint8_t>& bytes) {
  char buf[16];
  if (std::ranges::equal(bytes, frame::kFactoryWakeUp)) return "WAKE";
  if (std::ranges::equal(bytes, frame::kEnd)) return "END";
  if (bytes.size() == frame::kReadRequestLength && bytes[0] == 'R') {
    std::snprintf(buf, sizeof buf, "R %02X%02X", bytes[1], bytes[2]);
    return buf;
  }
  if (bytes.size() == frame::kDataFrameLength && bytes[0] == 'W') {
    std::snprintf(buf, sizeof buf, "W %02X%02X", bytes[1], bytes[2]);
    return buf;
  }
  return "?";
}

struct SettingRig : SettingHost {
  explicit SettingRig(SimulatedRadioConfig config = {}, VirtualLine line = {})
      : radio(std::move(config)), line(clock, radio, std::move(line)) {
    exchange.SetPort("ttyUSB0");
  }

  // SettingHost: the window's controls are `shown` and `lists`.
  void GetDataByShow(SettingRecord& r) override {
    const auto band = r.identity.BandCode;
    r = shown;
    r.identity.BandCode = band;
    const auto check = CheckBand(lists, band, prompt, LanguageIndex::English);
    r.identity.BandCode = check.bandCode;
    if (check.listsReset) lists = SelectionOfBand(check.bandCode);
    ++collects;
  }
  void ShowByData(const SettingRecord& r) override {
    shown = r;
    lists = SelectionOfBand(r.identity.BandCode);
    ++shows;
  }
  void RefreshPorts() override { ++refreshes; }
  void ExchangeFinished(SetMode mode, SettingOutcome o) override {
    finishedMode = mode;
    outcome = o;
    finishedAt = clock.NowMicros();
  }

  // Runs the clock until nothing is left; the outcome.
  std::optional<SettingOutcome> Run() {
    clock.RunUntilIdle();
    return outcome;
  }

  // A write needs a read of the radio first: reads it, then puts a radio with
  // `config` and the same memory on the line and forgets what the read did
  // (commands, messages, counts, outcome), so that a test sees the write only.
  void ReadFirst(SimulatedRadioConfig config = {}) {
    if (!exchange.StartRead() || Run() != SettingOutcome::Completed) {
      std::fprintf(stderr, "the read before the write failed\n");
      std::abort();
    }
    const RadioImage memory = radio.Image();
    radio = SimulatedRadio(std::move(config));
    radio.Image() = memory;
    port.written.clear();
    port.opened.clear();
    prompt.Clear();
    collects = shows = refreshes = 0;
    finishedMode.reset();
    outcome.reset();
    startedAt = clock.NowMicros();
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    for (const auto& w : port.written) out.push_back(Describe(w));
    return out;
  }

  ManualClock clock;
  SimulatedRadio radio;
  VirtualSerialPort line;
  RecordingPort port{line};
  ManualTimer timer{clock};
  ScriptedPrompt prompt;
  SettingRecord record;
  SettingRecord shown;
  BandSelection lists = SelectionOfBand(kDefaultBandCode);
  SettingExchange exchange{SettingContext{record, port, timer, prompt, *this, LanguageIndex::English}};

  int collects = 0;
  int shows = 0;
  int refreshes = 0;
  std::optional<SetMode> finishedMode;
  std::optional<SettingOutcome> outcome;
  std::int64_t finishedAt = 0;
  std::int64_t startedAt = 0;  // the clock when the write after ReadFirst began
};

}  // namespace tolvaro::testing
