#pragma once
// The start of every Qt test of the main window and its dialogs: new data over
// the shipped data folder and a settings folder of its own, past the first
// run, with a scripted prompt.

#include <QTemporaryDir>
#include <string>

#include "config/app_state.h"
#include "shell/data_file_actions.h"
#include "testing/scripted_prompt.h"
#include "textconfig/config_text_file.h"

namespace tolvaro::test {

struct ShellFixture {
  QTemporaryDir folder;
  AppState state;
  ShellState shell;
  DataFileActions data{shell, &kTextConfigurationFormat};
  ScriptedPrompt prompt;

  // `userFolder` replaces the fixture's own settings folder (a test that
  // starts the program twice over the same settings).
  explicit ShellFixture(PromptAnswer answer, LanguageIndex language = LanguageIndex::English,
                        const QString& userFolder = {})
      : prompt(answer) {
    shell.dataFolder = TOLVARO_TEST_DATA_DIR;
    shell.userFolder = (userFolder.isEmpty() ? folder.path() : userFolder).toStdString();
    shell.SetLanguage(language);
    shell.settings.IsFirstRun = false;
    data.NewData(state, shell, false);
  }
};

}  // namespace tolvaro::test
