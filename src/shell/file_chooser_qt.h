#pragma once
// The FileChooser of the windowed program: the desktop's file dialogs.

#include <QPointer>
#include <QWidget>

#include "shell/file_commands.h"

namespace tolvaro {

class DialogFileChooser : public FileChooser {
 public:
  explicit DialogFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> OpenFile(const std::string& filter, const std::string& preset) override;
  std::optional<std::string> SaveFile(const std::string& filter, const std::string& preset) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tolvaro
