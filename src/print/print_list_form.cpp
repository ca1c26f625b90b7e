/*
 * Supplies the print list dialog's title and the OK check; an empty refusal means at least one
 * section is ticked.
 */
#include "print/print_list_form.h"

#include "text/language_keys.h"

namespace tolvaro {

PrintListForm::PrintListForm(const Language& language) : language_(language) {}

std::string PrintListForm::Title() const { return language_.Text(TextKey::PrintTitle); }

std::string PrintListForm::RefusalOnOk() const {
  return boxes.Any() ? std::string() : PrintTextOf(PrintText::SelectPrintItems, language_.Index());
}

}  // namespace tolvaro
