/*
 * Shows a fleet of radios on stderr, acting as the fleet's listener. Attach makes one Row per
 * radio and must come first, because every callback indexes rows_ with at(). The progress,
 * message, setting and finish callbacks only update a Row. On a terminal, a 100 ms QTimer redraws
 * every row in place. Otherwise Say writes a plain line for each change. When the last radio
 * finishes, the Qt event loop is exited, and PrintSummary then stops the timer, draws once more
 * and lists each radio's result.
 */
#include "fleet_view.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <iostream>

namespace tolvaro::cli {
namespace {

// Message texts may span lines; a row and a summary entry take one.
std::string OneLine(std::string text) {
  // Carriage returns go, newlines become spaces and trailing spaces are trimmed. For example,
  // "a\r\nb\n" becomes "a b".
  std::erase(text, '\r');
  std::ranges::replace(text, '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A row cut to the terminal's width: a row that wrapped would take two
// lines and the redraw, which moves up one line per row, would go astray.
std::string FitToTerminal(std::string text) {
  winsize size{};
  // If stderr has no known width, or fewer than 2 columns, the text is returned uncut. Otherwise
  // one column is left free, so an 80-column terminal gets 79 bytes.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col < 2) return text;
  const std::size_t width = size.ws_col - 1;
  if (text.size() <= width) return text;
  std::size_t cut = width;
  // Never in the middle of a UTF-8 character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

// Every mode other than Write, EmbeddedInfo included, is called "read".
std::string_view DoneWord(CommMode mode) { return mode == CommMode::Write ? "written" : "read"; }

}  // namespace

// Whether stderr is a terminal is decided once here and picks between bars and plain lines for the
// whole run.
FleetView::FleetView(CommMode mode, const Language& language, RadioCompletion completed)
    : mode_(mode), language_(language), completed_(std::move(completed)), terminal_(isatty(STDERR_FILENO) == 1) {
  // A terminal's bars are redrawn at most this often, whatever the traffic.
  redraw_.setInterval(100);
  QObject::connect(&redraw_, &QTimer::timeout, [this] { Draw(); });
}

void FleetView::Attach(RadioFleet& fleet) {
  fleet_ = &fleet;
  // portWidth_ is the longest port name, and it pads every row and summary line so their text
  // columns line up.
  rows_.assign(fleet.Size(), Row{});
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].port = fleet.PortName(i);
    portWidth_ = std::max(portWidth_, rows_[i].port.size());
  }
  // The first frame is drawn at once, before the timer's first tick. In plain mode the timer never
  // starts.
  if (terminal_) {
    Draw();
    redraw_.start();
  }
}

void FleetView::Say(const Row& row, std::string_view text) const {
  // On a terminal nothing is printed, because Draw shows the row's state.
  if (terminal_) return;
  std::cerr << row.port << ": " << text << "\n";
}

void FleetView::RadioProgress(std::size_t radio, std::string_view caption, int percent) {
  auto& row = rows_.at(radio);
  // A caption is printed only when it changes, not on each progress call.
  if (caption != row.caption) {
    row.caption = caption;
    Say(row, OneLine(row.caption));
  }
  row.percent = percent;
  // A quarter is printed once, and again only after the bar went back below it.
  if (percent / 25 < row.quarterShown) row.quarterShown = percent / 25;
  // Tracing from 0: at 60% the quarter is 2, so "50%" is printed. If the bar then falls to 10%,
  // the quarter resets to 0, and reaching 25% prints "25%" again. 0% is never printed.
  if (percent / 25 > row.quarterShown) {
    row.quarterShown = percent / 25;
    Say(row, std::to_string(row.quarterShown * 25) + "%");
  }
}

void FleetView::RadioMessage(std::size_t radio, std::string_view text) {
  auto& row = rows_.at(radio);
  // note keeps only the latest message, on one line.
  row.note = OneLine(std::string(text));
  Say(row, row.note);
}

void FleetView::RadioSettingFound(std::size_t radio, const PortSettings& settings) {
  auto& row = rows_.at(radio);
  // The two port settings are shown as plain integers.
  row.note = "the radio answers with handshaking " + std::to_string(settings.handshaking) + " and " +
             std::to_string(settings.stopBits) + " stop bit(s)";
  Say(row, row.note);
}

void FleetView::RadioFinished(std::size_t radio, LinkOutcome outcome) {
  auto& row = rows_.at(radio);
  row.finished = true;
  // A successful link can still end as a failure if the completion callback returns ok false.
  row.ok = outcome == LinkOutcome::Success;
  if (row.ok) {
    const Completion completion = completed_ ? completed_(row.port, fleet_->State(radio)) : Completion{};
    row.ok = completion.ok;
    // A failed completion shows its own note. Success with an empty note shows just "written" or
    // "read", and with a note such as "saved" it shows "written, saved".
    row.note = !completion.ok            ? completion.note
               : completion.note.empty() ? std::string(DoneWord(mode_))
                                         : std::string(DoneWord(mode_)) + ", " + completion.note;
  } else {
    // A link failure reads as the outcome's name, a colon, then its reason on one line.
    row.note = std::string(LinkOutcomeName(outcome)) + ": " + OneLine(LinkOutcomeReason(outcome, mode_, language_));
  }
  // A label is appended as ", LABEL" on success and " (LABEL)" on failure.
  if (!row.label.empty()) row.note = row.ok ? row.note + ", " + row.label : row.note + " (" + row.label + ")";
  Say(row, row.ok ? row.note : "failed, " + row.note);
  // The event loop is left only when every radio has finished.
  if (fleet_->AllFinished()) QCoreApplication::exit(0);
}

std::string FleetView::RowText(const Row& row) const {
  // The port is padded to portWidth_ plus two spaces.
  std::string text = row.port + std::string(portWidth_ - row.port.size() + 2, ' ');
  if (row.finished) return text + (row.ok ? "" : "FAILED  ") + row.note;
  constexpr int kWidth = 20;
  // The bar uses the clamped percent and is 20 cells wide. For example, 45% gives 45*20/100 = 9
  // '#' cells and 11 blanks, while the number shows the value as given.
  const int filled = std::clamp(row.percent, 0, 100) * kWidth / 100;
  char percent[8];
  // "%3d%%" is 4 characters for 0 to 100, well within the 8-byte buffer.
  std::snprintf(percent, sizeof percent, "%3d%%", row.percent);
  text += "[" + std::string(filled, '#') + std::string(kWidth - filled, ' ') + "] " + percent + " " +
          OneLine(row.caption);
  if (!row.note.empty()) text += "  " + row.note;
  return text;
}

void FleetView::Draw() {
  if (!terminal_) return;
  std::string out;
  // The cursor moves up by the lines drawn last time; then each row returns to column 0 and clears
  // that line before writing. This stays aligned only because the row count is fixed after Attach
  // and FitToTerminal prevents wrapping.
  if (linesDrawn_ > 0) out += "\033[" + std::to_string(linesDrawn_) + "A";
  for (const auto& row : rows_) out += "\r\033[K" + FitToTerminal(RowText(row)) + "\n";
  linesDrawn_ = static_cast<int>(rows_.size());
  // The whole frame is written in one call and flushed, so it appears at once.
  std::fputs(out.c_str(), stderr);
  std::fflush(stderr);
}

bool FleetView::PrintSummary() {
  // The timer is stopped first, so no later redraw moves the cursor up over the summary.
  redraw_.stop();
  Draw();
  // Unfinished rows still have ok false, so they count as failed.
  const auto succeeded = static_cast<std::size_t>(std::ranges::count_if(rows_, [](const Row& r) { return r.ok; }));
  std::cerr << "Summary: " << succeeded << " of " << rows_.size() << " radio(s) " << DoneWord(mode_);
  if (succeeded < rows_.size()) std::cerr << ", " << rows_.size() - succeeded << " failed";
  std::cerr << ".\n";
  for (const auto& row : rows_) {
    // A radio that never finished is listed as "did not finish".
    const std::string note = row.finished ? row.note : "did not finish";
    std::cerr << "  " << (row.ok ? "ok      " : "FAILED  ") << row.port << std::string(portWidth_ - row.port.size() + 2, ' ')
              << note << "\n";
  }
  return succeeded == rows_.size();
}

}  // namespace tolvaro::cli
