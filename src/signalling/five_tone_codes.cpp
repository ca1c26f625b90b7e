/*
 * Turns 5-Tone codes into the form the radio stores and back for display. A code is repeat-coded
 * by replacing each character equal to the previous output character with "E", except inside a
 * kept range. StoreToneCode uses IsAniCode to decide which characters of an ANI code must stay
 * literal, and Mid5ToneNoE reverses the coding.
 */
#include "signalling/five_tone_codes.h"

namespace tolvaro {

namespace {

bool IsSeparatorDigit(char c) { return c >= 'A' && c <= 'F'; }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Repeat coding of `code` where the characters at `keepFrom`..`keepTo`
// (0-based, inclusive) stay as they are.
std::string RepeatCodeKeeping(std::string_view code, std::size_t keepFrom, std::size_t keepTo) {
  // Comparing with out.back() instead of code[i-1] makes runs alternate: "111" gives "1E1",
  // because the third "1" follows an "E".
  std::string out;
  out.reserve(code.size());
  for (std::size_t i = 0; i < code.size(); ++i) {
    const bool keep = i >= keepFrom && i <= keepTo;
    out.push_back(!keep && i > 0 && code[i] == out.back() ? 'E' : code[i]);
  }
  return out;
}

constexpr std::size_t kNone = std::string_view::npos;

}  // namespace

std::string RepeatCode(std::string_view code) {
  // With "E1" and more than eight characters, only the first eight are coded, so "E1223344556"
  // keeps "556" as written.
  if (code.substr(0, 2) == "E1" && code.size() > 8)
    return RepeatCodeKeeping(code.substr(0, 8), kNone, kNone) + std::string(code.substr(8));
  return RepeatCodeKeeping(code, kNone, kNone);
}

bool IsAniCode(std::string_view code, std::string_view ownId) {
  if (code.size() <= 9) return false;
  // A placeholder code is five called digits, an optional separator at index 5, then the six
  // characters "SelfID", giving 11 or 12 characters.
  if (EndsWith(code, kSelfIdPlaceholder))
    return code.size() == 11 || (code.size() == 12 && IsSeparatorDigit(code[5]));
  if (ownId.size() != 5) return false;
  const std::string_view last5 = code.substr(code.size() - 5);
  const char before = code[code.size() - 6];
  // The identity may already be coded as if it followed the character before it, so "1" before
  // "12345" gives "E2345".
  const std::string asIfPreceded = RepeatCode(std::string(1, before) + std::string(ownId)).substr(1);
  if (last5 != ownId && last5 != RepeatCode(ownId) && last5 != asIfPreceded) return false;
  return code.size() == 10 || (code.size() == 11 && IsSeparatorDigit(code[5]));
}

std::string StoreToneCode(std::string_view code, std::string_view ownId) {
  if (!IsAniCode(code, ownId)) return RepeatCode(code);
  // An 11-character ANI has its separator at index 5 and the identity from index 6, so those two
  // characters never become "E".
  if (code.size() == 11) return RepeatCodeKeeping(code, 5, 6);
  return RepeatCodeKeeping(code, kNone, kNone);
}

std::string Mid5ToneNoE(std::string_view text, std::size_t start, std::size_t length) {
  std::string out;
  if (start == 0) start = 1;
  for (std::size_t i = start - 1; i < text.size() && out.size() < length; ++i) {
    char c = text[i];
    // An "E" at index 0 stays as it is, because nothing comes before it.
    if (c == 'E' && i > 0) c = out.empty() ? text[i - 1] : out.back();
    out.push_back(c);
  }
  return out;
}

}  // namespace tolvaro
