#pragma once
// How an exchange with the radio ended, and the one place where each ending
// becomes the user's text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/comm_mode.h"
#include "text/language.h"

namespace tolvaro {

enum class LinkOutcome : std::uint8_t {
  Success,
  Cancelled,        // the user cancelled (Cancel, Esc, Ctrl+C) or declined the confirmation
  PortOpenFailed,   // the serial port could not be opened or set up
  PortLost,         // the port went away during the exchange
  NoAnswer,         // the radio stayed silent after every resend (and the setting search)
  WrongModel,
  WrongVersion,
  BandMismatch,     // a write to a radio of another band
  Killed,           // a write to a remotely killed radio
  Stunned,          // a write to a remotely stunned radio
  PasswordRefused,  // the radio's password differs from the one given
  PasswordNotSet,   // a password was given but the radio has none
  EncodeFailed,     // the records could not be encoded; nothing was sent
  VerifyFailed,     // the write ended, but reading it back found blocks that differ
  VerifyCancelled,  // the write ended; the user cancelled reading it back, so it was not checked
};

// A short fixed name of the outcome ("success", "no-answer", ...) for
// summaries that scripts read.
std::string_view LinkOutcomeName(LinkOutcome outcome);

// The user ended the exchange (before or after the write itself had ended).
constexpr bool IsCancelled(LinkOutcome outcome) {
  return outcome == LinkOutcome::Cancelled || outcome == LinkOutcome::VerifyCancelled;
}

// The reason in one line (the radio's identity messages, "port lost", ...);
// empty for Success.
std::string LinkOutcomeReason(LinkOutcome outcome, CommMode mode, const Language& language);

// What the exchange as a whole did: the completion text of a read or write
// (TextKey::ReadDone, TextKey::WriteDone), the cancel text, or the failure text of the
// exchange (2006 to 2008); empty for a completed embedded-information read.
std::string LinkOutcomeSummary(LinkOutcome outcome, CommMode mode, const Language& language);

// The blocks that verify after write found different, for the user: the
// first few addresses and how many differ ("Differing blocks: 0x0120,
// 0x3FF0 (2 of 1008)").
std::string DifferingBlocksText(const std::vector<std::uint16_t>& addresses, std::size_t blocksChecked,
                                LanguageIndex language);

// The user's whole text: the reason (when it says more than the summary) and
// the summary, one per line.
std::string LinkOutcomeText(LinkOutcome outcome, CommMode mode, const Language& language);

}  // namespace tolvaro
