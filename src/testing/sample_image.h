#pragma once
// The memory a simulated radio starts with when it is given none: an erased
// image with the band in its identity block and a few channels, so that a
// first read shows something.

#include <cstdint>

#include "core/radio_image.h"

namespace tolvaro {

RadioImage SampleRadioImage(std::uint8_t bandCode);

}  // namespace tolvaro
