#pragma once
// Channels in use for the tests of the grid and the main window.

#include <string_view>

#include "config/app_state.h"
#include "core/channels.h"

namespace tolvaro::test {

// A channel in use with receive frequency `rx` (record text, "043850000").
inline ChannelRecord ChannelInUse(int number, std::string_view rx) {
  ChannelRecord r = BlankChannel(number);
  r.InUse = ChannelUse::Defined;
  r.RxFreq = FixedText<9>::From(rx);
  return r;
}

// Appends `record` to the configuration's channel list.
inline void AddChannel(AppState& state, const ChannelRecord& record) {
  state.channels.records[static_cast<std::size_t>(state.channels.count++)] = record;
}

}  // namespace tolvaro::test
