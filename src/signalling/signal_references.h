#pragma once
// Keeps references to 2-Tone and 5-Tone decode entries pointing at entries in
// use after the 2-Tone or 5-Tone editor changed which entries exist.

#include "core/channels.h"
#include "signalling/five_tone.h"
#include "signalling/two_tone.h"

namespace tolvaro {

struct AlertSettings;

// Every listed channel that signals with 2-Tone (OptionalSignal 2) or 5-Tone
// (3) gets ValidTwoToneEntry / ValidFiveToneEntry of its entry number. The
// caller redraws the channel grid afterwards.
void RepairSignalReferences(ChannelList& channels, const TwoToneSettings& twoTone, const FiveToneSettings& fiveTone);

// An emergency alert that sends a 5-Tone identity (AlarmIdType 2) gets
// ValidFiveToneEntry of its entry number; other alerts are left alone.
void RevalidateAlertCode(AlertSettings& alert, const FiveToneSettings& fiveTone);

}  // namespace tolvaro
