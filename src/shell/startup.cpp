#include "shell/startup.h"

#include "core/band.h"

namespace tolvaro {

void RunStartup(AppState& state, ShellState& shell, const std::vector<std::string>& portsPresent,
                const std::string& localeName, const StartupHooks& hooks) {
  state.features = {};
  state.band = BandState{};
  shell.selectedRow = shell.selectedColumn = 0;
  shell.enteredPassword.clear();
  shell.SetLanguage(LanguageForLocale(localeName));

  // The settings file is rebuilt key by key when it is missing, empty or
  // damaged; keys it carries for others ("Skin") are kept.
  IniFile ini = IniFile::Load(shell.SetupFilePath()).value_or(IniFile{});
  bool repaired = false;
  shell.settings = ReadStartupSettings(ini, repaired);
  shell.settings.link.comPort = CheckStartupPort(shell.settings.link.comPort, portsPresent);
  shell.settings.IsFirstRun = false;
  WriteStartupSettings(ini, shell.settings);
  ini.Save(shell.SetupFilePath());

  if (hooks.buildDefaultData) hooks.buildDefaultData(state, shell);
  if (hooks.loadTestDataSwitch) hooks.loadTestDataSwitch(state, shell);
  state.features = ReadFeatureFlagsFile(shell.FeatureFlagsPath());
}

bool SaveOnClose(const AppState& state, const ShellState& shell) {
  return WriteFeatureFlagsFile(shell.FeatureFlagsPath(), state.features);
}

}  // namespace tolvaro
