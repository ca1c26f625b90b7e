/*
 * Builds a message-box text from a heading and a list of refused lines, keeping the visible text
 * short and putting the full list in the details.
 */
#include "shell/refusal_message.h"

namespace tolvaro {

PromptMessage RefusalMessage(Msg heading, const std::vector<std::string>& lines, PromptIcon icon,
                             LanguageIndex language) {
  PromptMessage message{MessageText(heading, language), PromptButtons::Ok, icon, {}};
  for (std::size_t i = 0; i < lines.size() && i < kRefusalLinesShown; ++i) message.text += "\n" + lines[i];
  if (lines.size() > kRefusalLinesShown) {
    std::string more = MessageText(Msg::MoreInDetails, language);
    if (const auto at = more.find("%1"); at != std::string::npos)
      more.replace(at, 2, std::to_string(lines.size() - kRefusalLinesShown));
    message.text += "\n" + more;
    for (const auto& line : lines) message.details += line + "\n";
  }
  return message;
}

}  // namespace tolvaro
