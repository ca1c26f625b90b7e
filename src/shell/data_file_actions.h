#pragma once
// The data-file work behind the main window's file commands, over AppState.

#include "shell/file_commands.h"

namespace tolvaro {

class DataFileActions : public DataActions {
 public:
  // The shell state gives the folders, the settings and the message language.
  explicit DataFileActions(const ShellState& shell) : shell_(shell) {}

  bool IsModified(const AppState& state) const override;
  void NewData(AppState& state, const ShellState& shell, bool initialSetup) override;
  bool Save(AppState& state, const std::string& path, Prompt& prompt) override;
  bool Open(AppState& state, const std::string& path, Prompt& prompt) override;

 private:
  const ShellState& shell_;
};

}  // namespace tolvaro
