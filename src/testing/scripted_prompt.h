#pragma once
// A Prompt that records every message and answers from a script, for tests
// and for non-interactive runs.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/prompt.h"

namespace tolvaro {

class ScriptedPrompt : public Prompt {
 public:
  // Answers used once the script is exhausted.
  explicit ScriptedPrompt(PromptAnswer fallback = PromptAnswer::Ok) : fallback_(fallback) {}

  void Answer(PromptAnswer a) { answers_.push_back(a); }
  void AnswerPassword(std::optional<std::string> pw) { passwords_.push_back(std::move(pw)); }

  PromptAnswer Show(const PromptMessage& message) override;
  std::optional<std::string> AskPassword(std::string_view caption) override;

  const std::vector<PromptMessage>& Messages() const { return messages_; }
  std::vector<std::string> Texts() const;
  const std::vector<std::string>& PasswordCaptions() const { return password_captions_; }
  void Clear() { messages_.clear(); password_captions_.clear(); }

 private:
  PromptAnswer fallback_;
  std::deque<PromptAnswer> answers_;
  std::deque<std::optional<std::string>> passwords_;
  std::vector<PromptMessage> messages_;
  std::vector<std::string> password_captions_;
};

}  // namespace tolvaro
