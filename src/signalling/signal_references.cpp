/*
 * Re-points channel and emergency-alert entry numbers at 2-Tone or 5-Tone decode entries that are
 * still in use.
 */
#include "signalling/signal_references.h"

#include "core/alert_settings.h"
#include "core/value_tables.h"

namespace tolvaro {

void RepairSignalReferences(ChannelList& channels, const TwoToneSettings& twoTone, const FiveToneSettings& fiveTone) {
  // Both bounds guard the index, so a count above kSlotCount cannot read past the records.
  for (int i = 0; i < channels.count && i < kSlotCount; ++i) {
    auto& ch = channels.records[static_cast<std::size_t>(i)];
    // Only the code matching the channel's signalling is checked; the other code keeps whatever
    // number it held.
    if (ch.OptionalSignal == OptionalSignalling::TwoTone)
      ch.TwoToneCode = static_cast<std::int16_t>(ValidTwoToneEntry(twoTone, ch.TwoToneCode));
    else if (ch.OptionalSignal == OptionalSignalling::FiveTone)
      ch.FiveToneCode = static_cast<std::int16_t>(ValidFiveToneEntry(fiveTone, ch.FiveToneCode));
  }
}

void RevalidateAlertCode(AlertSettings& alert, const FiveToneSettings& fiveTone) {
  if (alert.AlarmIdType == AlarmIdKind::FiveTone)
    alert.AlarmIdCode = static_cast<std::uint8_t>(ValidFiveToneEntry(fiveTone, alert.AlarmIdCode));
}

}  // namespace tolvaro
