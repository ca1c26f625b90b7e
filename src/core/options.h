#pragma once
// Option, scan and emergency alert records, and the repair that keeps their
// channel references pointing at channels that exist.

#include <functional>

#include "core/channels.h"

namespace tolvaro {

struct AlertSettings;
struct OptionSettings;
struct ScanSettings;

// Run after the channel list changed: PriorityChannel1, PriorityChannel2 and
// AlarmChannel again name a listed memory channel or are 0. A reference of 0
// ("none") stays 0; any other goes through `nearestChannelNumber`, which
// returns its argument when that channel is listed, else the Number of the
// last listed memory channel, else 0.
void RevalidateChannelRefs(ScanSettings& scan, AlertSettings& alert,
                           const std::function<int(int)>& nearestChannelNumber);
// The same against the channel list (NearestChannelNumber).
void RevalidateChannelRefs(ScanSettings& scan, AlertSettings& alert, const ChannelList& channels);
// The same, and the options' channel (OptionChannel, a slot 0..201) again
// names a channel in use: when its channel is gone it becomes the lowest slot
// in use (the item the option editor shows first), else slot 0. Run after the
// channel editor's OK, so the radio never receives a deleted channel.
void RevalidateChannelRefs(OptionSettings& options, ScanSettings& scan, AlertSettings& alert,
                           const ChannelList& channels);
// The options' channel alone, as the overload above repairs it.
void RevalidateOptionChannel(OptionSettings& options, const ChannelList& channels);

}  // namespace tolvaro
