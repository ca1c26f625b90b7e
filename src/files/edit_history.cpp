#include "files/edit_history.h"

#include <utility>

namespace tolvaro {

EditableConfiguration CaptureConfiguration(const AppState& state) {
  return {state.band, state.config, state.channels};
}

void ApplyConfiguration(AppState& state, const EditableConfiguration& configuration) {
  state.band = configuration.band;
  state.config = configuration.config;
  state.channels = configuration.channels;
}

bool EditHistory::Record(std::string name, EditableConfiguration before, const AppState& state) {
  if (before == CaptureConfiguration(state)) return false;
  undo_.push_back({std::move(name), std::move(before)});
  while (undo_.size() > depth_) undo_.pop_front();
  redo_.clear();
  return true;
}

bool EditHistory::Undo(AppState& state) {
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back({step.name, CaptureConfiguration(state)});
  ApplyConfiguration(state, step.configuration);
  return true;
}

bool EditHistory::Redo(AppState& state) {
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back({step.name, CaptureConfiguration(state)});
  ApplyConfiguration(state, step.configuration);
  return true;
}

void EditHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace tolvaro
