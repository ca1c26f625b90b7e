#pragma once
// The print list dialog's logic: eight boxes, one per section, all cleared
// when the dialog opens; Select All and Clear All; OK refuses an empty choice.

#include <array>
#include <string>

#include "print/print_selection.h"
#include "text/language.h"

namespace tolvaro {

class PrintListForm {
 public:
  explicit PrintListForm(const Language& language);

  // The dialog's title (TextKey::PrintTitle) and the boxes' captions in order.
  std::string Title() const;
  std::string BoxCaption(PrintSection section) const { return SectionCaption(section, language_); }

  PrintSelection boxes;
  void SelectAll() { boxes = PrintSelection::All(); }
  void ClearAll() { boxes = PrintSelection{}; }

  // OK: the text to show (warning icon) when no box is ticked, else empty and
  // the selection to print.
  std::string RefusalOnOk() const;

 private:
  const Language& language_;
};

}  // namespace tolvaro
