#pragma once
// "Program > Write to several radios...": a list of ports to tick (the ports
// present, any device path added below it, and the built-in virtual radio),
// Write, and a table with a progress bar and the result of each radio while
// they are all written at once (view of FleetWriteForm over a RadioFleet on
// the event loop). Start values above the table number the radios' DTMF and
// 5-Tone own IDs. The window can be resized; the table takes the room.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "config/app_state.h"
#include "core/prompt.h"
#include "link/radio_fleet.h"
#include "link/serial_port_qt.h"
#include "link/simulated_radio.h"
#include "shell/fleet_write_form.h"
#include "shell/shell_state.h"

namespace tolvaro {

class FleetWriteDialog : public QDialog {
  Q_OBJECT
 public:
  // `ports` are the ports to offer; `virtualRadio` is the radio the virtual
  // radio's row writes to (the application's, so a Read shows what was written).
  FleetWriteDialog(AppState& state, ShellState& shell, Prompt& prompt, std::vector<std::string> ports,
                   SimulatedRadio& virtualRadio, QWidget* parent = nullptr);
  ~FleetWriteDialog() override;

  // Encodes the records, asks once whether to write, then writes them to
  // every ticked port at once, each radio with its own identities.
  void Write();

  const FleetWriteForm& Form() const { return form_; }
  QListWidget* PortList() const { return list_; }
  QLineEdit* PathField() const { return path_; }
  QPushButton* AddButton() const { return add_; }
  QLineEdit* DtmfStartField() const { return dtmfStart_; }
  QLineEdit* FiveToneStartField() const { return fiveToneStart_; }
  QPushButton* WriteButton() const { return write_; }
  QTableWidget* Table() const { return table_; }
  QLabel* SummaryLabel() const { return summary_; }

 protected:
  void reject() override;

 private:
  struct Wire {
    std::unique_ptr<SerialPort> port;  // the device, or the virtual radio
    QtTimer timer;
  };
  // A port as the lists show it.
  QString PortText(const std::string& port) const;
  void ShowPorts();
  void ShowRadio(std::size_t radio);
  void UpdateButtons();

  AppState& state_;
  ShellState& shell_;
  Prompt& prompt_;
  SimulatedRadio& virtualRadio_;
  FleetWriteForm form_;
  // Declared before the fleet, so the fleet's engines are gone before the
  // ports they hold handlers on.
  std::vector<std::unique_ptr<Wire>> wires_;
  std::unique_ptr<RadioFleet> fleet_;
  QListWidget* list_;
  QLineEdit* path_;
  QPushButton* add_;
  QLineEdit* dtmfStart_;
  QLineEdit* fiveToneStart_;
  QPushButton* write_;
  QPushButton* close_;
  QTableWidget* table_;
  QLabel* summary_;
};

}  // namespace tolvaro
