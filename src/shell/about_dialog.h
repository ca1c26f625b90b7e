#pragma once
// The About dialog: program title, version, description, disclaimer and licence.

#include <QDialog>

#include "text/language.h"

namespace tolvaro {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  AboutDialog(const Language& language, QWidget* parent = nullptr);
};

}  // namespace tolvaro
