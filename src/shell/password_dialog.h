#pragma once
// The programming-password dialog: the password the radio asks for.

#include <QDialog>
#include <QLineEdit>
#include <string>

#include "text/language.h"

namespace tolvaro {

class PasswordDialog : public QDialog {
  Q_OBJECT
 public:
  PasswordDialog(const std::string& current, const Language& language, QWidget* parent = nullptr);
  // The typed text as stored (trailing spaces removed).
  std::string Password() const;
  QLineEdit* Field() const { return field_; }

 private:
  QLineEdit* field_;
};

}  // namespace tolvaro
