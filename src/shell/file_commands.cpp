/*
 * Runs the file commands against three collaborators: DataActions does the reading and writing,
 * Prompt asks the questions and FileChooser picks paths. AppState's file name and untitled flag
 * decide where Save writes. New, Open and closing first offer to save changed data through Save,
 * so a cancelled or failed save stops them with the data kept.
 */
#include "shell/file_commands.h"

#include "core/text_helpers.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {

std::string FileCommands::DataFileFilter() const {
  return MessageText(Msg::DataFile, shell_.language.Index()) + " (*.dat)";
}

std::string FileCommands::ConfigurationFilters() const {
  if (!data_.TakesText()) return DataFileFilter();
  return DataFileFilter() + ";;" + shell_.language.Text(TextKey::TextConfigurationFilter);
}

PromptAnswer FileCommands::AskSaveChanged() {
  return prompt_.Show({shell_.language.Msg(MsgKey::SaveChangesFirst), PromptButtons::YesNoCancel, PromptIcon::Warning,
                       std::string()});
}

bool FileCommands::New() {
  // Changed data is offered for saving. Cancel, or a save that did not
  // happen, stops here: Initial setup asks nothing more, so going on would
  // discard the changes the user just chose to keep.
  if (data_.IsModified(state_)) {
    const auto answer = AskSaveChanged();
    if (answer == PromptAnswer::Cancel) return false;
    if (answer == PromptAnswer::Yes && !Save()) return false;
  }
  // InitialSetup sets this flag, so the set-up path skips the question about clearing all data and
  // tells NewData to use the initial-setup form.
  if (!shell_.initialSetupRunning) {
    const auto answer = prompt_.Show({MessageText(Msg::AllDataCleared, shell_.language.Index()),
                                      PromptButtons::OkCancel, PromptIcon::Warning, std::string()});
    if (answer != PromptAnswer::Ok) return false;
  }
  data_.NewData(state_, shell_, shell_.initialSetupRunning);
  shell_.clipboardFilled = false;
  return true;
}

bool FileCommands::InitialSetup() {
  shell_.initialSetupRunning = true;
  const bool replaced = New();
  // The flag is reset whatever New returned, so a cancelled set-up leaves later New calls asking
  // as usual.
  shell_.initialSetupRunning = false;
  return replaced;
}

bool FileCommands::OfferSaveBeforeOpen() {
  if (!data_.IsModified(state_)) return true;
  const auto answer = prompt_.Show({MessageText(Msg::FileModified, shell_.language.Index()),
                                    PromptButtons::YesNoCancel, PromptIcon::Warning, std::string()});
  if (answer == PromptAnswer::Cancel) return false;
  // No goes on without saving; Yes goes on only if Save returned true.
  return answer != PromptAnswer::Yes || Save();
}

bool FileCommands::Open() {
  if (!OfferSaveBeforeOpen()) return false;
  // The dialog starts in the current file's folder.
  const auto path =
      chooser_.OpenFile(ConfigurationFilters(), state_.file.FileIsUntitled ? std::string() : state_.file.DataFileName);
  if (!path) return false;
  return data_.Open(state_, *path, prompt_);
}

bool FileCommands::OpenBackup(const std::string& folder) {
  if (!OfferSaveBeforeOpen()) return false;
  // A file name inside the folder makes the dialog start there.
  const auto path = chooser_.OpenFile(DataFileFilter(), folder + "/backup.dat");
  if (!path || !data_.Open(state_, *path, prompt_)) return false;
  // Marking the opened backup untitled sends the next Save to SaveAs.
  state_.file.FileIsUntitled = true;
  return true;
}

bool FileCommands::Save() {
  if (state_.file.FileIsUntitled) return SaveAs();
  const auto text = "\"" + FileNameOfPath(state_.file.DataFileName) + "\"" +
                    MessageText(Msg::FileOverwrite, shell_.language.Index());
  // Saving over a named file always asks first, showing the quoted file name before the overwrite
  // message; any answer but OK cancels the save.
  if (prompt_.Show({text, PromptButtons::OkCancel, PromptIcon::Question, std::string()}) != PromptAnswer::Ok)
    return false;
  return data_.Save(state_, state_.file.DataFileName, prompt_);
}

bool FileCommands::SaveAs() {
  const auto path = chooser_.SaveFile(ConfigurationFilters(), state_.file.DataFileName);
  if (!path) return false;
  return data_.Save(state_, *path, prompt_);
}

void FileCommands::OfferSaveBeforeRead() {
  // Save's result is ignored: the read goes on whether the save happened or not.
  if (data_.IsModified(state_) && AskSaveChanged() == PromptAnswer::Yes) Save();
}

bool FileCommands::ConfirmClose() {
  if (!data_.IsModified(state_)) return true;
  switch (AskSaveChanged()) {
    case PromptAnswer::Yes: return Save();
    case PromptAnswer::No: return true;
    // Cancel, or any other answer, keeps the window open.
    default: return false;
  }
}

}  // namespace tolvaro
