/*
 * Derives the language's picture and help paths from the data folder, and reloads texts on a
 * language switch.
 */
#include "shell/shell_state.h"

namespace tolvaro {

std::string ShellState::SplashPicturePath() const {
  // Chinese selects the "C" file; every other language index falls back to the "E" one.
  return dataFolder + (language.Index() == LanguageIndex::Chinese ? "/StartC.jpg" : "/StartE.jpg");
}

std::string ShellState::HelpPagePath() const {
  return dataFolder + (language.Index() == LanguageIndex::Chinese ? "/help/TolvaroC.html" : "/help/TolvaroE.html");
}

void ShellState::SetLanguage(LanguageIndex index) { language = Language::Load(dataFolder, index); }

}  // namespace tolvaro
