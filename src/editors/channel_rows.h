#pragma once
// Storing a channel from values that come in as a table (a CSV row, the
// cells of a spreadsheet) by the channel editor's own rules: the values are
// put into the channel editor's form as a user would choose them, and its OK
// stores the channel. A value the form cannot take, or an OK that would have
// warned, leaves the configuration exactly as it was and says why.

#include <optional>
#include <string>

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
// new channel takes the channel editor's defaults).
struct ChannelValues {
  std::optional<std::string> rx;   // MHz; empty deletes the channel
  std::optional<std::string> tx;   // MHz; empty is simplex. Unset with rx set: the offset stays
  std::optional<std::string> name; // at most 7 printable characters
  std::optional<int> step;         // position in the band's step list (StepList)
  std::optional<int> bandwidth;    // 0 25K, 1 20K, 2 12.5K
  std::optional<int> power;        // 0 high, 1 middle, 2 low
  std::optional<ToneValue> txTone;
  std::optional<ToneValue> rxTone;
  std::optional<SignalValue> signal;
  std::optional<bool> txInhibit;
  std::optional<bool> scanSkip;
};

// Stores the channel with that Number (1..203). Empty when stored (or
// deleted); otherwise the reason, with the configuration unchanged.
std::string ApplyChannelValues(AppState& state, const Language& language, int number, const ChannelValues& values);

// The limits of the band as a user reads them: "136-173.9975 MHz".
std::string BandRangeText(double low, double high);

}  // namespace tolvaro
