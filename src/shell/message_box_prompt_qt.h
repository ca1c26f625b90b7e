#pragma once
// The Prompt of the windowed programs: message boxes and a password entry,
// owned by a parent window.

#include <QPointer>
#include <QWidget>

#include "core/prompt.h"

namespace tolvaro {

class MessageBoxPrompt : public Prompt {
 public:
  explicit MessageBoxPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  PromptAnswer Show(const PromptMessage& message) override;
  std::optional<std::string> AskPassword(std::string_view caption) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tolvaro
