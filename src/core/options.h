#pragma once
// Option, scan and emergency alert records, and the repair that keeps their
// channel references pointing at channels that exist.

#include <functional>

#include "core/alert_settings.h"
#include "core/channels.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"

namespace tolvaro {

// Run after the channel list changed: PriorityChannel1, PriorityChannel2 and
// AlarmChannel again name a listed memory channel or are 0. A reference of 0
// ("none") stays 0; any other goes through `nearestChannelNumber`, which
// returns its argument when that channel is listed, else the Number of the
// last listed memory channel, else 0.
void RevalidateChannelRefs(ScanSettings& scan, AlertSettings& alert,
                           const std::function<int(int)>& nearestChannelNumber);
// The same against the channel list (NearestChannelNumber).
void RevalidateChannelRefs(ScanSettings& scan, AlertSettings& alert, const ChannelList& channels);

}  // namespace tolvaro
