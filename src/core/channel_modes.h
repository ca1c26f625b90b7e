#pragma once
// The modes of a channel record, as enum classes over the integers the
// channel file stores. A stored value no mode names (from a damaged file) is
// kept as it is, so a load and a save give the same bytes; the channel
// encoder writes it only when it fits the field's bits.

#include <cstdint>

#include "core/stored_field.h"

namespace tolvaro {

enum class ToneMode : std::int16_t { None = 0, Ctcss = 1, Dcs = 2 };
// The image stores 0 off, 2 "-", 3 "+" (see channel_codec.h).
enum class OffsetSign : std::int16_t { Off = 0, Minus = 1, Plus = 2 };
enum class TxPowerLevel : std::int16_t { High = 0, Middle = 1, Low = 2 };
enum class OptionalSignalling : std::int16_t { None = 0, Dtmf = 1, TwoTone = 2, FiveTone = 3 };

}  // namespace tolvaro
