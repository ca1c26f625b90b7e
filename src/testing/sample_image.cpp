/*
 * Builds a starting image for the simulated radio: an erased image carrying the band code, then
 * three defined channels passed through the regular channel encoder.
 */
#include "testing/sample_image.h"

#include <cstdio>

#include "core/band.h"
#include "core/channel_codec.h"
#include "core/channels.h"
#include "core/frequency.h"
#include "core/identity.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {

RadioImage SampleRadioImage(std::uint8_t bandCode) {
  RadioImage image;
  ClearRadioImage(image);
  image[identity_layout::kBandCode] = bandCode;

  BandLimits limits;
  ParseBandLimits(BandText(bandCode), limits);
  ChannelList list;
  MakeDefaultChannelList(list, limits);
  // Count starts at 1, so the loop fills slots 1..3 and leaves slot 0 as MakeDefaultChannelList
  // set it; count ends at 4.
  list.count = 1;
  // Three channels 1, 2 and 3 MHz above the band's low edge.
  for (int n = 1; n <= 3; ++n) {
    auto record = BlankChannel(n);
    record.InUse = ChannelUse::Defined;
    char text[32];
    // With a low edge of 136 MHz, channel 2 gets "138.0000": eight characters wide, four decimals,
    // zero-padded.
    std::snprintf(text, sizeof text, "%08.4f", limits.RxLow + n);
    record.RxFreq = FixedText<9>::From(FreqTextToStored(text));
    record.TxOffset = FixedText<9>::From(FreqTextToStored("000.0000"));
    std::snprintf(text, sizeof text, "CH %d", n);
    record.Name = FixedText<7>::From(text);
    list.records[static_cast<std::size_t>(list.count++)] = record;
  }
  // Any message from the encoder goes to this prompt, is answered OK and is dropped.
  ScriptedPrompt quiet;
  EncodeChannels(list, image, quiet);
  return image;
}

}  // namespace tolvaro
