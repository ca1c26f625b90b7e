#pragma once
// The message for many lines that could not be stored (refused CSV rows,
// pasted cells): the heading and the first few lines, then how many more;
// every line in the details, which the message box shows as a scrollable
// text that can be selected and copied. However many lines there are, the
// box stays as small as for a few.

#include <cstddef>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "text/messages.h"

namespace tolvaro {

inline constexpr std::size_t kRefusalLinesShown = 10;

PromptMessage RefusalMessage(Msg heading, const std::vector<std::string>& lines, PromptIcon icon,
                             LanguageIndex language);

}  // namespace tolvaro
