#pragma once
// What tolvaro-cli shows of a fleet on stderr: on a terminal a progress bar
// per radio, redrawn in place a few times a second; otherwise plain lines as
// each radio starts, passes a quarter, prints a message or ends. At the end a
// summary: which radios succeeded, which failed and why.

#include <QTimer>
#include <cstddef>
#include <string>
#include <vector>

#include "link/radio_fleet.h"
#include "radio_exchange.h"

namespace tolvaro::cli {

class FleetView : public FleetListener {
 public:
  FleetView(CommMode mode, const Language& language, RadioCompletion completed);
  // The fleet whose radios the view shows; call before the fleet starts.
  void Attach(RadioFleet& fleet);
  // What the summary names the radio by beside its device (its own IDs).
  void SetLabel(std::size_t radio, std::string label) { rows_.at(radio).label = std::move(label); }

  void RadioProgress(std::size_t radio, std::string_view caption, int percent) override;
  void RadioMessage(std::size_t radio, std::string_view text) override;
  void RadioSettingFound(std::size_t radio, const PortSettings& settings) override;
  void RadioFinished(std::size_t radio, LinkOutcome outcome) override;

  // Draws the last state and prints the summary; true when every radio succeeded.
  bool PrintSummary();

 private:
  struct Row {
    std::string port;
    std::string caption;
    int percent = 0;
    int quarterShown = 0;  // plain lines: the last quarter printed
    std::string note;      // the latest message, or the result
    std::string label;     // the radio's own IDs, when it is given them
    bool finished = false;
    bool ok = false;
  };

  void Say(const Row& row, std::string_view text) const;
  void Draw();
  std::string RowText(const Row& row) const;

  CommMode mode_;
  const Language& language_;
  RadioCompletion completed_;
  RadioFleet* fleet_ = nullptr;
  std::vector<Row> rows_;
  bool terminal_;
  int linesDrawn_ = 0;
  std::size_t portWidth_ = 0;
  QTimer redraw_;
};

}  // namespace tolvaro::cli
