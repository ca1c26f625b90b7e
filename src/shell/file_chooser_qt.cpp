#include "shell/file_chooser_qt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "shell/dialog_folder.h"

namespace tolvaro {
namespace {

const QString kLastFolderKey = QStringLiteral("Dialogs/LastFolder");

}  // namespace

std::string DialogFileChooser::LastFolder() const {
  if (settingsFile_.empty()) return {};
  const QSettings settings(QString::fromStdString(settingsFile_), QSettings::IniFormat);
  return settings.value(kLastFolderKey).toString().toStdString();
}

void DialogFileChooser::Remember(const QString& chosen) const {
  if (settingsFile_.empty()) return;
  QSettings settings(QString::fromStdString(settingsFile_), QSettings::IniFormat);
  settings.setValue(kLastFolderKey, QFileInfo(chosen).absolutePath());
}

QString DialogFileChooser::StartFolder(const std::string& preset) const {
  const auto documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  const auto home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString();
  return QString::fromStdString(DialogStartFolder(preset, LastFolder(), documents, home));
}

std::optional<std::string> DialogFileChooser::OpenFile(const std::string& filter, const std::string& preset) {
  const QString path =
      QFileDialog::getOpenFileName(parent_, QString(), StartFolder(preset), QString::fromStdString(filter));
  if (path.isEmpty()) return std::nullopt;
  Remember(path);
  return path.toStdString();
}

std::optional<std::string> DialogFileChooser::SaveFile(const std::string& filter, const std::string& preset) {
  QFileDialog dialog(parent_, QString(), StartFolder(preset), QString::fromStdString(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("dat"));
  if (!preset.empty()) dialog.selectFile(QFileInfo(QString::fromStdString(preset)).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().front();
  Remember(path);
  return path.toStdString();
}

}  // namespace tolvaro
