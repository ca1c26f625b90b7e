#include "shell/port_form.h"

#include <utility>

namespace tolvaro {

PortForm::PortForm(std::string current, std::string virtualLabel, const std::vector<std::string>& ports)
    : virtualLabel_(std::move(virtualLabel)), chosen_(std::move(current)) {
  Refresh(ports);
}

void PortForm::Refresh(const std::vector<std::string>& ports) {
  ports_ = ports;
  ports_.emplace_back(kVirtualRadioPort);
  items_ = ports;
  items_.push_back(virtualLabel_);
  selected_ = 0;
  for (int i = 0; i < static_cast<int>(ports_.size()); ++i)
    if (ports_[i] == chosen_) selected_ = i;
  chosen_ = ports_[selected_];
}

void PortForm::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(ports_.size())) return;
  selected_ = index;
  chosen_ = ports_[index];
}

}  // namespace tolvaro
