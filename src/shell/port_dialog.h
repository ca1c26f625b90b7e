#pragma once
// The serial-port dialog (view of PortForm). The list is refreshed every
// second while the dialog is open.

#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <string>
#include <vector>

#include "shell/port_form.h"
#include "text/language.h"

namespace tolvaro {

class PortDialog : public QDialog {
  Q_OBJECT
 public:
  PortDialog(const std::string& current, const Language& language, QWidget* parent = nullptr);
  std::string Chosen() const { return form_.Chosen(); }
  QListWidget* List() const { return list_; }
  // Rebuilds the list from these ports (the timer passes the ports present).
  void Refresh(const std::vector<std::string>& ports);

 private:
  PortForm form_;
  QListWidget* list_;
  QTimer refresh_;
};

}  // namespace tolvaro
