#pragma once
// Many radios at once: each radio gets its own link engine, copy of the
// configuration, prompt (with its own retries), password and setting search
// on its own port, so one radio's silence, refusal or lost cable never touches
// another's exchange. Every engine runs on the caller's event loop (Qt's in
// the programs, a ManualClock in tests); an exchange costs microseconds per
// block, so one loop keeps up with many cables and needs no thread per radio.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "link/comm_mode.h"
#include "link/link_outcome.h"
#include "link/serial_port.h"
#include "link/serial_trace.h"
#include "text/language.h"

namespace tolvaro {

// What the program shows of the fleet. Every call names the radio by the
// index Add returned.
class FleetListener {
 public:
  virtual ~FleetListener() = default;
  virtual void RadioProgress(std::size_t /*radio*/, std::string_view /*caption*/, int /*percent*/) {}
  // A line the radio's prompt printed (a Retry question answered, ...).
  virtual void RadioMessage(std::size_t /*radio*/, std::string_view /*text*/) {}
  // The setting search settled on another setting of the radio's port.
  virtual void RadioSettingFound(std::size_t /*radio*/, const PortSettings& /*settings*/) {}
  // The radio's exchange is over. After a read that completed, the fleet's
  // State(radio) holds what was read (decoded, band adopted).
  virtual void RadioFinished(std::size_t /*radio*/, LinkOutcome /*outcome*/) {}
};

struct FleetOptions {
  std::string password;  // as the user typed it; trailing spaces do not count
  int retries = 2;       // Retry/Cancel questions answered Retry per radio, then Cancel
  bool verifyAfterWrite = false;  // a write reads the written range back and compares
  // Where each radio's backups go (after a completed read; before a write,
  // once the radio has answered and passed its checks);
  // empty makes none. The file written, or why none could be, is a message
  // of the radio.
  std::string backupFolder;
  // A factory write (test mode) sends the live adjustment values even where
  // they differ from the radio's; otherwise the radio's are kept.
  bool overwriteCalibration = false;
};

class RadioFleet {
 public:
  // Every radio starts from a copy of `configuration` (for a write: the
  // records to send; test mode and the factory block travel with it).
  RadioFleet(const AppState& configuration, const Language& language, FleetListener& listener,
             FleetOptions options);
  ~RadioFleet();
  RadioFleet(const RadioFleet&) = delete;
  RadioFleet& operator=(const RadioFleet&) = delete;

  // Adds a radio on the device `portName`, talked to through `port` and
  // `timer`, which must outlive the fleet (its engines let go of their
  // handlers when destroyed); `trace`, when given, receives
  // the exchange's notes. Returns the radio's index.
  std::size_t Add(const std::string& portName, SerialPort& port, Timer& timer, SerialTraceLog* trace = nullptr);
  // The radio's own programming password instead of the fleet's (call
  // before Start): a fleet may mix radios with and without a password.
  void SetPassword(std::size_t radio, const std::string& typed);

  // Starts the exchange on every radio. A radio that cannot start (its port
  // does not open, its data does not encode) is finished at once.
  void Start(CommMode mode);
  // Ends every running exchange (Ctrl+C): ports closed, nothing decoded.
  void CancelAll();

  std::size_t Size() const { return radios_.size(); }
  std::size_t FinishedCount() const;
  bool AllFinished() const { return FinishedCount() == Size(); }

  const std::string& PortName(std::size_t radio) const;
  const AppState& State(std::size_t radio) const;
  AppState& State(std::size_t radio);
  // Nothing while the radio's exchange runs.
  std::optional<LinkOutcome> Outcome(std::size_t radio) const;
  const std::string& RadioVersion(std::size_t radio) const;
  // What the radio's verification found (see LinkEngine).
  const std::vector<std::uint16_t>& DifferingBlocks(std::size_t radio) const;
  std::size_t BlocksVerified(std::size_t radio) const;

 private:
  struct Radio;
  void Finish(std::size_t radio, LinkOutcome outcome);

  AppState configuration_;
  const Language& language_;
  FleetListener& listener_;
  FleetOptions options_;
  std::vector<std::unique_ptr<Radio>> radios_;
};

}  // namespace tolvaro
