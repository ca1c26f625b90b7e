/*
 * Keeps undo and redo stacks of whole-configuration copies. Each step stores the state from before
 * an edit. Undoing or redoing swaps that copy with the current state and moves the step to the
 * other stack.
 */
#include "files/edit_history.h"

#include <utility>

namespace tolvaro {

EditableConfiguration CaptureConfiguration(const AppState& state) {
  return {state.band, state.config, state.channels, {state.file, state.savedConfig, state.savedChannels}};
}

void ApplyConfiguration(AppState& state, const EditableConfiguration& configuration, bool withFile) {
  state.band = configuration.band;
  state.config = configuration.config;
  state.channels = configuration.channels;
  if (!withFile) return;
  state.file = configuration.file.file;
  state.savedConfig = configuration.file.savedConfig;
  state.savedChannels = configuration.file.savedChannels;
}

bool EditHistory::Record(StepName name, EditableConfiguration before, const AppState& state) {
  const EditableConfiguration after = CaptureConfiguration(state);
  // An edit that changed nothing records no step. The file part (name and saved copies) is
  // restored later only when this edit changed it. Steps beyond depth_ are dropped from the oldest
  // end.
  if (before == after) return false;
  const bool withFile = before.file != after.file;
  undo_.push_back({std::move(name), std::move(before), withFile});
  while (undo_.size() > depth_) undo_.pop_front();
  redo_.clear();
  return true;
}

void EditHistory::Swap(std::deque<Step>& from, std::deque<Step>& to, AppState& state) {
  Step step = std::move(from.back());
  from.pop_back();
  // The current state is captured before the stored copy is applied, so the step pushed onto the
  // other stack reverses this one exactly.
  to.push_back({step.name, CaptureConfiguration(state), step.withFile});
  ApplyConfiguration(state, step.configuration, step.withFile);
}

bool EditHistory::Undo(AppState& state) {
  if (undo_.empty()) return false;
  Swap(undo_, redo_, state);
  return true;
}

bool EditHistory::Redo(AppState& state) {
  if (redo_.empty()) return false;
  Swap(redo_, undo_, state);
  return true;
}

void EditHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace tolvaro
