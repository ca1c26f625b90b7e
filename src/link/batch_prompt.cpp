/*
 * Answers prompts without a user and writes each message as one line through a sink. The stream
 * constructor wraps the stream in such a sink, and Show decides the answer from the message's
 * buttons alone.
 */
#include "link/batch_prompt.h"

namespace tolvaro {

BatchPrompt::BatchPrompt(std::ostream& out, int retries)
    : BatchPrompt(
          [&out](std::string_view line) {
            out << line << '\n';
            // Flushed per line so that the messages appear at once, interleaved correctly with
            // other output.
            out.flush();
          },
          retries) {}

void BatchPrompt::Print(std::string_view text) {
  if (before_) before_();
  std::string line;
  // Carriage returns are dropped so that text written with CR LF line ends prints as plain lines.
  for (const char c : text)
    if (c != '\r') line.push_back(c);
  sink_(line);
}

PromptAnswer BatchPrompt::Show(const PromptMessage& message) {
  switch (message.buttons) {
    case PromptButtons::OkCancel:
      return PromptAnswer::Ok;  // a confirmation: the command itself asked for it
    case PromptButtons::YesNo:
      return PromptAnswer::Yes;
    case PromptButtons::YesNoCancel:
      return PromptAnswer::No;  // nothing unsaved in a batch run
    case PromptButtons::RetryCancel:
      Print(message.text);
      // Retry questions print even while quiet. With `retries` 2 the answers are Retry, Retry,
      // then Cancel for every later question.
      if (retriesLeft_ > 0) {
        --retriesLeft_;
        Print("Retrying.");
        return PromptAnswer::Retry;
      }
      return PromptAnswer::Cancel;
    case PromptButtons::Ok:
      break;
  }
  // Only plain OK messages obey quiet.
  if (!quiet_) Print(message.text);
  return PromptAnswer::Ok;
}

// Refusing the password returns no input, so the exchange ends instead of blocking.
std::optional<std::string> BatchPrompt::AskPassword(std::string_view) { return std::nullopt; }

}  // namespace tolvaro
