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
//
// An action that also replaced the file the data belongs to (a model or band
// change starts new data, a read makes it untitled) takes the file back with
// it: undone, the data returns to its file name, untitled state and saved
// copy; redone, to those it had when it was undone.

#include <cstddef>
#include <deque>
#include <string>
#include <variant>

#include "config/app_state.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {

// The file the data belongs to: its name, whether it is untitled, and the
// saved copy that tells whether there are unsaved changes.
struct DataFileIdentity {
  FileState file;
  ConfigRecord savedConfig;
  ChannelList savedChannels;
  friend bool operator==(const DataFileIdentity&, const DataFileIdentity&) = default;
};

// What the user edits: the band and model, the settings and the channels,
// and the file they belong to.
struct EditableConfiguration {
  BandState band;
  ConfigRecord config;
  ChannelList channels;
  DataFileIdentity file;
  friend bool operator==(const EditableConfiguration&, const EditableConfiguration&) = default;
};

EditableConfiguration CaptureConfiguration(const AppState& state);
// Puts the records back, and the file too when `withFile`.
void ApplyConfiguration(AppState& state, const EditableConfiguration& configuration, bool withFile = false);

// The name of a step as the Edit menu shows it: a caption of the language
// file (the menu item of the editor) or a message of the program, looked up
// in the language of the moment so that the name follows a language switch,
// then a text that follows it (a channel's label). Plain text stays as given.
struct StepName {
  std::variant<std::string, TextKey, Msg> caption;
  std::string suffix;

  StepName() = default;
  StepName(std::string text) : caption(std::move(text)) {}  // NOLINT: plain names read as text
  StepName(const char* text) : caption(std::string(text)) {}  // NOLINT
  StepName(TextKey key, std::string after = {}) : caption(key), suffix(std::move(after)) {}  // NOLINT
  StepName(Msg message, std::string after = {}) : caption(message), suffix(std::move(after)) {}  // NOLINT
  bool Empty() const { return suffix.empty() && std::holds_alternative<std::string>(caption) &&
                              std::get<std::string>(caption).empty(); }
  friend bool operator==(const StepName&, const StepName&) = default;
};

class EditHistory {
 public:
  static constexpr std::size_t kDefaultDepth = 100;

  explicit EditHistory(std::size_t depth = kDefaultDepth) : depth_(depth == 0 ? 1 : depth) {}

  // Records a finished action called `name` ("Paste", "Channel 9"): `before`
  // is the configuration as it was. Nothing is recorded when the action
  // changed nothing (neither the records nor their file). A new step drops
  // the redo steps; beyond the depth the oldest step goes. Returns whether a
  // step was recorded.
  bool Record(StepName name, EditableConfiguration before, const AppState& state);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The name of the step Undo or Redo would take back; empty when none.
  StepName UndoName() const { return undo_.empty() ? StepName() : undo_.back().name; }
  StepName RedoName() const { return redo_.empty() ? StepName() : redo_.back().name; }
  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }

  // Each returns false (and changes nothing) when there is no step.
  bool Undo(AppState& state);
  bool Redo(AppState& state);

  // New and Open start a history of their own.
  void Clear();

 private:
  struct Step {
    StepName name;
    EditableConfiguration configuration;
    bool withFile = false;  // the action replaced the file as well
  };
  // Takes `from`'s top step back and puts its counterpart on `to`.
  static void Swap(std::deque<Step>& from, std::deque<Step>& to, AppState& state);

  std::size_t depth_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
};

}  // namespace tolvaro
