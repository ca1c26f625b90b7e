#pragma once
// The serial-port dialog: the ports present (refreshed every second while the
// dialog is open, so plugging an adapter shows up at once) followed by the
// built-in virtual radio, which is always offered so that the program can be
// tried without hardware. A device given by its full path (a pseudo-terminal,
// a stable /dev/serial/by-id/ name) is listed too while it is the chosen
// port, and any path can be typed.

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
  // A device path typed by the user becomes the chosen port (no list item is
  // selected); empty text goes back to the first item.
  void Type(const std::string& path);
  // OK is allowed unless a typed path names no character device.
  bool CanAccept() const;
  // The port the dialog would store on OK.
  const std::string& Chosen() const { return chosen_; }

 private:
  std::vector<std::string> ports_;  // port names, parallel to items_
  std::vector<std::string> items_;
  std::string virtualLabel_;
  std::string chosen_;
  int selected_ = -1;
  bool typed_ = false;
};

}  // namespace tolvaro
