#pragma once
// A prompt for runs without a user (the command line): every message goes to
// a stream, confirmations are answered yes, a Retry/Cancel question is
// answered Retry a limited number of times and then Cancel, and a password
// request is refused, so that a wrong or missing password fails the exchange
// instead of waiting for input (the exchange's outcome says why).

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/prompt.h"

namespace tolvaro {

class BatchPrompt : public Prompt {
 public:
  BatchPrompt(std::ostream& out, int retries);
  // Every line printed goes to `sink` instead of a stream (one call per line,
  // without its line end).
  BatchPrompt(std::function<void(std::string_view)> sink, int retries)
      : sink_(std::move(sink)), retriesLeft_(retries) {}

  PromptAnswer Show(const PromptMessage& message) override;
  std::optional<std::string> AskPassword(std::string_view caption) override;

  // Called before every message, e.g. to end a progress line.
  void SetBeforeMessage(std::function<void()> action) { before_ = std::move(action); }
  // While quiet, plain messages (OK button only) are not printed: during an
  // exchange the caller prints the exchange's outcome instead.
  void SetQuiet(bool quiet) { quiet_ = quiet; }

 private:
  void Print(std::string_view text);

  std::function<void(std::string_view)> sink_;
  int retriesLeft_;
  bool quiet_ = false;
  std::function<void()> before_;
};

}  // namespace tolvaro
