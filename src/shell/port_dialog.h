#pragma once
// The serial-port dialog (view of PortForm). The list (the system's ports,
// the stable /dev/serial/by-id/ names, the virtual radio) is refreshed every
// second while the dialog is open; a device path can be typed below it.

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "shell/port_form.h"
#include "text/language.h"

namespace tolvaro {

class PortDialog : public QDialog {
  Q_OBJECT
 public:
  // The ports present, given the chosen port (the system's by default).
  using PortLister = std::function<std::vector<std::string>(const std::string& chosen)>;
  PortDialog(const std::string& current, const Language& language, QWidget* parent = nullptr,
             PortLister listPorts = {});
  std::string Chosen() const { return form_.Chosen(); }
  QListWidget* List() const { return list_; }
  QLineEdit* PathField() const { return path_; }
  QPushButton* OkButton() const { return ok_; }
  // Rebuilds the list from these ports (the timer passes the ports present).
  void Refresh(const std::vector<std::string>& ports);

 private:
  PortLister listPorts_;
  PortForm form_;
  QListWidget* list_;
  QLineEdit* path_;
  QPushButton* ok_;
  QTimer refresh_;
};

}  // namespace tolvaro
