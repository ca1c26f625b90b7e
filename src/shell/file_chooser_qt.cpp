#include "shell/file_chooser_qt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "shell/dialog_folder.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

const QString kLastFolderKey = QStringLiteral("Dialogs/LastFolder");

}  // namespace

std::string DialogFileChooser::LastFolder() const {
  if (settingsFile_.empty()) return {};
  const QSettings settings(QPath(settingsFile_), QSettings::IniFormat);
  return PathBytes(settings.value(kLastFolderKey).toString());
}

void DialogFileChooser::Remember(const QString& chosen) const {
  if (settingsFile_.empty()) return;
  QSettings settings(QPath(settingsFile_), QSettings::IniFormat);
  settings.setValue(kLastFolderKey, QFileInfo(chosen).absolutePath());
}

QString DialogFileChooser::StartFolder(const std::string& preset) const {
  const auto documents = PathBytes(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  const auto home = PathBytes(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
  return QPath(DialogStartFolder(preset, LastFolder(), documents, home));
}

std::optional<std::string> DialogFileChooser::OpenFile(const std::string& filter, const std::string& preset) {
  const QString path =
      QFileDialog::getOpenFileName(parent_, QString(), StartFolder(preset), QText(filter));
  if (path.isEmpty()) return std::nullopt;
  Remember(path);
  return PathBytes(path);
}

std::optional<std::string> DialogFileChooser::SaveFile(const std::string& filter, const std::string& preset) {
  QFileDialog dialog(parent_, QString(), StartFolder(preset), QText(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("dat"));
  if (!preset.empty()) dialog.selectFile(QFileInfo(QPath(preset)).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().front();
  Remember(path);
  return PathBytes(path);
}

}  // namespace tolvaro
