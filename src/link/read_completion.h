#pragma once
// What a completed read does to the configuration: the radio's band becomes
// the data's band (with its limits), every region is decoded into the
// records, and the result becomes a new untitled file "new.dat" with a fresh
// snapshot. Called only after a read that completed, so a failed read never
// touches the records.

#include "config/app_state.h"

namespace tolvaro {

void CompleteRadioRead(AppState& state);

}  // namespace tolvaro
