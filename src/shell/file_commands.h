#pragma once
// The file commands of the main window (New, Initial setup, Open, Save,
// Save As) and the question asked before data is replaced or the window
// closes. The file work itself and the file dialogs are behind small
// interfaces, so that the prompts and their Cancel paths can be checked
// without files or windows.

#include <optional>
#include <string>

#include "config/app_state.h"
#include "core/prompt.h"
#include "shell/shell_state.h"

namespace tolvaro {

// Choosing a file to open or to save; nothing when the user cancels.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // `filter` is "<name> (*.dat)"; `preset` the path shown first.
  // A save dialog hands back a name ending in a suffix its filter names
  // (PathWithFilterSuffix, shell/dialog_folder.h).
  virtual std::optional<std::string> OpenFile(const std::string& filter, const std::string& preset) = 0;
  virtual std::optional<std::string> SaveFile(const std::string& filter, const std::string& preset) = 0;
  // The same with a window title of the caller's own ("Import channels");
  // choosers that show no window take them as the plain ones.
  virtual std::optional<std::string> OpenFileTitled(const std::string& title, const std::string& filter,
                                                    const std::string& preset) {
    static_cast<void>(title);
    return OpenFile(filter, preset);
  }
  virtual std::optional<std::string> SaveFileTitled(const std::string& title, const std::string& filter,
                                                    const std::string& preset) {
    static_cast<void>(title);
    return SaveFile(filter, preset);
  }
  // An open dialog that also offers a check box captioned `optionCaption`,
  // shown with `option` and handing its state back there; choosers that show
  // no window leave `option` as it is.
  virtual std::optional<std::string> OpenFileWithOption(const std::string& title, const std::string& filter,
                                                        const std::string& preset, const std::string& optionCaption,
                                                        bool& option) {
    static_cast<void>(optionCaption);
    static_cast<void>(option);
    return OpenFileTitled(title, filter, preset);
  }
};

// The data-file work the commands need.
class DataActions {
 public:
  virtual ~DataActions() = default;
  // Whether the data differs from the last opened, saved or read state.
  virtual bool IsModified(const AppState& state) const = 0;
  // Replaces the data by the default data ("new.dat", untitled, fresh
  // snapshot); `initialSetup` selects the initial-setup form.
  virtual void NewData(AppState& state, const ShellState& shell, bool initialSetup) = 0;
  // Writes the data file pair; reports its own errors.
  virtual bool Save(AppState& state, const std::string& path, Prompt& prompt) = 0;
  // Loads the data file pair; on failure reports it and keeps the data.
  virtual bool Open(AppState& state, const std::string& path, Prompt& prompt) = 0;
  // Whether Open and Save also take text configurations (by their names).
  virtual bool TakesText() const { return false; }
};

class FileCommands {
 public:
  FileCommands(AppState& state, ShellState& shell, DataActions& data, Prompt& prompt, FileChooser& chooser)
      : state_(state), shell_(shell), data_(data), prompt_(prompt), chooser_(chooser) {}

  // Each returns true when the data in memory was replaced or written, so the
  // window knows to redraw. New, Initial setup and Open offer to save changed
  // data first; Cancel, or a save that fails or is cancelled, ends the command
  // with the data kept.
  bool New();
  bool InitialSetup();
  bool Open();
  // Open backup: Open with the dialog in the backup folder. The opened backup
  // is untitled, so Save asks for a name and never overwrites the backup.
  bool OpenBackup(const std::string& folder);
  bool Save();
  bool SaveAs();

  // Before a read from the radio: offers to save changed data (Yes saves; No
  // and Cancel both go on with the read).
  void OfferSaveBeforeRead();
  // Before the window closes: changed data is offered for saving. Yes saves
  // (a failed or cancelled save keeps the window open), No discards, Cancel
  // keeps the window open. True when the window may close.
  bool ConfirmClose();

  // "Data File (*.dat)" in the current language.
  std::string DataFileFilter() const;
  // The filters of Open, Save As and Compare with file: the data file's, and
  // "Text configurations (*.yaml)" when the data actions take text.
  std::string ConfigurationFilters() const;

 private:
  PromptAnswer AskSaveChanged();
  // Before Open: changed data offered for saving; false when the user
  // cancelled or the save did not happen.
  bool OfferSaveBeforeOpen();  // MsgKey::SaveChangesFirst, Yes/No/Cancel, warning icon

  AppState& state_;
  ShellState& shell_;
  DataActions& data_;
  Prompt& prompt_;
  FileChooser& chooser_;
};

}  // namespace tolvaro
