/*
 * Applies a completed read in a fixed order: band, then regions, then file name, then the
 * snapshot.
 */
#include "link/read_completion.h"

#include "config/regions.h"
#include "files/snapshot.h"

namespace tolvaro {

void CompleteRadioRead(AppState& state) {
  state.band.AdoptRadioBand();
  DecodeAllRegions(state);
  state.file.DataFileName = "new.dat";
  state.file.FileIsUntitled = true;
  TakeSnapshot(state);
}

}  // namespace tolvaro
