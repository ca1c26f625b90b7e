// The setting program's exchange against arbitrary byte streams, in every
// step of a read and a write, through the scripted line (see
// scripted_line.h). Properties:
//  - every exchange ends within a bounded number of events and reports its
//    outcome exactly once;
//  - during a read, a delivery changes the identity-area buffer only in the
//    block last requested;
//  - the radio's memory changes only in the blocks a write may send (0x0010,
//    0x0040, 0x0060..0x009F), and not at all in a read.

#include <algorithm>
#include <optional>

#include "fuzz_support.h"
#include "link/frames.h"
#include "scripted_line.h"
#include "setting/setting_exchange.h"

using namespace tolvaro;

namespace {

struct Host : SettingHost {
  void GetDataByShow(SettingRecord&) override {}  // the controls show what was read
  void ShowByData(const SettingRecord&) override {}
  void ExchangeFinished(SetMode, SettingOutcome) override { ++finished; }
  int finished = 0;
};

bool MayWrite(std::size_t address) {
  return (address >= 0x10 && address < 0x20) || (address >= 0x40 && address < 0x50) ||
         (address >= 0x60 && address < 0xA0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteScript script(std::span(data, size));
  const bool write = script.Flag();

  ManualClock clock;
  SimulatedRadio radio;
  for (std::size_t i = 0; i < kImageSize; ++i) radio.Image()[i] = static_cast<std::uint8_t>(i * 11 + 3);
  const RadioImage before = radio.Image();
  SettingRecord record;
  fuzz::ScriptedLine line(clock, radio, script);
  fuzz::ScriptTimer timer(clock);
  fuzz::ScriptedAnswers prompt(script);
  Host host;
  SettingExchange exchange(SettingContext{record, line, timer, prompt, host, LanguageIndex::English});
  exchange.SetPort("ttyUSB0");

  std::optional<std::uint16_t> requested, delivering;
  SettingBuffer mirror;
  line.onWrite = [&](std::span<const std::uint8_t> bytes) {
    requested.reset();
    if (bytes.size() == frame::kReadRequestLength && bytes[0] == frame::kReadCommand)
      requested = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
  };
  line.beforeDelivery = [&] {
    delivering = requested;
    mirror = exchange.Buffer();
  };
  line.afterDelivery = [&] {
    if (write) return;  // a write fills the buffer from the record as it goes
    for (std::size_t a = 0x10; a < 0x100; ++a) {
      if (exchange.Buffer()[a] == mirror[a]) continue;
      FUZZ_CHECK(delivering && a >= *delivering && a < *delivering + frame::kBlockSize);
    }
  };

  write ? exchange.StartWrite() : exchange.StartRead();
  const std::size_t bound = 20'000 * (size + 1);
  FUZZ_CHECK(clock.RunUntilIdle(bound) < bound);
  FUZZ_CHECK(!exchange.Busy());
  FUZZ_CHECK(host.finished == 1);
  for (std::size_t a = 0; a < kImageSize; ++a) {
    if (radio.Image()[a] == before[a]) continue;
    FUZZ_CHECK(write && MayWrite(a));
  }
  return 0;
}
