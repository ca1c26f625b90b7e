#pragma once
// The radio's own identities (the DTMF own ID and the 5-Tone own identity)
// and the codes that carry them. Changing an identity moves every code that
// carries the old one: the editors do it when the user leaves the identity
// field, and a fleet write does it for each radio it numbers.

#include <algorithm>
#include <string>
#include <string_view>

#include "core/text_helpers.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone.h"

namespace tolvaro {

// A DTMF code as the editor shows it: "*" and "#" where the record holds "E"
// and "F", cut to its length.
template <std::size_t W>
std::string ShownDtmfCode(const FixedText<W>& code, int len) {
  const std::string display = DtmfDigitsToDisplay(code.TextView());
  return display.substr(0, static_cast<std::size_t>(std::max(len, 0)));
}

// Stores a shown DTMF code back into its record text and length.
template <std::size_t W>
void StoreDtmfCode(std::string_view text, FixedText<W>& code, std::int16_t& len) {
  const std::string stored = DisplayToDtmfDigits(text.substr(0, W));
  code = FixedText<W>::WithNul(stored);
  len = static_cast<std::int16_t>(stored.size());
}

inline constexpr int kDtmfSeparatorCount = 6;

// The separator as the editor's list shows it: position 0..5 gives "A" ..
// "D", "*", "#" (positions outside the list give "*", the list's default).
std::string DtmfSeparatorText(int position);
// The list position of the record's separator (stored 10..15; "*" otherwise).
int DtmfSeparatorPosition(const DtmfSettings& dtmf);

// A shown code that is a special call (an ANI call: three digits, the
// separator, three digits; or a PTT ID call: the separator, three digits)
// with its identity replaced by `id`; any other code unchanged.
std::string DtmfCodeWithOwnId(std::string_view shown, std::string_view separator, std::string_view id);

// Gives the record the DTMF own ID `id` (completed with "0" to three digits)
// and moves the special calls of the memories, the begin and the end code to
// it. Codes that do not change keep their bytes.
void SetDtmfOwnId(DtmfSettings& dtmf, std::string_view id);

// The code a 5-Tone entry holds: cut to its length, completed with "E" where
// it is shorter.
std::string FiveToneCodeOf(const ToneCodeEntry& entry);

// Moves every 5-Tone code carrying the identity from `previous` to `id`: the
// data calls "E2..." and "E6..." take `id` whole, ANI calls of `previous` end
// in `id`. Begin, end and every decode entry; codes that do not change keep
// their bytes.
void MoveFiveToneIdentityCodes(FiveToneSettings& fiveTone, std::string_view previous, std::string_view id);

// Gives the record the 5-Tone own identity `id` (five digits) and moves the
// codes carrying the identity it held before.
void SetFiveToneOwnId(FiveToneSettings& fiveTone, std::string_view id);

}  // namespace tolvaro
