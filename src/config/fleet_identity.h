#pragma once
// The own identities of each radio of a fleet: radios that share one
// configuration are numbered in port order from a start value (DTMF own ID
// N, N+1, ...; 5-Tone own identity M, M+1, ...), and a radio may be given its
// own value instead.

#include <optional>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "text/language.h"

namespace tolvaro {

inline constexpr int kLargestDtmfOwnId = 999;         // three digits
inline constexpr int kLargestFiveToneOwnId = 99999;   // five digits

// What one radio is given; nothing keeps the configuration's value.
struct RadioIdentities {
  std::optional<int> dtmf;
  std::optional<int> fiveTone;
  friend bool operator==(const RadioIdentities&, const RadioIdentities&) = default;
};

// The identities as the record holds them: "007", "01234".
std::string DtmfOwnIdText(int id);
std::string FiveToneOwnIdText(int id);

struct FleetNumbering {
  std::vector<RadioIdentities> radios;  // in port order
  std::string error;                    // empty when the numbering is sound
};

// Numbers the radios of a fleet: radio i (0-based, in port order) gets
// start + i unless `given[i]` names its own value. Refused (error set) when a
// number runs past the identity's digits or two radios would share an
// identity. The refusal is told in `language`.
FleetNumbering NumberFleet(std::optional<int> dtmfStart, std::optional<int> fiveToneStart,
                           const std::vector<RadioIdentities>& given,
                           LanguageIndex language = LanguageIndex::English);

// Gives the configuration the identities and moves every code that carries
// them (DTMF special calls, 5-Tone begin/end codes, ANI and PTT ID entries).
void GiveOwnIdentities(ConfigRecord& config, const RadioIdentities& identities);

// "DTMF ID 101, 5-Tone ID 12001" (in `language`); empty when nothing is given.
std::string IdentitiesText(const RadioIdentities& identities, LanguageIndex language = LanguageIndex::English);

}  // namespace tolvaro
