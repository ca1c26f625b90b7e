#pragma once
// Storing a channel from values that come in as a table (a CSV row, the
// cells of a spreadsheet): each value is put into the channel's record as the
// channel editor would store it (frequencies fitted to the band's raster, the
// offset and its direction from the two frequencies, the squelch mode
// following the tones), the record is checked against the band
// (core/channel_check.h), and it is stored only when nothing was refused.
// Nothing here asks or tells the user: the caller shows the reasons.

#include <optional>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "text/language.h"

namespace tolvaro {

struct ToneValue {
  int type = 0;  // 0 none, 1 CTCSS, 2 DCS (the stored ToneMode)
  int ctcss = 0; // index into kCtcssTones
  int dcs = 0;   // value of the three octal digits
  bool inverted = false;
};

struct SignalValue {
  int kind = 0;  // 0 none, 1 DTMF, 2 2-Tone, 3 5-Tone (the stored OptionalSignalling)
  int code = 0;  // DTMF group 0..15, 2-Tone entry 0..31, 5-Tone entry 0..99
};

// Each value that is set replaces the channel's; the others keep theirs (a
// new channel takes the channel editor's defaults). With `newChannel` the
// values make a new channel in place of the one there: what they do not set
// takes a new channel's value, as a row of a channel list means.
struct ChannelValues {
  std::optional<std::string> rx;   // MHz; empty deletes the channel
  std::optional<std::string> tx;   // MHz; empty is simplex. Unset with rx set: the offset stays
  std::optional<std::string> name; // record bytes, at most 7
  std::optional<int> step;         // position in the band's step list (StepList)
  std::optional<int> bandwidth;    // 0 25K, 1 20K, 2 12.5K
  std::optional<int> power;        // 0 high, 1 middle, 2 low
  std::optional<ToneValue> txTone;
  std::optional<ToneValue> rxTone;
  std::optional<SignalValue> signal;
  std::optional<bool> txInhibit;
  std::optional<bool> scanSkip;
  bool newChannel = false;
};

// A new channel numbered like `held` with the fields a table of channels
// lists (frequencies, name, step, bandwidth, power, tones, transmit inhibit,
// scan skip) taken from it; every other field has a new channel's value.
ChannelRecord NewChannelWithListedFields(const ChannelRecord& held);

struct StoreOutcome {
  // Every reason the values were refused; empty when the channel was stored
  // (or deleted). The configuration changes only when this is empty.
  std::vector<std::string> refusals;
  // What was stored other than as given (a frequency moved to the raster).
  std::vector<std::string> notices;
  bool Stored() const { return refusals.empty(); }
};

// The channel with that Number (1..203) as the values make it, or the
// reasons they are refused, without storing it: a caller that has reasons of
// its own for the same row can list them all before storing.
struct PreparedChannel : StoreOutcome {
  int number = 0;
  bool deletes = false;    // the values delete the channel
  ChannelRecord record{};  // what is stored unless `deletes`
};
PreparedChannel PrepareChannelValues(const AppState& state, LanguageIndex language, int number,
                                     const ChannelValues& values);
// Stores a prepared channel that nothing refused.
void StorePreparedChannel(AppState& state, const PreparedChannel& prepared);

// Prepares and, when nothing was refused, stores the channel.
StoreOutcome StoreChannelValues(AppState& state, LanguageIndex language, int number, const ChannelValues& values);

// The limits of the band as a user reads them: "136-173.9975 MHz".
std::string BandRangeText(double low, double high);

// A frequency as a user reads it: "145.5", "173.9975".
std::string MhzValueText(double mhz);

}  // namespace tolvaro
