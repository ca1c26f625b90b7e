#pragma once
// Undo and redo over the configuration: every user action that changes the
// records (an editor's OK, a grid cut or paste, a model or band change, an
// import, a read) becomes one named step holding the configuration as it was
// before. Undo puts that state back and keeps the undone state for redo.
//
// A step holds whole copies of the records rather than a description of the
// change, so every action, whatever it touched, is undone byte for byte.
// Whether there are unsaved changes is not kept here: it follows from
// comparing the live records with the saved copy (IsDataModified), so undoing
// back to the saved state clears it by itself.

#include <cstddef>
#include <deque>
#include <string>

#include "config/app_state.h"

namespace tolvaro {

// What the user edits: the band and model, the settings and the channels.
struct EditableConfiguration {
  BandState band;
  ConfigRecord config;
  ChannelList channels;
  friend bool operator==(const EditableConfiguration&, const EditableConfiguration&) = default;
};

EditableConfiguration CaptureConfiguration(const AppState& state);
void ApplyConfiguration(AppState& state, const EditableConfiguration& configuration);

class EditHistory {
 public:
  static constexpr std::size_t kDefaultDepth = 100;

  explicit EditHistory(std::size_t depth = kDefaultDepth) : depth_(depth == 0 ? 1 : depth) {}

  // Records a finished action called `name` ("Paste", "Channel 9"): `before`
  // is the configuration as it was. Nothing is recorded when the action
  // changed nothing. A new step drops the redo steps; beyond the depth the
  // oldest step goes. Returns whether a step was recorded.
  bool Record(std::string name, EditableConfiguration before, const AppState& state);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The name of the step Undo or Redo would take back; empty when none.
  std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
  std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }

  // Each returns false (and changes nothing) when there is no step.
  bool Undo(AppState& state);
  bool Redo(AppState& state);

  // New and Open start a history of their own.
  void Clear();

 private:
  struct Step {
    std::string name;
    EditableConfiguration configuration;
  };

  std::size_t depth_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
};

}  // namespace tolvaro
