#pragma once
// The modes of a channel record, as enum classes over the integers the
// channel file stores (its on/off fields are CheckFlags). A stored value no mode names (from a damaged file) is
// kept as it is, so a load and a save give the same bytes; the channel
// encoder writes it only when it fits the field's bits.

#include <cstdint>

#include "core/stored_field.h"
#include "core/stored_flag.h"

namespace tolvaro {

enum class ToneMode : std::int16_t { None = 0, Ctcss = 1, Dcs = 2 };
// The image stores 0 off, 2 "-", 3 "+" (see channel_codec.h).
enum class OffsetSign : std::int16_t { Off = 0, Minus = 1, Plus = 2 };
enum class TxPowerLevel : std::int16_t { High = 0, Middle = 1, Low = 2 };
enum class OptionalSignalling : std::int16_t { None = 0, Dtmf = 1, TwoTone = 2, FiveTone = 3 };
// A record of the list is a channel only with InUse 1; a clipboard or blank
// record holds 0.
enum class ChannelUse : std::int16_t { Empty = 0, Defined = 1 };
enum class ChannelBandwidth : std::int16_t { Khz25 = 0, Khz20 = 1, Khz12_5 = 2 };
// What opens the squelch: the carrier alone, the decode tone, the optional
// signalling, both of them, or either.
enum class SquelchType : std::int16_t {
  Carrier = 0,
  Tone = 1,
  Signalling = 2,
  ToneAndSignalling = 3,
  ToneOrSignalling = 4,
};
enum class BusyLockMode : std::int16_t { Off = 0, Repeater = 1, Busy = 2 };

}  // namespace tolvaro
