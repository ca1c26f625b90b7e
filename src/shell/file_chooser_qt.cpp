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

// A save dialog for one filter or several (";;" between them). A name typed
// without a suffix gets the chosen filter's from the dialog itself; a name
// with a suffix no filter names ("a.dat" for a CSV file) gets the chosen
// filter's added on Save, and the question before replacing a file is asked
// about the file that will be written ("a.dat.csv"), not about the name as
// typed. A name with a suffix of any of the filters ("a.yaml" while the data
// file filter is chosen) is kept as it is.
class SuffixSaveDialog : public QFileDialog {
 public:
  SuffixSaveDialog(QWidget* parent, const QString& title, const QString& folder, const std::string& filter)
      : QFileDialog(parent, title, folder, QText(filter)), filter_(filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& chosen) { FollowFilter(chosen); });
    FollowFilter(selectedNameFilter());
  }

  // Chooses the filter that names the suffix of `fileName`, if one does.
  void SelectFilterOf(const std::string& fileName) {
    for (const QString& one : nameFilters()) {
      const std::string oneFilter = Utf8Text(one);
      if (!FilterSuffixes(oneFilter).empty() && PathWithFilterSuffix(fileName, oneFilter) == fileName) {
        selectNameFilter(one);
        FollowFilter(one);
        return;
      }
    }
  }

  // The file to write once the dialog was accepted.
  QString Chosen() const {
    if (!fitted_.isEmpty()) return fitted_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : Fitted(files.front());
  }

  void accept() override {
    fitted_.clear();
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo(files.front()).isDir()) {
      const QString fitted = Fitted(files.front());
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
  void FollowFilter(const QString& chosen) {
    if (const auto suffixes = FilterSuffixes(Utf8Text(chosen)); !suffixes.empty()) {
      setDefaultSuffix(QText(suffixes.front()));
    }
  }

  // The file as typed when it ends in a suffix of any filter, else with the
  // chosen filter's suffix added.
  QString Fitted(const QString& file) const {
    const std::string path = PathBytes(file);
    if (PathWithFilterSuffix(path, filter_) == path) return file;
    return QPath(PathWithFilterSuffix(path, Utf8Text(selectedNameFilter())));
  }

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
  if (!preset.empty()) {
    dialog.SelectFilterOf(preset);
    dialog.selectFile(QFileInfo(QPath(preset)).fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString path = dialog.Chosen();
  if (path.isEmpty()) return std::nullopt;
  Remember(path);
  return PathBytes(path);
}

}  // namespace tolvaro
