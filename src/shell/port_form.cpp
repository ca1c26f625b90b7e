/*
 * Holds the port choice as two parallel lists: port names and their display items, with the
 * virtual radio always last under its own label. Refresh rebuilds both lists and selects the
 * chosen port again, unless a typed path is active. Choose and Type change the choice between
 * refreshes.
 */
#include "shell/port_form.h"

#include <algorithm>
#include <utility>

namespace tolvaro {

PortForm::PortForm(std::string current, std::string virtualLabel, const std::vector<std::string>& ports)
    : virtualLabel_(std::move(virtualLabel)), chosen_(std::move(current)) {
  Refresh(ports);
}

void PortForm::Refresh(const std::vector<std::string>& ports) {
  ports_ = ports;
  // A configured device path stays offered while it exists.
  if (!typed_ && NamesCharacterDevice(chosen_) && std::ranges::find(ports_, chosen_) == ports_.end())
    ports_.push_back(chosen_);
  items_ = ports_;
  // Appended after items_ is copied, so items_ shows virtualLabel_ where ports_ holds
  // kVirtualRadioPort, and the indexes stay parallel.
  ports_.emplace_back(kVirtualRadioPort);
  items_.push_back(virtualLabel_);
  if (typed_) {
    selected_ = -1;
    return;
  }
  // ports_ is never empty here because of the virtual radio. If the chosen port is gone, row 0 is
  // selected and chosen_ becomes that port; for example, with chosen COM3 and ports [COM1], the
  // choice becomes COM1.
  selected_ = 0;
  for (int i = 0; i < static_cast<int>(ports_.size()); ++i)
    if (ports_[i] == chosen_) selected_ = i;
  chosen_ = ports_[selected_];
}

void PortForm::Choose(int index) {
  // An index outside the list is ignored, and the current choice stays.
  if (index < 0 || index >= static_cast<int>(ports_.size())) return;
  typed_ = false;
  selected_ = index;
  chosen_ = ports_[index];
}

void PortForm::Type(const std::string& path) {
  if (path.empty()) {
    typed_ = false;
    Choose(0);
    return;
  }
  typed_ = true;
  chosen_ = path;
  selected_ = -1;
}

// A list item is always acceptable; a typed path only when it names a character device.
bool PortForm::CanAccept() const { return !typed_ || NamesCharacterDevice(chosen_); }

}  // namespace tolvaro
