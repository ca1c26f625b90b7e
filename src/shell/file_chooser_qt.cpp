#include "shell/file_chooser_qt.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include "shell/dialog_folder.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

const QString kLastFolderKey = QStringLiteral("Dialogs/LastFolder");

// Asks before a file is replaced, in the words of the file dialog itself.
bool ConfirmReplace(QWidget* parent, const QString& title, const QString& path) {
  const QString text =
      QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
  return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

// A save dialog for one filter. A name typed without a suffix gets the
// filter's from the dialog itself; a name with another suffix ("a.dat" for a
// CSV file) gets it added on Save, and the question before replacing a file
// is asked about the file that will be written ("a.dat.csv"), not about the
// name as typed.
class SuffixSaveDialog : public QFileDialog {
 public:
  SuffixSaveDialog(QWidget* parent, const QString& title, const QString& folder, const std::string& filter)
      : QFileDialog(parent, title, folder, QText(filter)), filter_(filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    if (const auto suffixes = FilterSuffixes(filter); !suffixes.empty()) setDefaultSuffix(QText(suffixes.front()));
  }

  // The file to write once the dialog was accepted.
  QString Chosen() const {
    if (!fitted_.isEmpty()) return fitted_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : QPath(PathWithFilterSuffix(PathBytes(files.front()), filter_));
  }

  void accept() override {
    fitted_.clear();
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo(files.front()).isDir()) {
      const QString fitted = QPath(PathWithFilterSuffix(PathBytes(files.front()), filter_));
      if (fitted != files.front()) {
        if (QFileInfo::exists(fitted) && !ConfirmReplace(this, windowTitle(), fitted)) return;
        fitted_ = fitted;
        QDialog::accept();  // the dialog's own check would ask about the typed name
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  std::string filter_;
  QString fitted_;
};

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
  return OpenFileTitled({}, filter, preset);
}

std::optional<std::string> DialogFileChooser::SaveFile(const std::string& filter, const std::string& preset) {
  return SaveFileTitled({}, filter, preset);
}

std::optional<std::string> DialogFileChooser::OpenFileTitled(const std::string& title, const std::string& filter,
                                                             const std::string& preset) {
  const QString path = QFileDialog::getOpenFileName(parent_, QText(title), StartFolder(preset), QText(filter));
  if (path.isEmpty()) return std::nullopt;
  Remember(path);
  return PathBytes(path);
}

std::optional<std::string> DialogFileChooser::OpenFileWithOption(const std::string& title, const std::string& filter,
                                                                 const std::string& preset,
                                                                 const std::string& optionCaption, bool& option) {
  QFileDialog dialog(parent_, QText(title), StartFolder(preset), QText(filter));
  dialog.setObjectName(QStringLiteral("OpenFileWithOptionDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* box = new QCheckBox(QText(optionCaption), &dialog);  // owned by the dialog
  box->setObjectName(QStringLiteral("FileDialogOption"));
  box->setChecked(option);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
  else if (dialog.layout() != nullptr)
    dialog.layout()->addWidget(box);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  option = box->isChecked();
  Remember(files.front());
  return PathBytes(files.front());
}

std::optional<std::string> DialogFileChooser::SaveFileTitled(const std::string& title, const std::string& filter,
                                                             const std::string& preset) {
  SuffixSaveDialog dialog(parent_, QText(title), StartFolder(preset), filter);
  dialog.setObjectName(QStringLiteral("SaveFileDialog"));
  if (!preset.empty()) dialog.selectFile(QFileInfo(QPath(preset)).fileName());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString path = dialog.Chosen();
  if (path.isEmpty()) return std::nullopt;
  Remember(path);
  return PathBytes(path);
}

}  // namespace tolvaro
