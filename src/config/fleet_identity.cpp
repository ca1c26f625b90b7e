#include "config/fleet_identity.h"

#include <cstdio>
#include <set>

#include "signalling/own_identity.h"

namespace tolvaro {

namespace {

std::string Digits(int id, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, id);
  return text;
}

// Fills one identity of every radio; an error text when a number does not fit
// or repeats.
std::string NumberOne(std::optional<int> start, std::vector<RadioIdentities>& radios,
                      std::optional<int> RadioIdentities::*member, int largest, const char* name) {
  std::set<int> taken;
  for (std::size_t i = 0; i < radios.size(); ++i) {
    auto& value = radios[i].*member;
    if (!value && start) value = *start + static_cast<int>(i);
    if (!value) continue;
    if (*value < 0 || *value > largest)
      return std::string(name) + " " + std::to_string(*value) + " has more digits than the radio holds (0 to " +
             std::to_string(largest) + ")";
    if (!taken.insert(*value).second)
      return "two radios would get " + std::string(name) + " " + std::to_string(*value);
  }
  return {};
}

}  // namespace

std::string DtmfOwnIdText(int id) { return Digits(id, 3); }
std::string FiveToneOwnIdText(int id) { return Digits(id, static_cast<int>(kFiveToneSelfIdDigits)); }

FleetNumbering NumberFleet(std::optional<int> dtmfStart, std::optional<int> fiveToneStart,
                           const std::vector<RadioIdentities>& given) {
  FleetNumbering numbering{given, {}};
  numbering.error = NumberOne(dtmfStart, numbering.radios, &RadioIdentities::dtmf, kLargestDtmfOwnId, "DTMF ID");
  if (numbering.error.empty())
    numbering.error = NumberOne(fiveToneStart, numbering.radios, &RadioIdentities::fiveTone, kLargestFiveToneOwnId,
                                "5-Tone ID");
  return numbering;
}

void GiveOwnIdentities(ConfigRecord& config, const RadioIdentities& identities) {
  if (identities.dtmf) SetDtmfOwnId(config.Dtmf, DtmfOwnIdText(*identities.dtmf));
  if (identities.fiveTone) SetFiveToneOwnId(config.FiveTone, FiveToneOwnIdText(*identities.fiveTone));
}

std::string IdentitiesText(const RadioIdentities& identities) {
  std::string text;
  if (identities.dtmf) text = "DTMF ID " + DtmfOwnIdText(*identities.dtmf);
  if (identities.fiveTone)
    text += (text.empty() ? "" : ", ") + std::string("5-Tone ID ") + FiveToneOwnIdText(*identities.fiveTone);
  return text;
}

}  // namespace tolvaro
