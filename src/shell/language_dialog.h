#pragma once
// The language dialog: English or Chinese for the rest of the run.

#include <QComboBox>
#include <QDialog>

#include "text/language.h"

namespace tolvaro {

class LanguageDialog : public QDialog {
  Q_OBJECT
 public:
  LanguageDialog(const Language& language, QWidget* parent = nullptr);
  LanguageIndex Chosen() const;
  QComboBox* List() const { return list_; }

 private:
  QComboBox* list_;
};

}  // namespace tolvaro
