#pragma once
// The logic of the compare window (File > Compare with file..., Program >
// Compare with radio...): the differences between the shown configuration
// and another one, section by section as `tolvaro-cli diff` lists them, each
// with the field's label and both values side by side, and the channel a
// line is about, so the window can show that channel in the grid.

#include <cstddef>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "print/configuration_diff.h"
#include "text/language.h"

namespace tolvaro {

class ComparisonForm {
 public:
  struct Line {
    std::string field;   // "CH 10  RX frequency", or the label alone
    std::string before;  // the shown configuration's value
    std::string after;   // the other configuration's value
    int channel = 0;     // the channel Number (its grid row) the line is about; 0 for none
  };
  struct Section {
    std::string title;  // as the report and `tolvaro-cli diff` name it, or "Other"
    std::vector<Line> lines;
  };

  // `other` is compared with `shown`; `otherCaption` heads its column (the
  // file's name, or "Radio").
  ComparisonForm(const AppState& shown, const AppState& other, std::string otherCaption, const Language& language);

  // "Field", "This configuration", the other's caption.
  std::vector<std::string> Headers() const;
  // The sections with differences, in the report's order, "Other" last.
  const std::vector<Section>& Sections() const { return sections_; }
  std::size_t DifferenceCount() const { return count_; }
  // "3 difference(s)", or "No differences".
  std::string Summary() const;

 private:
  const Language& language_;
  std::string otherCaption_;
  std::vector<Section> sections_;
  std::size_t count_ = 0;
};

}  // namespace tolvaro
