/*
 * Shows a PromptMessage as a modal QMessageBox and maps the button pressed back to a PromptAnswer;
 * asks for a password through a registered asker or a masked input dialog. The parent is held in a
 * QPointer, so when it is gone or was never set the dialogs are parented to the active window
 * instead.
 */
#include "shell/message_box_prompt_qt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "text/qstring_text_qt.h"

namespace tolvaro {

PromptAnswer MessageBoxPrompt::Show(const PromptMessage& message) {
  QMessageBox box(parent_ ? parent_.data() : QApplication::activeWindow());
  switch (message.icon) {
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::None: break;
  }
  // An empty title falls back to the program's name.
  box.setWindowTitle(message.title.empty() ? QStringLiteral("Tolvaro") : QText(message.title));
  // Windows line ends in the text become plain newlines.
  box.setText(QText(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // The details appear under the box's "Show Details" expander only when present.
  if (!message.details.empty()) box.setDetailedText(QText(message.details));
  switch (message.buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case PromptButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case PromptButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case PromptButtons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
  }
  // Any result other than the four named buttons, Cancel included, gives Cancel.
  switch (box.exec()) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Retry: return PromptAnswer::Retry;
    default: return PromptAnswer::Cancel;
  }
}

std::optional<std::string> MessageBoxPrompt::AskPassword(std::string_view caption) {
  // A registered asker replaces the plain entry entirely.
  if (asker_) return asker_(caption);
  bool ok = false;
  // The caption serves as both the title and the label; pressing OK on an empty field returns an
  // empty string, not nullopt.
  const auto text = QInputDialog::getText(parent_ ? parent_.data() : QApplication::activeWindow(),
                                          QText(caption), QText(caption),
                                          QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return RecordBytes(text);
}

}  // namespace tolvaro
