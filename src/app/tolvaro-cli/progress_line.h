#pragma once
// A progress bar on stderr, drawn only when stderr is a terminal.

#include <string>
#include <string_view>

namespace tolvaro::cli {

class ProgressLine {
 public:
  ProgressLine();
  void Show(std::string_view caption);
  void Caption(std::string_view caption);
  void Draw(int percent);
  // Show when the caption is new, else Draw.
  void Update(std::string_view caption, int percent);
  // Ends the bar's line, so that a message starts on a line of its own.
  void End();

 private:
  bool enabled_;
  bool drawn_ = false;
  std::string caption_;
  int percent_ = 0;
};

}  // namespace tolvaro::cli
