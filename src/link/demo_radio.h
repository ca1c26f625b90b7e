#pragma once
// The built-in virtual radio of the programs, filled like a radio a dealer
// hands out: the 5-Tone, 2-Tone and DTMF features switched on, a filled
// identity block, named channels with tones and signalling, a few signalling
// entries and communication book contacts, so that one read shows every page
// of the program filled.

#include <cstdint>

#include "core/radio_image.h"
#include "link/simulated_radio.h"

namespace tolvaro {

// The feature byte of the demo radio's identity reply: 5-Tone, 2-Tone, DTMF.
inline constexpr std::uint8_t kDemoRadioFeatures = 0xE0;

// The demo radio's memory for a band: every record group encoded from demo
// records, and the identity block (band, features, serial number, dates,
// dealer).
RadioImage DemoRadioImage(std::uint8_t bandCode, std::uint8_t features = kDemoRadioFeatures);

// Makes `radio` the demo radio of that band: identity reply and memory, both
// reporting `features`.
void MakeDemoRadio(SimulatedRadio& radio, std::uint8_t bandCode, std::uint8_t features = kDemoRadioFeatures);

}  // namespace tolvaro
