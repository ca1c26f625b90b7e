#pragma once
// Moving the whole configuration between the records and the memory image.

#include "config/app_state.h"
#include "core/prompt.h"

namespace tolvaro {

// Encodes every record group into state.image, which the caller has cleared
// (ClearRadioImage). Order: scan, emergency alert, channels; then, each only
// while every earlier group succeeded: options, 5-Tone, 2-Tone, DTMF and the
// communication book. A failing group has shown its own error text; the
// groups after it are skipped. The image may be sent to the radio only when
// this returns true.
bool EncodeAllRegions(AppState& state, Prompt& prompt);

// Decodes every region of state.image into the records, repairing what is out
// of range: channels, scan, emergency alert, identity block, options (with the
// two DTMF values the option region carries), 5-Tone (with DecodeTime),
// 2-Tone, DTMF, communication book. Never fails.
void DecodeAllRegions(AppState& state);

}  // namespace tolvaro
