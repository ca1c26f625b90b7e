/*
 * Draws a bar on one line of stderr, returning the cursor and clearing the line before each
 * redraw, so every Show, Caption, Update or Draw replaces the line's previous bar. Drawing happens
 * only when stderr was a terminal at construction and a caption is set; End closes the line only
 * after something was drawn.
 */
#include "progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace tolvaro::cli {

ProgressLine::ProgressLine() : enabled_(isatty(STDERR_FILENO) == 1) {}

void ProgressLine::Show(std::string_view caption) {
  caption_ = caption;
  Draw(0);
}

void ProgressLine::Caption(std::string_view caption) {
  caption_ = caption;
  Draw(percent_);
}

void ProgressLine::Draw(int percent) {
  percent_ = percent;
  // The percent is stored before this check, so a later Caption redraws the last value even if
  // nothing was drawn yet.
  if (!enabled_ || caption_.empty()) return;
  constexpr int kWidth = 30;
  // Integer division: 45% gives 45 * 30 / 100 = 13 '#' marks followed by 17 spaces.
  const int filled = percent * kWidth / 100;
  std::fprintf(stderr, "\r\033[K%s [%s%s] %3d%%", caption_.c_str(), std::string(filled, '#').c_str(),
               std::string(kWidth - filled, ' ').c_str(), percent);
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressLine::Update(std::string_view caption, int percent) {
  if (caption != caption_) caption_ = caption;
  Draw(percent);
}

void ProgressLine::End() {
  if (drawn_) std::fputs("\n", stderr);
  drawn_ = false;
}

}  // namespace tolvaro::cli
