#pragma once
// The data-file work behind the main window's file commands, over AppState.

#include "files/configuration_format.h"
#include "shell/file_commands.h"

namespace tolvaro {

class DataFileActions : public DataActions {
 public:
  // The shell state gives the folders, the settings and the message language;
  // files whose names `textFormat` claims are opened and saved as text.
  explicit DataFileActions(const ShellState& shell, const ConfigurationFileFormat* textFormat = nullptr)
      : shell_(shell), textFormat_(textFormat) {}

  bool IsModified(const AppState& state) const override;
  void NewData(AppState& state, const ShellState& shell, bool initialSetup) override;
  bool Save(AppState& state, const std::string& path, Prompt& prompt) override;
  bool Open(AppState& state, const std::string& path, Prompt& prompt) override;
  bool TakesText() const override { return textFormat_ != nullptr; }

 private:
  bool IsText(const std::string& path) const { return textFormat_ && textFormat_->names(path); }

  const ShellState& shell_;
  const ConfigurationFileFormat* textFormat_;
};

}  // namespace tolvaro
