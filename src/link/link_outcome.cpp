/*
 * Turns a LinkOutcome into text: a fixed name for scripts, a one-line reason taken from the
 * message table or the language texts, a summary of the whole exchange that depends on the mode,
 * and the user's text joined from reason and summary. DifferingBlocksText formats the result of
 * verify after write on its own. LinkOutcomeText relies on the empty results the other two give:
 * the reason is empty for Success, and the summary is empty for a successful embedded-information
 * read.
 */
#include "link/link_outcome.h"

#include <cstdio>

#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

// Every mode other than Read and Write gets the InfoReadFailed text.
TextKey FailureKey(CommMode mode) {
  return mode == CommMode::Read    ? TextKey::ReadFailed
         : mode == CommMode::Write ? TextKey::WriteFailed
                                   : TextKey::InfoReadFailed;
}

}  // namespace

std::string_view LinkOutcomeName(LinkOutcome outcome) {
  switch (outcome) {
    case LinkOutcome::Success: return "success";
    case LinkOutcome::Cancelled: return "cancelled";
    case LinkOutcome::PortOpenFailed: return "port-open-failed";
    case LinkOutcome::PortLost: return "port-lost";
    case LinkOutcome::NoAnswer: return "no-answer";
    case LinkOutcome::WrongModel: return "wrong-model";
    case LinkOutcome::WrongVersion: return "wrong-version";
    case LinkOutcome::BandMismatch: return "band-mismatch";
    case LinkOutcome::Killed: return "killed";
    case LinkOutcome::Stunned: return "stunned";
    case LinkOutcome::PasswordRefused: return "password-refused";
    case LinkOutcome::PasswordNotSet: return "password-not-set";
    case LinkOutcome::EncodeFailed: return "encode-failed";
    case LinkOutcome::VerifyFailed: return "verify-failed";
    case LinkOutcome::VerifyCancelled: return "verify-cancelled";
  }
  // Reached only for a value that matches none of the cases above.
  return "unknown";
}

std::string LinkOutcomeReason(LinkOutcome outcome, CommMode mode, const Language& language) {
  const auto msg = [&language](Msg m) { return MessageText(m, language.Index()); };
  switch (outcome) {
    case LinkOutcome::Success: return {};
    // A cancelled write has its own text; any other mode uses the read text.
    case LinkOutcome::Cancelled: return msg(mode == CommMode::Write ? Msg::WriteCancelled : Msg::ReadCancelled);
    case LinkOutcome::PortOpenFailed: return language.Text(TextKey::PortCannotOpen);
    case LinkOutcome::PortLost: return msg(Msg::PortLost);
    case LinkOutcome::NoAnswer: return msg(Msg::NoAnswer);
    case LinkOutcome::WrongModel: return msg(Msg::ModelWrong);
    case LinkOutcome::WrongVersion: return msg(Msg::VersionWrong);
    case LinkOutcome::BandMismatch: return msg(Msg::BandWrong);
    case LinkOutcome::Killed: return msg(Msg::RadioKilled);
    case LinkOutcome::Stunned: return msg(Msg::RadioStunned);
    case LinkOutcome::PasswordRefused: return msg(Msg::PasswordRefused);
    case LinkOutcome::PasswordNotSet: return msg(Msg::PasswordNotSet);
    case LinkOutcome::EncodeFailed: return msg(Msg::EncodeFailed);
    case LinkOutcome::VerifyFailed: return msg(Msg::VerifyFailed);
    case LinkOutcome::VerifyCancelled: return msg(Msg::VerifyCancelled);
  }
  return {};
}

std::string LinkOutcomeSummary(LinkOutcome outcome, CommMode mode, const Language& language) {
  if (outcome == LinkOutcome::Success) {
    if (mode == CommMode::Read) return language.Text(TextKey::ReadDone);
    if (mode == CommMode::Write) return language.Text(TextKey::WriteDone);
    return {};
  }
  // Both cancel outcomes use the reason itself as the summary, so LinkOutcomeText finds the two
  // equal and shows the line once.
  if (IsCancelled(outcome)) return LinkOutcomeReason(outcome, mode, language);
  // Every other failure gets the mode's failure text; the specific cause is left to the reason.
  return language.Text(FailureKey(mode));
}

std::string DifferingBlocksText(const std::vector<std::uint16_t>& addresses, std::size_t blocksChecked,
                                LanguageIndex language) {
  // At most eight addresses are named, but the count in brackets covers all of them: 10 differing
  // blocks of 1008 checked give eight addresses, then ", ..." and " (10 / 1008)".
  constexpr std::size_t kNamed = 8;
  std::string text = MessageText(Msg::VerifyDifferingBlocks, language);
  for (std::size_t i = 0; i < addresses.size() && i < kNamed; ++i) {
    char address[16];
    // Addresses after the first get a ", " prefix; %04X prints four uppercase hex digits, so ",
    // 0x3FF0" takes 9 of the 16 bytes including the NUL.
    std::snprintf(address, sizeof address, "%s0x%04X", i == 0 ? "" : ", ", addresses[i]);
    text += address;
  }
  if (addresses.size() > kNamed) text += ", ...";
  text += " (" + std::to_string(addresses.size()) + " / " + std::to_string(blocksChecked) + ")";
  return text;
}

std::string LinkOutcomeText(LinkOutcome outcome, CommMode mode, const Language& language) {
  const auto reason = LinkOutcomeReason(outcome, mode, language);
  const auto summary = LinkOutcomeSummary(outcome, mode, language);
  // An embedded-information read that completed shows its window, not a
  // message; its text still names the outcome (in the serial trace).
  if (outcome == LinkOutcome::Success && summary.empty()) return language.Text(TextKey::InfoReadDone);
  // An empty reason (Success) or one equal to the summary (a cancel) leaves only the summary, so a
  // successful read shows just the ReadDone text.
  if (reason.empty() || reason == summary) return summary;
  if (summary.empty()) return reason;
  // A write with no answer, for example, gives the no-answer line followed by the write-failed
  // line.
  return reason + "\n" + summary;
}

}  // namespace tolvaro
