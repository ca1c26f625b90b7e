#pragma once
// The serial-port dialog: the ports present (refreshed every second while the
// dialog is open, so plugging an adapter shows up at once) followed by the
// built-in virtual radio, which is always offered so that the program can be
// tried without hardware.

#include <string>
#include <vector>

#include "config/startup_settings.h"

namespace tolvaro {

class PortForm {
 public:
  // `current` is the configured port; `virtualLabel` the list text of the
  // virtual radio; `ports` the ports present now.
  PortForm(std::string current, std::string virtualLabel, const std::vector<std::string>& ports);

  // Rebuilds the list from the ports present and selects the chosen port
  // again (the first item when it is gone).
  void Refresh(const std::vector<std::string>& ports);

  const std::vector<std::string>& Items() const { return items_; }
  int Selected() const { return selected_; }
  void Choose(int index);
  // The port the dialog would store on OK.
  const std::string& Chosen() const { return chosen_; }

 private:
  std::vector<std::string> ports_;  // port names, parallel to items_
  std::vector<std::string> items_;
  std::string virtualLabel_;
  std::string chosen_;
  int selected_ = -1;
};

}  // namespace tolvaro
