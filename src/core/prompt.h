#pragma once
// How model code talks to the user: a message with buttons and an icon, a
// password entry. The GUI answers with message boxes, the command line with
// stderr and fixed answers, tests with ScriptedPrompt.

#include <optional>
#include <string>
#include <string_view>

namespace tolvaro {

enum class PromptIcon { None, Information, Warning, Critical, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

struct PromptMessage {
  std::string text;
  PromptButtons buttons = PromptButtons::Ok;
  PromptIcon icon = PromptIcon::None;
  std::string title;
  // More about the message, shown on request (the GUI's "Show Details...")
  // and printed after the text by the command line; empty for most.
  std::string details{};
};

class Prompt {
 public:
  virtual ~Prompt() = default;
  // Shows a message and returns the button the user chose.
  virtual PromptAnswer Show(const PromptMessage& message) = 0;
  // Asks for a password; nothing when the user cancels.
  virtual std::optional<std::string> AskPassword(std::string_view caption) = 0;

  // Shorthand for a message with only an OK button.
  void Tell(std::string_view text, PromptIcon icon = PromptIcon::None, std::string_view title = {}) {
    Show({std::string(text), PromptButtons::Ok, icon, std::string(title)});
  }
};

}  // namespace tolvaro
