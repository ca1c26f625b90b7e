/*
 * Assigns the DTMF and 5-Tone own identities of a fleet's radios, renders them as zero-padded
 * digit strings and writes them into a configuration. NumberFleet fills the DTMF identities first
 * and goes on to 5-Tone only if the DTMF pass succeeds. Both identities go through NumberOne,
 * which fills and checks one identity across all radios in a single pass, and only the first
 * refusal found is returned.
 */
#include "config/fleet_identity.h"

#include <cstdio>
#include <set>

#include "signalling/own_identity.h"
#include "text/messages.h"

namespace tolvaro {

namespace {

std::string Digits(int id, int width) {
  char text[16];
  // Pads with zeros to the width: Digits(7, 3) gives "007" and Digits(1234, 5) gives "01234".
  std::snprintf(text, sizeof text, "%0*d", width, id);
  return text;
}

// Fills one identity of every radio; a refusal in `language` when a number
// does not fit or repeats.
std::string NumberOne(std::optional<int> start, std::vector<RadioIdentities>& radios,
                      std::optional<int> RadioIdentities::*member, int largest, Msg name, LanguageIndex language) {
  // Given and filled values are checked alike, in port order, and values filled before a refusal
  // stay in radios. Example: start 998 for three radios gives 998, 999, then 1000, which runs past
  // 999 and is refused at the third. A radio given 100 after one numbered 100 from the start is
  // refused as twice.
  std::set<int> taken;
  for (std::size_t i = 0; i < radios.size(); ++i) {
    auto& value = radios[i].*member;
    if (!value && start) value = *start + static_cast<int>(i);
    if (!value) continue;
    const std::string number = std::to_string(*value);
    if (*value < 0 || *value > largest)
      return MessageText(Msg::FleetIdTooLong, language,
                         {MessageText(name, language), number, std::to_string(largest)});
    if (!taken.insert(*value).second)
      return MessageText(Msg::FleetIdTwice, language, {MessageText(name, language), number});
  }
  return {};
}

}  // namespace

std::string DtmfOwnIdText(int id) { return Digits(id, 3); }
std::string FiveToneOwnIdText(int id) { return Digits(id, static_cast<int>(kFiveToneSelfIdDigits)); }

FleetNumbering NumberFleet(std::optional<int> dtmfStart, std::optional<int> fiveToneStart,
                           const std::vector<RadioIdentities>& given, LanguageIndex language) {
  FleetNumbering numbering{given, {}};
  numbering.error = NumberOne(dtmfStart, numbering.radios, &RadioIdentities::dtmf, kLargestDtmfOwnId,
                              Msg::FleetDtmfIdName, language);
  if (numbering.error.empty())
    numbering.error = NumberOne(fiveToneStart, numbering.radios, &RadioIdentities::fiveTone, kLargestFiveToneOwnId,
                                Msg::FleetFiveToneIdName, language);
  return numbering;
}

void GiveOwnIdentities(ConfigRecord& config, const RadioIdentities& identities) {
  // An absent identity leaves the configuration's own value untouched.
  if (identities.dtmf) SetDtmfOwnId(config.Dtmf, DtmfOwnIdText(*identities.dtmf));
  if (identities.fiveTone) SetFiveToneOwnId(config.FiveTone, FiveToneOwnIdText(*identities.fiveTone));
}

std::string IdentitiesText(const RadioIdentities& identities, LanguageIndex language) {
  std::string text;
  if (identities.dtmf) text = MessageText(Msg::FleetDtmfIdName, language) + " " + DtmfOwnIdText(*identities.dtmf);
  if (identities.fiveTone) {
    // Chinese text takes its own separator between the two parts.
    if (!text.empty()) text += language == LanguageIndex::Chinese ? "\uFF0C" : ", ";
    text += MessageText(Msg::FleetFiveToneIdName, language) + " " + FiveToneOwnIdText(*identities.fiveTone);
  }
  return text;
}

}  // namespace tolvaro
