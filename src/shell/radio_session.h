#pragma once
// What the programming application does around an exchange with the radio:
// offers to save before a read, encodes before a write, takes the data in
// after a read, keeps a port setting the search found, and tells the window
// what to show (progress, feature pages, the embedded information).

#include <functional>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/prompt.h"
#include "link/link_host.h"
#include "shell/file_commands.h"
#include "shell/shell_state.h"

namespace tolvaro {

// The window side of an exchange.
class RadioSessionView {
 public:
  virtual ~RadioSessionView() = default;
  virtual void ShowProgress(const std::string& caption, const std::string& label) = 0;
  virtual void SetProgressCaption(const std::string& caption) = 0;
  virtual void SetProgressValue(int percent) = 0;
  virtual void CloseProgress() = 0;
  // Menus and tree after the feature flags changed.
  virtual void FeaturesChanged() = 0;
  // Title and grid after the data was replaced.
  virtual void DataReplaced() = 0;
  // The identity block just read, in the viewer.
  virtual void ShowEmbeddedInfo() = 0;
};

class RadioSession : public LinkHost {
 public:
  RadioSession(AppState& state, ShellState& shell, FileCommands& files, Prompt& prompt, RadioSessionView& view,
               std::function<std::vector<std::string>()> listPorts);

  void ShowProgress(std::string_view caption) override;
  void SetProgressCaption(std::string_view caption) override;
  void SetProgressValue(int percent) override;
  void CloseProgress() override;
  void OfferToSaveChanges() override;
  void FeaturesChanged() override;
  std::vector<std::string> CandidatePorts() override;
  void SaveCommSetting(const PortSettings& settings) override;
  bool EncodeForWrite() override;
  void ReadCompleted() override;
  void EmbeddedInfoCompleted() override;

  // The port settings of the next exchange, from "mysetup.ini".
  PortSettings CurrentPortSettings() const;

 private:
  AppState& state_;
  ShellState& shell_;
  FileCommands& files_;
  Prompt& prompt_;
  RadioSessionView& view_;
  std::function<std::vector<std::string>()> listPorts_;
};

// Saves the link keys of the settings into "mysetup.ini" in the user folder.
void SaveLinkSettings(const ShellState& shell);

}  // namespace tolvaro
