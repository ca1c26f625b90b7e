#pragma once
// The saved copy of the configuration: taken at every open, save, read and
// factory load, and compared with the live configuration to tell whether
// there are unsaved changes.

#include "config/app_state.h"

namespace tolvaro {

// Saved copies := live copies (the live record's band := the configuration's
// band first; in factory test mode the test bytes too).
void TakeSnapshot(AppState& state);

// Live copies := saved copies; the configuration takes the saved band.
void RestoreSnapshot(AppState& state);

// True when the live configuration differs from the saved copy: band, channel
// count, decode time, each saved channel against the live channel with the
// same Number (texts compared as a reader sees them), the signalling
// settings, options, book, scan and alert, and in test mode the test bytes.
bool IsDataModified(const AppState& state);

// Whether two channel records hold the same channel, comparing their text
// fields up to the first NUL and without trailing spaces.
bool SameChannelContent(const ChannelRecord& a, const ChannelRecord& b);

}  // namespace tolvaro
