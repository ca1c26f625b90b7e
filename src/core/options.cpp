/*
 * Repairs the channel references in the scan, alert and option settings after the channel list
 * changes. The callback overload fixes the two priority channels and the alarm channel. The list
 * overload passes NearestChannelNumber into it. The widest overload also fixes OptionChannel,
 * which is a zero-based slot.
 */
#include "core/options.h"

#include <cstdint>

#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"

namespace tolvaro {
namespace {

void Revalidate(std::uint8_t& ref, const std::function<int(int)>& nearest) {
  if (ref == 0) return;  // "none" is a valid choice and stays
  const int n = nearest(ref);
  // A result outside 0..255 clears the reference instead of wrapping, so 300 gives 0, not 44.
  ref = (n >= 0 && n <= 255) ? static_cast<std::uint8_t>(n) : std::uint8_t{0};
}

}  // namespace

void RevalidateChannelRefs(ScanSettings& scan, AlertSettings& alert,
                           const std::function<int(int)>& nearestChannelNumber) {
  Revalidate(scan.PriorityChannel1, nearestChannelNumber);
  Revalidate(scan.PriorityChannel2, nearestChannelNumber);
  Revalidate(alert.AlarmChannel, nearestChannelNumber);
}

void RevalidateChannelRefs(ScanSettings& scan, AlertSettings& alert, const ChannelList& channels) {
  RevalidateChannelRefs(scan, alert, [&channels](int n) { return NearestChannelNumber(channels, n); });
}

void RevalidateChannelRefs(OptionSettings& options, ScanSettings& scan, AlertSettings& alert,
                           const ChannelList& channels) {
  RevalidateChannelRefs(scan, alert, channels);
  RevalidateOptionChannel(options, channels);
}

void RevalidateOptionChannel(OptionSettings& options, const ChannelList& channels) {
  // OptionChannel is zero-based and ChannelIsUsed takes a channel number, so slot 4 checks channel
  // 5.
  if (ChannelIsUsed(channels, options.OptionChannel + 1)) return;
  options.OptionChannel = 0;
  for (int number = 1; number <= kSlotPB + 1; ++number) {
    if (ChannelIsUsed(channels, number)) {
      options.OptionChannel = static_cast<std::int16_t>(number - 1);
      return;
    }
  }
}

}  // namespace tolvaro
