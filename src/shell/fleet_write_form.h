#pragma once
// The logic of "Program > Write to several radios...": the ports to choose
// from (the serial ports present, then any device path the user adds, then
// the built-in virtual radio, so the window can be tried without hardware),
// which of them are ticked, and while a write runs, each radio's progress and
// result as the fleet reports them.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/fleet_identity.h"
#include "link/radio_fleet.h"
#include "text/language.h"

namespace tolvaro {

class FleetWriteForm : public FleetListener {
 public:
  struct PortRow {
    std::string port;
    bool ticked = false;
  };
  struct RadioRow {
    std::string port;
    RadioIdentities identities;  // what the radio is given; nothing keeps the configuration's
    std::string ids;             // "DTMF ID 101, 5-Tone ID 12001"
    int percent = 0;
    std::string result;  // "Waiting", the progress caption, "Written" or the failure's reason
    bool finished = false;
    bool ok = false;
  };

  // `ports` are the ports present; `configuredPort` (the port of the
  // settings) starts ticked when it is among them.
  FleetWriteForm(const std::vector<std::string>& ports, const std::string& configuredPort, const Language& language);

  const std::vector<PortRow>& Ports() const { return ports_; }
  // What the lists show for a port: the virtual radio's label (UTF-8), or
  // nothing for a device, whose name is shown as it is.
  std::optional<std::string> PortLabel(const std::string& port) const;
  void Tick(std::size_t row, bool ticked);
  // Adds a device path, ticked; false when it is blank or listed already.
  bool AddPort(const std::string& path);
  std::vector<std::string> TickedPorts() const;
  // Write is offered when a port is ticked and no write runs.
  bool CanWrite() const { return !running_ && !TickedPorts().empty(); }

  // The start values of the own identities as typed: blank keeps the
  // configuration's, else the radios in port order get N, N+1, ...
  void SetIdentityStarts(std::string dtmf, std::string fiveTone);
  // The identities each ticked radio would get, or why they cannot be given
  // (a start that is no number, or one that runs past the digits).
  FleetNumbering Numbering() const;

  // A write to the ticked ports begins: one radio row each, waiting, with
  // its identities. False (nothing begins) when the numbering is refused.
  bool Begin();
  const std::vector<RadioRow>& Radios() const { return radios_; }
  bool Running() const { return running_; }
  // "2 of 3 radios written."; empty before the first write ends.
  std::string Summary() const;
  // Runs with the row that changed whenever a radio reports.
  void OnRadioChanged(std::function<void(std::size_t)> changed) { changed_ = std::move(changed); }

  // FleetListener
  void RadioProgress(std::size_t radio, std::string_view caption, int percent) override;
  void RadioFinished(std::size_t radio, LinkOutcome outcome) override;

 private:
  void Changed(std::size_t radio);

  const Language& language_;
  std::vector<PortRow> ports_;
  std::string dtmfStart_, fiveToneStart_;
  std::vector<RadioRow> radios_;
  bool running_ = false;
  std::function<void(std::size_t)> changed_;
};

}  // namespace tolvaro
