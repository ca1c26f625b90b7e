#pragma once
// The print list dialog: eight boxes for the sections, Select All, Clear All,
// Set (page setup), Preview, OK and Cancel. OK asks for a printer in the
// system's print dialog and prints the chosen sections; a printer or file
// that fails is reported with its reason and the dialog stays open, so the
// user can try again. Cancel in the print dialog ends silently.

#include <QCheckBox>
#include <QDialog>
#include <QPrinter>
#include <array>
#include <functional>

#include "config/app_state.h"
#include "core/prompt.h"
#include "print/print_list_form.h"
#include "print/report_layout.h"

namespace tolvaro {

class PrintListDialog : public QDialog {
  Q_OBJECT

 public:
  PrintListDialog(const AppState& state, const Language& language, Prompt& prompt, QWidget* parent = nullptr);

  QCheckBox* Box(PrintSection section) const { return boxes_[static_cast<std::size_t>(section)]; }
  QPrinter& Printer() { return printer_; }

  // Shows the system's print dialog for the printer; false when the user
  // cancels. Replaceable, so tests can stand in for the user.
  std::function<bool(QPrinter&)> choosePrinter;

  void accept() override;

 private:
  void TakeBoxes();
  void ShowBoxes();
  bool Refused();
  void Preview();
  Report Build(const ReportContext& context) const;

  const AppState& state_;
  const Language& language_;
  Prompt& prompt_;
  PrintListForm form_;
  QPrinter printer_;
  std::array<QCheckBox*, kPrintSectionCount> boxes_{};
};

}  // namespace tolvaro
