// Time to decode and encode a full channel area (203 slots), the work done
// after every read and before every write. Prints microseconds per pass.

#include <chrono>
#include <cstdio>

#include "core/channel_codec.h"
#include "testing/scripted_prompt.h"

int main() {
  using namespace tolvaro;
  using Clock = std::chrono::steady_clock;

  // A full list: every slot used, with a 6.25 kHz raster frequency and a name.
  ChannelList full;
  for (int slot = 0; slot <= kLastSlot; ++slot) {
    ChannelRecord r = BlankChannel(slot + 1);
    r.InUse = ChannelUse::Defined;
    char rx[16];
    std::snprintf(rx, sizeof rx, "%09d", 44500000 + 625 * slot);
    r.RxFreq = FixedText<9>::From(rx);
    r.TxOffset = FixedText<9>::From("000500000");
    r.Name = FixedText<7>::From("CH" + std::to_string(slot + 1));
    r.RxCtcssIndex = 20;
    // Only memory channels have a PTT-ID code in the image.
    if (slot < kMemoryChannelCount) r.PttIdCode = FixedText<5>::From("12345");
    full.records[static_cast<std::size_t>(slot)] = r;
  }
  full.count = kSlotCount;

  constexpr int kPasses = 2000;
  ScriptedPrompt prompt;
  RadioImage image;
  long checksum = 0;

  const auto encodeStart = Clock::now();
  for (int i = 0; i < kPasses; ++i) {
    ChannelList list = full;
    ClearRadioImage(image);
    if (!EncodeChannels(list, image, prompt)) return 1;
    checksum += image[ChannelRecordAddress(i % kMemoryChannelCount)];
  }
  const auto encodeEnd = Clock::now();

  ChannelList decoded;
  const auto decodeStart = Clock::now();
  for (int i = 0; i < kPasses; ++i) {
    DecodeChannels(image, decoded);
    checksum += decoded.count;
  }
  const auto decodeEnd = Clock::now();

  const auto perPass = [](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / kPasses;
  };
  std::printf("channels per pass: %d\n", kSlotCount);
  std::printf("clear + encode: %.1f us per pass\n", perPass(encodeEnd - encodeStart));
  std::printf("decode:         %.1f us per pass\n", perPass(decodeEnd - decodeStart));
  std::printf("decoded list equals encoded list: %s\n", decoded == full ? "yes" : "no");
  std::printf("(checksum %ld)\n", checksum);
  return decoded == full ? 0 : 1;
}
