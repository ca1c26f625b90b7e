#pragma once
// The one check of a channel record against the configuration's band: which
// fields hold what this radio cannot (a frequency outside the band, a step
// the band does not offer, a tone outside the tables, a name byte the radio
// cannot show). It neither asks nor tells the user: the channel editor, CSV
// import and pasted cells each say it in their own way.

#include <optional>
#include <vector>

#include "core/band.h"
#include "core/channels.h"

namespace tolvaro {

enum class ChannelField { RxFrequency, TxFrequency, Name, Step, Bandwidth, Power, TxTone, RxTone };
enum class ChannelFault {
  NotAFrequency,  // the record text is not nine digits
  OutsideBand,    // below or above the band's limits
  NotShowable,    // a name byte that is a control character
  NotOffered,     // a list value the radio or the band does not have
};

struct ChannelProblem {
  ChannelField field;
  ChannelFault fault;
  friend bool operator==(const ChannelProblem&, const ChannelProblem&) = default;
};

// Every problem of the record, in the order of the fields above; empty when
// the radio can hold it.
std::vector<ChannelProblem> CheckChannel(const ChannelRecord& record, const BandState& band);

// Frequencies of a record in 10 Hz units: the receive frequency, and the
// transmit frequency the offset and its direction give (the receive frequency
// when the direction is off). Nothing when the record text is not digits.
std::optional<long long> RxUnits(const ChannelRecord& record);
std::optional<long long> TxUnits(const ChannelRecord& record);

// A band limit (MHz) in 10 Hz units.
long long LimitUnits(double mhz);

// Whether a name byte can be shown by the radio: printable ASCII, or a byte
// from 0x80 up that a name read from a radio or a file may hold.
bool IsShowableNameByte(char byte);

}  // namespace tolvaro
