#pragma once
// The embedded-information viewer (view of EmbeddedInfoForm): read-only.

#include <QDialog>

#include "shell/embedded_info_form.h"

namespace tolvaro {

class EmbeddedInfoDialog : public QDialog {
  Q_OBJECT
 public:
  EmbeddedInfoDialog(const EmbeddedInfoForm& form, QWidget* parent = nullptr);
};

}  // namespace tolvaro
