// Time to encode and decode the whole memory image with every record group
// full (203 channels, all signalling entries in use with codes of full
// length), the work done before every write and after every read. Prints
// microseconds per pass.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/regions.h"
#include "core/scripted_prompt.h"

namespace {

using namespace tolvaro;

// Builds n characters by stepping through the hex digits seven at a time from seed; for example,
// n=3 and seed=1 gives indexes 1, 8 and 15, so "18F".
std::string Digits(std::size_t n, std::size_t seed) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(kHex[(i * 7 + seed) % 16]);
  return s;
}

// Fills every slot from 0 to kLastSlot with a channel in use, with receive frequencies 625 apart
// (slot 2 gives "044501250") and the names CH1 onwards.
void FillState(AppState& s) {
  for (int slot = 0; slot <= kLastSlot; ++slot) {
    ChannelRecord r = BlankChannel(slot + 1);
    r.InUse = 1;
    char rx[16];
    std::snprintf(rx, sizeof rx, "%09d", 44500000 + 625 * slot);
    r.RxFreq = FixedText<9>::From(rx);
    r.Name = FixedText<7>::From("CH" + std::to_string(slot + 1));
    s.channels.records[static_cast<std::size_t>(slot)] = r;
  }
  s.channels.count = kSlotCount;

  auto& c = s.config;
  // Each DTMF memory gets 24 digits and a length of 24, so every code has full length.
  for (std::size_t k = 0; k < c.Dtmf.Memory.size(); ++k)
    c.Dtmf.Memory[k] = {FixedText<24>::WithNul(Digits(24, k)), 24};
  for (std::size_t e = 0; e < c.TwoTone.Entry.size(); ++e) {
    c.TwoTone.Entry[e] = NewDataTwoToneEntry();
    c.TwoTone.Entry[e].Name = FixedText<7>::WithNul("TT" + std::to_string(e));
  }
  // Free = 0 puts each 5-Tone entry in use, and each seed j gives it a different 40-digit code.
  for (std::size_t j = 0; j < c.FiveTone.Entry.size(); ++j) {
    auto& e = c.FiveTone.Entry[j];
    e.Free = 0;
    e.Len = 40;
    e.Code = FixedText<40>::WithNul(Digits(40, j));
    e.Name = FixedText<7>::WithNul("FT" + std::to_string(j));
  }
  // Book call IDs run 10000, 10007, 10014 and onwards, so no two entries share one.
  for (std::size_t n = 0; n < kCommBookEntryCount; ++n)
    c.Book[n].CallId = FixedText<5>::WithNul(std::to_string(10000 + 7 * n));
}

}  // namespace

int main() {
  using Clock = std::chrono::steady_clock;
  auto full = std::make_unique<AppState>();
  FillState(*full);

  constexpr int kPasses = 500;
  ScriptedPrompt prompt;
  auto state = std::make_unique<AppState>();
  long checksum = 0;

  const auto encodeStart = Clock::now();
  // Each pass restores config and channels from the filled copy and clears the image, so every
  // pass encodes the same input into the same blank image.
  for (int i = 0; i < kPasses; ++i) {
    state->config = full->config;
    state->channels = full->channels;
    ClearRadioImage(state->image);
    if (!EncodeAllRegions(*state, prompt)) return 1;
    // Adding an encoded byte to the printed checksum ties each pass's output to what is printed.
    checksum += state->image[3328 + 32 * (i % 100) + 4];
  }
  const auto encodeEnd = Clock::now();

  auto decoded = std::make_unique<AppState>();
  // Decoding starts from the last encoded image, and every pass decodes that same image again.
  decoded->image = state->image;
  const auto decodeStart = Clock::now();
  for (int i = 0; i < kPasses; ++i) {
    DecodeAllRegions(*decoded);
    checksum += decoded->config.FiveTone.Entry[static_cast<std::size_t>(i % 100)].Len;
  }
  const auto decodeEnd = Clock::now();

  const auto perPass = [](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / kPasses;
  };
  std::printf("clear + encode all regions: %.1f us per pass\n", perPass(encodeEnd - encodeStart));
  std::printf("decode all regions:         %.1f us per pass\n", perPass(decodeEnd - decodeStart));
  // The check compares only the 5-Tone, DTMF and 2-Tone tables, and it does not change the exit
  // status.
  std::printf("signalling records survive: %s\n",
              decoded->config.FiveTone == state->config.FiveTone && decoded->config.Dtmf == state->config.Dtmf &&
                      decoded->config.TwoTone == state->config.TwoTone
                  ? "yes"
                  : "no");
  std::printf("(checksum %ld)\n", checksum);
  return 0;
}
