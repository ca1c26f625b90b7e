#pragma once
// The FileChooser of the windowed program: the desktop's file dialogs, started
// in the folder DialogStartFolder gives. The last folder used is kept in the
// settings file given (key "Dialogs/LastFolder"), so it lasts across runs.
// Titles are the caller's, else the dialog's own ("Open", "Save As").

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "shell/file_commands.h"

namespace tolvaro {

class DialogFileChooser : public FileChooser {
 public:
  explicit DialogFileChooser(QWidget* parent = nullptr, std::string settingsFile = {})
      : parent_(parent), settingsFile_(std::move(settingsFile)) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void SetSettingsFile(std::string path) { settingsFile_ = std::move(path); }
  std::optional<std::string> OpenFile(const std::string& filter, const std::string& preset) override;
  std::optional<std::string> SaveFile(const std::string& filter, const std::string& preset) override;
  std::optional<std::string> OpenFileTitled(const std::string& title, const std::string& filter,
                                            const std::string& preset) override;
  // Qt's own file dialog with the check box under its fields (a desktop's
  // native dialog has no room for one).
  std::optional<std::string> OpenFileWithOption(const std::string& title, const std::string& filter,
                                                const std::string& preset, const std::string& optionCaption,
                                                bool& option) override;
  // The dialog proposes the filter's suffix and the name it hands back ends in
  // one; a name typed with another suffix gets the filter's added, and the
  // user is asked before the file of that name is replaced.
  std::optional<std::string> SaveFileTitled(const std::string& title, const std::string& filter,
                                            const std::string& preset) override;

  // The folder a dialog would start in for that preset (current file).
  QString StartFolder(const std::string& preset) const;

 private:
  std::string LastFolder() const;
  void Remember(const QString& chosen) const;

  QPointer<QWidget> parent_;
  std::string settingsFile_;
};

}  // namespace tolvaro
