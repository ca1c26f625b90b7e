/*
 * Runs every record group's encoder or decoder against the one memory image held in AppState.
 * Encoding writes scan and alert first, then chains the groups that can fail with ok &&, so the
 * first failure skips the rest. Decoding calls each decoder in turn and returns no result.
 */
#include "config/regions.h"

#include "core/alert_settings.h"
#include "core/channel_codec.h"
#include "core/comm_book.h"
#include "core/identity.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone.h"
#include "signalling/two_tone.h"

namespace tolvaro {

bool EncodeAllRegions(AppState& state, Prompt& prompt) {
  auto& config = state.config;
  auto& image = state.image;

  // Scan and alert cannot fail; they go first so that their bytes are in
  // place even when a later group stops the encode.
  EncodeScan(config.Scan, image);
  EncodeAlert(config.Alert, image);
  // Channels are encoded unconditionally; their result starts the chain that gates the options,
  // the tone groups, DTMF and the book.
  bool ok = EncodeChannels(state.channels, image, prompt);

  // The DTMF ANI flag and send-time index are stored in the option region. They go in with the
  // options, and on decode they come back from DecodeOptions into config.Dtmf.
  const OptionRegionDtmfValues dtmfInOptions{config.Dtmf.AniEnabled, config.Dtmf.SendTimeIndex};
  ok = ok && EncodeOptions(config.Options, dtmfInOptions, image, prompt);
  ok = ok && SetCommDataBy5Tone(config.FiveTone, config.DecodeTime, image, prompt);
  ok = ok && SetCommDataBy2Tone(config.TwoTone, image, prompt);
  ok = ok && SetCommDataByDTMF(config.Dtmf, image, prompt);
  if (ok) EncodeCommBook(config.Book, image);
  return ok;
}

void DecodeAllRegions(AppState& state) {
  auto& config = state.config;
  auto& image = state.image;

  DecodeChannels(image, state.channels);
  DecodeScan(image, config.Scan);
  DecodeAlert(image, config.Alert);
  DecodeIdentityBlock(image, state.identity);
  const OptionRegionDtmfValues dtmfInOptions = DecodeOptions(image, config.Options);
  config.Dtmf.AniEnabled = dtmfInOptions.AniEnabled;
  config.Dtmf.SendTimeIndex = dtmfInOptions.SendTimeIndex;
  GetCommDataBy5Tone(image, config.FiveTone, config.DecodeTime);
  GetCommDataBy2Tone(image, config.TwoTone);
  GetCommDataByDTMF(image, config.Dtmf);
  DecodeCommBook(image, config.Book);
}

}  // namespace tolvaro
