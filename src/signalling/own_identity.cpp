/*
 * Applies a new own identity to the DTMF and 5-Tone records and rewrites the codes that carry the
 * old one. Each code is turned into its shown text, rewritten when its shape matches, and stored
 * back only if the text changed, so untouched codes keep their bytes.
 */
#include "signalling/own_identity.h"

#include <algorithm>
#include <array>

#include "core/text_helpers.h"
#include "signalling/five_tone_codes.h"

namespace tolvaro {

namespace {

constexpr std::array<std::string_view, kDtmfSeparatorCount> kSeparatorTexts{"A", "B", "C", "D", "*", "#"};
// Used for any separator value outside 10..15 and for any position outside 0..5.
constexpr int kDefaultSeparatorPosition = 4;  // "*"

bool AllDigitsIn(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Keeps at most three characters and pads with '0', so "7" becomes "700" and "12345" becomes
// "123".
std::string PaddedDtmfId(std::string_view id) {
  std::string padded(id.substr(0, 3));
  padded.resize(3, '0');
  return padded;
}

void StoreToneEntryCode(ToneCodeEntry& entry, const std::string& code) {
  entry.Code = FixedText<kFiveToneCodeWidth>::WithNul(std::string_view(code).substr(0, kFiveToneCodeWidth));
  // Len follows the cut text, so a code longer than 40 characters keeps only its first 40.
  entry.Len = static_cast<std::uint8_t>(std::min(code.size(), kFiveToneCodeWidth));
}

}  // namespace

std::string DtmfSeparatorText(int position) {
  const bool listed = position >= 0 && position < static_cast<int>(kSeparatorTexts.size());
  return std::string(kSeparatorTexts[static_cast<std::size_t>(listed ? position : kDefaultSeparatorPosition)]);
}

int DtmfSeparatorPosition(const DtmfSettings& dtmf) {
  return dtmf.Separator >= 10 && dtmf.Separator <= 15 ? dtmf.Separator - 10 : kDefaultSeparatorPosition;
}

// Only two shapes are rewritten: three digits, the separator and three digits, where "123*456"
// with id "789" gives "123*789"; or the separator and three digits. Any other text is returned
// unchanged.
std::string DtmfCodeWithOwnId(std::string_view shown, std::string_view separator, std::string_view id) {
  const std::string t(shown);
  if (t.size() == 7 && AllDigitsIn(t.substr(0, 3)) && AllDigitsIn(t.substr(4)) && t.substr(3, 1) == separator)
    return t.substr(0, 4) + std::string(id);
  if (t.size() == 4 && AllDigitsIn(t.substr(1)) && t.substr(0, 1) == separator) return std::string(separator) + std::string(id);
  return t;
}

void SetDtmfOwnId(DtmfSettings& dtmf, std::string_view id) {
  const std::string digits = PaddedDtmfId(id);
  dtmf.SelfId = FixedText<3>::From(digits);
  const std::string separator = DtmfSeparatorText(DtmfSeparatorPosition(dtmf));
  auto move = [&](auto& code, std::int16_t& len) {
    const std::string shown = ShownDtmfCode(code, len);
    const std::string moved = DtmfCodeWithOwnId(shown, separator, digits);
    if (moved != shown) StoreDtmfCode(moved, code, len);
  };
  for (auto& memory : dtmf.Memory) move(memory.Code, memory.Len);
  move(dtmf.BeginCode, dtmf.BeginLen);
  move(dtmf.EndCode, dtmf.EndLen);
}

std::string FiveToneCodeOf(const ToneCodeEntry& entry) {
  std::string code(entry.Code.TextView());
  // Truncates to Len, or pads with "E" when the text is shorter than Len.
  code.resize(entry.Len, 'E');
  return code;
}

void MoveFiveToneIdentityCodes(FiveToneSettings& t, std::string_view previous, std::string_view id) {
  const std::string ownId(id);
  auto update = [&](const std::string& code) {
    // A code of more than two characters starting with "E2" or "E6" becomes that prefix plus the
    // new identity, and any characters after the prefix are dropped.
    if (code.size() > 2 && (code.starts_with("E2") || code.starts_with("E6")))
      return StoreToneCode(code.substr(0, 2) + ownId, ownId);
    // Matching against the previous identity finds ANI codes that still carry it, and placeholder
    // codes are left for a later save. The last five characters are then replaced with the new
    // identity.
    if (IsAniCode(code, previous) && !code.ends_with(kSelfIdPlaceholder))
      return StoreToneCode(code.substr(0, code.size() - 5) + ownId, ownId);
    return code;
  };
  auto move = [&](ToneCodeEntry& entry) {
    const std::string code = FiveToneCodeOf(entry);
    const std::string moved = update(code);
    if (moved != code) StoreToneEntryCode(entry, moved);
  };
  move(t.BeginCode);
  move(t.EndCode);
  for (ToneCodeEntry& entry : t.Entry) move(entry);
}

void SetFiveToneOwnId(FiveToneSettings& t, std::string_view id) {
  // Read before SelfId is overwritten, because it is the identity that ANI codes are matched
  // against.
  const std::string previous = t.SelfId.Text();
  t.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul(id.substr(0, kFiveToneSelfIdWidth));
  // SelfId may hold six characters, but IdLen is capped at the five identity digit bytes the image
  // has.
  t.IdLen = static_cast<std::uint8_t>(std::min(id.size(), kFiveToneSelfIdDigits));
  MoveFiveToneIdentityCodes(t, previous, id);
}

}  // namespace tolvaro
