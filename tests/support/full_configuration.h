/*
 * Builds a reproducible, fully filled AppState: default data, seeded random DTMF, 2-Tone and
 * 5-Tone records with every entry in use, a book entry at every index, and kSlotCount channels
 * copied from the default VFO channel, with rising frequencies and varying options.
 */
#pragma once
// A configuration with every region filled, for the benchmarks: all 200
// channel slots in use, random signalling entries, a full communication book.

#include <algorithm>
#include <cstdio>
#include <string>

#include "config/app_state.h"
#include "core/channels.h"
#include "core/frequency.h"
#include "files/default_data.h"
#include "support/random_signalling.h"

namespace tolvaro::testing {

inline AppState FullConfiguration() {
  AppState state;
  state.band.SetDataBand(49);
  SetDefaultData(state.config);

  SignallingRandom random(2026);
  state.config.Dtmf = random.Dtmf();
  state.config.TwoTone = random.TwoTone();
  state.config.FiveTone = random.FiveTone();
  // Marking every entry in use means each entry index refers to an entry in use.
  for (auto& e : state.config.TwoTone.Entry) e.Free = false;
  for (auto& e : state.config.FiveTone.Entry) {
    e.Free = false;
    e.Len = std::max<std::uint8_t>(e.Len, 1);
  }

  for (std::size_t n = 0; n < kCommBookEntryCount; ++n) {
    char id[8];
    // Call ids are the index plus one in five digits: 00001, 00002 and so on.
    std::snprintf(id, sizeof id, "%05zu", n + 1);
    state.config.Book[n].CallId = FixedText<5>::From(id);
    state.config.Book[n].Name = FixedText<7>::WithNul("STN " + std::to_string(n % 100));
  }

  const ChannelRecord vfo = DefaultVfoChannel(state.band.Limits);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    ChannelRecord c = vfo;
    c.Number = static_cast<std::int16_t>(slot + 1);
    c.ScanSkip = slot % 3 == 0;
    char mhz[16];
    // Slot n gets 400 + 0.025·n MHz to four decimals, so slot 2 is 400.0500, and no two slots
    // share a frequency.
    std::snprintf(mhz, sizeof mhz, "%.4f", 400.0 + 0.025 * slot);
    c.RxFreq = FixedText<9>::From(FreqTextToStored(mhz));
    c.Name = FixedText<7>::From("CH" + std::to_string(slot + 1));
    // Optional signalling cycles through the values 0 to 3 by slot, and ScanSkip marks slots 0, 3,
    // 6 and so on.
    c.OptionalSignal = static_cast<OptionalSignalling>(slot % 4);
    state.channels.records[static_cast<std::size_t>(slot)] = c;
  }
  state.channels.count = kSlotCount;
  return state;
}

}  // namespace tolvaro::testing
