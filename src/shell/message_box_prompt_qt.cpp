#include "shell/message_box_prompt_qt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "shell/details_message_dialog.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {

namespace {

QMessageBox::Icon BoxIcon(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

PromptAnswer MessageBoxPrompt::Show(const PromptMessage& message) {
  QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
  const QString title = message.title.empty() ? QStringLiteral("Tolvaro") : QText(message.title);
  // A list of details (refused rows) is shown at once, in a box that scrolls.
  if (message.detailsAsList && message.buttons == PromptButtons::Ok && !message.details.empty()) {
    DetailsMessageDialog dialog(BoxIcon(message.icon), title,
                                QText(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                QText(message.details), parent);
    dialog.exec();
    return PromptAnswer::Ok;
  }
  QMessageBox box(parent);
  box.setIcon(BoxIcon(message.icon));
  box.setWindowTitle(title);
  box.setText(QText(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
  switch (box.exec()) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Retry: return PromptAnswer::Retry;
    default: return PromptAnswer::Cancel;
  }
}

std::optional<std::string> MessageBoxPrompt::AskPassword(std::string_view caption) {
  if (asker_) return asker_(caption);
  bool ok = false;
  const auto text = QInputDialog::getText(parent_ ? parent_.data() : QApplication::activeWindow(),
                                          QText(caption), QText(caption),
                                          QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return RecordBytes(text);
}

}  // namespace tolvaro
