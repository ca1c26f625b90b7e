#pragma once
// A link engine wired to a simulated radio through a virtual port and a manual
// clock, with a host that records what the engine reports.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/link_engine.h"
#include "link/simulated_radio.h"
#include "testing/manual_clock.h"
#include "testing/scripted_prompt.h"
#include "testing/virtual_serial_port.h"

namespace tolvaro::testing {

// A prompt that lets a test act when the Retry/Cancel question comes, as a
// user (or a lost cable) may while the dialog runs its own event loop; then
// it answers from its script.
struct ActingPrompt : ScriptedPrompt {
  std::function<void()> whileAsking;
  PromptAnswer Show(const PromptMessage& m) override {
    if (m.buttons == PromptButtons::RetryCancel && whileAsking) whileAsking();
    return ScriptedPrompt::Show(m);
  }
};

// Fills image bytes [from, to) with a pattern that differs per block, leaving
// the programming password (0x004C..0x004F) unset.
inline void FillPattern(RadioImage& image, std::size_t from, std::size_t to, std::uint8_t seed) {
  for (std::size_t i = from; i < to; ++i)
    image[i] = (i >= 0x4C && i < 0x50) ? 0xFF : static_cast<std::uint8_t>((i * 7 + i / 16 + seed) & 0xFF);
}

struct LinkRig : LinkHost {
  explicit LinkRig(SimulatedRadioConfig config = {}, VirtualLine line = {})
      : radio(std::move(config)), port(clock, radio, std::move(line)) {}

  // LinkHost
  void ShowProgress(std::string_view caption) override { captions.emplace_back(caption); }
  void SetProgressCaption(std::string_view caption) override { captions.emplace_back(caption); }
  void SetProgressValue(int percent) override { progress.push_back(percent); }
  void SetProgressText(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> CandidatePorts() override { return candidates; }
  void SaveCommSetting(const PortSettings& settings) override {
    saved = settings;
    ++saves;
  }
  bool EncodeForWrite() override {
    ++encodes;
    if (encodeResult) FillPattern(app.image, 0x100, kImageSize, 0x5A);
    return encodeResult;
  }
  void WriteAccepted() override { writesBeforeAccepted.push_back(radio.History().writes.size()); }
  void Report(std::string_view text) override { reports.emplace_back(text); }
  void ReadCompleted() override { ++readsCompleted; }
  void EmbeddedInfoCompleted() override { ++infoCompleted; }
  void ExchangeFinished(CommMode mode, LinkOutcome how) override {
    finishedMode = mode;
    outcome = how == LinkOutcome::Success;
    result = how;
    ++finishes;
  }

  // Runs the clock until the exchange has ended; the outcome.
  bool Run() {
    clock.RunUntilIdle();
    return outcome.value_or(false);
  }
  bool Finished() const { return outcome.has_value(); }

  ManualClock clock;
  SimulatedRadio radio;
  VirtualSerialPort port;
  ManualTimer timer{clock};
  AppState app;
  ActingPrompt prompt;
  Language language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  std::string enteredPassword;
  std::array<std::uint8_t, 16> testData{};
  LinkEngine engine{LinkContext{app, port, timer, prompt, language, *this, enteredPassword, testData},
                    PortSettings{"ttyUSB0", 0, 1}};

  std::vector<std::string> captions;
  std::vector<int> progress;
  std::vector<std::string> texts;
  std::vector<std::string> candidates{"ttyUSB0"};
  std::optional<PortSettings> saved;
  int saves = 0;
  bool encodeResult = true;
  int encodes = 0;
  // Blocks the radio had stored each time the write was accepted.
  std::vector<std::size_t> writesBeforeAccepted;
  std::vector<std::string> reports;
  int readsCompleted = 0;
  int infoCompleted = 0;
  std::optional<CommMode> finishedMode;
  std::optional<bool> outcome;
  std::optional<LinkOutcome> result;
  int finishes = 0;
};

}  // namespace tolvaro::testing
