#pragma once
// The programming application's own run-time state beside the configuration
// (AppState): where its files live, the language, the settings from
// "mysetup.ini", the password typed for the radio, the grid's selected cell
// and the channel clipboard's flag.

#include <string>

#include "config/startup_settings.h"
#include "text/language.h"

namespace tolvaro {

struct ShellState {
  std::string dataFolder;   // read-only data: language files, help, pictures, Init
  std::string userFolder;   // writable settings
  Language language;
  StartupSettings settings;
  std::string enteredPassword;
  int selectedRow = 0;
  int selectedColumn = 0;
  bool clipboardFilled = false;
  bool initialSetupRunning = false;

  std::string SetupFilePath() const { return userFolder + "/mysetup.ini"; }
  std::string FeatureFlagsPath() const { return userFolder + "/Setting.ini"; }
  // The main window's place and size, beside the other settings; also the
  // last folder a file dialog used.
  std::string WindowStatePath() const { return userFolder + "/Tolvaro.conf"; }
  // "StartE.jpg" or "StartC.jpg" in the data folder.
  std::string SplashPicturePath() const;
  // The user guide page of the current language.
  std::string HelpPagePath() const;
  // Switches the language and reloads its texts.
  void SetLanguage(LanguageIndex index);
};

}  // namespace tolvaro
