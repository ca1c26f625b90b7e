/*
 * Strips keyboard accelerators from a caption in one left-to-right pass. A bracketed accelerator
 * such as "(&O)", or its full-width form, is dropped together with the spaces before it. A lone
 * "&" is dropped, "&&" becomes one "&", and every other byte is copied unchanged.
 */
#include "text/title_text.h"

namespace tolvaro {
namespace {

// "(&X)" or the full-width "（&X）" at `pos`: its length in bytes, else 0.
std::size_t BracketedAccelerator(std::string_view s, std::size_t pos) {
  constexpr std::string_view kOpenWide = "\xEF\xBC\x88", kCloseWide = "\xEF\xBC\x89";  // （ ）
  std::size_t open = 0;
  if (s.substr(pos, 1) == "(") open = 1;
  else if (s.substr(pos, kOpenWide.size()) == kOpenWide) open = kOpenWide.size();
  else return 0;
  const std::size_t amp = pos + open;
  // The bracket must hold "&" and exactly one byte that is neither "&" nor a space, so "(&O)" is 4
  // bytes and "（&A）" is 3+2+3 = 8, while a multi-byte letter after "&" never matches.
  if (amp + 2 > s.size() || s[amp] != '&' || s[amp + 1] == '&' || s[amp + 1] == ' ') return 0;
  const std::size_t close = amp + 2;
  if (s.substr(close, 1) == ")") return close + 1 - pos;
  if (s.substr(close, kCloseWide.size()) == kCloseWide) return close + kCloseWide.size() - pos;
  return 0;
}

}  // namespace

std::string TitleText(std::string_view caption) {
  std::string title;
  title.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size();) {
    if (const auto n = BracketedAccelerator(caption, i); n > 0) {
      while (!title.empty() && title.back() == ' ') title.pop_back();  // "Open (&O)" -> "Open"
      i += n;
      continue;
    }
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') title.push_back('&');
      // "&&" advances by two so its second "&" cannot start another accelerator; a lone "&" at the
      // very end is simply dropped.
      i += (i + 1 < caption.size() && caption[i + 1] == '&') ? 2 : 1;
      continue;
    }
    title.push_back(caption[i++]);
  }
  return title;
}

}  // namespace tolvaro
