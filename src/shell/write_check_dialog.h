#pragma once
// The window shown before Program > Write sends a configuration with
// problems: its errors and warnings (notes on request), and "Write anyway" or
// "Cancel", Cancel being the default.

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <vector>

#include "config/app_state.h"
#include "config/configuration_check.h"
#include "text/language.h"

namespace tolvaro {

class WriteCheckDialog : public QDialog {
  Q_OBJECT
 public:
  WriteCheckDialog(std::vector<Problem> problems, const Language& language, QWidget* parent = nullptr);

 private:
  void ShowNotes(bool shown);

  std::vector<Problem> problems_;
  QTreeWidget* list_ = nullptr;
  QCheckBox* notes_ = nullptr;
};

// Checks the configuration before a write: true when the write may go on (no
// error or warning, or the user chose "Write anyway"). With neither errors
// nor warnings nothing is shown.
bool ConfirmWriteDespiteProblems(const AppState& state, const Language& language, QWidget* parent);

}  // namespace tolvaro
