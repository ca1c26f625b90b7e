/*
 * Answers are taken from the front of their scripts in order; every message and password caption
 * is kept for tests to inspect.
 */
#include "testing/scripted_prompt.h"

namespace tolvaro {

PromptAnswer ScriptedPrompt::Show(const PromptMessage& message) {
  messages_.push_back(message);
  if (answers_.empty()) {
    // An OK-only box can only answer OK, whatever the fallback is.
    return message.buttons == PromptButtons::Ok ? PromptAnswer::Ok : fallback_;
  }
  const auto a = answers_.front();
  answers_.pop_front();
  return a;
}

std::optional<std::string> ScriptedPrompt::AskPassword(std::string_view caption) {
  password_captions_.emplace_back(caption);
  // Once the script is exhausted every request gets nullopt, the same as a scripted nullopt.
  if (passwords_.empty()) return std::nullopt;
  auto pw = passwords_.front();
  passwords_.pop_front();
  return pw;
}

// Keeps only each message's text, in the order the messages were shown.
std::vector<std::string> ScriptedPrompt::Texts() const {
  std::vector<std::string> out;
  out.reserve(messages_.size());
  for (const auto& m : messages_) out.push_back(m.text);
  return out;
}

}  // namespace tolvaro
