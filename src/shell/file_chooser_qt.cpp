#include "shell/file_chooser_qt.h"

#include <QFileDialog>

namespace tolvaro {

std::optional<std::string> DialogFileChooser::OpenFile(const std::string& filter, const std::string& preset) {
  const QString path = QFileDialog::getOpenFileName(parent_, QString(), QString::fromStdString(preset),
                                                    QString::fromStdString(filter));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> DialogFileChooser::SaveFile(const std::string& filter, const std::string& preset) {
  QFileDialog dialog(parent_, QString(), QString(), QString::fromStdString(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("dat"));
  dialog.selectFile(QString::fromStdString(preset));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace tolvaro
