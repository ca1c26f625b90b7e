#pragma once
// The Prompt of the windowed programs: message boxes and a password entry,
// owned by a parent window.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/prompt.h"

namespace tolvaro {

class MessageBoxPrompt : public Prompt {
 public:
  explicit MessageBoxPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  // The program's own password window; without one a plain entry is used.
  using PasswordAsker = std::function<std::optional<std::string>(std::string_view caption)>;
  void SetPasswordAsker(PasswordAsker asker) { asker_ = std::move(asker); }

  PromptAnswer Show(const PromptMessage& message) override;
  std::optional<std::string> AskPassword(std::string_view caption) override;

 private:
  QPointer<QWidget> parent_;
  PasswordAsker asker_;
};

}  // namespace tolvaro
