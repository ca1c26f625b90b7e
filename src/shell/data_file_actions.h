#pragma once
// The data-file work behind the main window's file commands, over AppState.

#include "shell/file_commands.h"

namespace tolvaro {

class DataFileActions : public DataActions {
 public:
  bool IsModified(const AppState& state) const override;
  void NewData(AppState& state, const ShellState& shell, bool initialSetup) override;
  bool Save(AppState& state, const std::string& path, Prompt& prompt) override;
  bool Open(AppState& state, const std::string& path, Prompt& prompt) override;
};

}  // namespace tolvaro
