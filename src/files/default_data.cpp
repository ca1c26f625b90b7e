/*
 * Builds a new configuration from the built-in defaults and then, except on the first run, loads
 * the factory data file of the current model and band over it, or one fixed fallback file when
 * that file does not exist. In every path the result ends as the saved snapshot.
 */
#include "files/default_data.h"

#include "core/alert_settings.h"
#include "core/atomic_write.h"
#include "core/option_settings.h"
#include "core/options.h"
#include "core/scan_settings.h"
#include "files/data_file.h"
#include "files/snapshot.h"

namespace tolvaro {

void SetDefaultData(ConfigRecord& config) {
  SetDefaultDtmf(config.Dtmf);
  SetDefaultTwoTone(config.TwoTone);
  SetDefaultFiveTone(config.FiveTone);
  config.DecodeTime = kDefaultDecodeTime;  // the 5-Tone byte kept outside its record
  SetDefaultOptions(config.Options);
  SetDefaultScan(config.Scan);
  SetDefaultAlert(config.Alert);
  SetDefaultCommBook(config.Book);
}

// For example, folder "d", model code "M" and band 3 give "d/Init/M_3.dat".
std::string FactoryFileName(std::string_view dataFolder, std::string_view modelCode, int bandCode) {
  return std::string(dataFolder) + "/Init/" + std::string(modelCode) + "_" + std::to_string(bandCode) + ".dat";
}

std::string FallbackFactoryFileName(std::string_view dataFolder) {
  return std::string(dataFolder) + "/Init/" + std::string(kFallbackFactoryFile);
}

void NewConfiguration(AppState& state, const NewConfigurationSettings& settings) {
  state.radioKilled = false;
  state.radioStunned = false;
  state.file.FileIsUntitled = true;
  state.file.DataFileName = "new.dat";
  state.file.CommBookFileName = "new.cb";
  // The defaults go in before any factory file is read, so a missing or unreadable factory file
  // leaves these defaults and the single VFO channel as the configuration.
  SetDefaultData(state.config);
  state.channels.count = 1;
  MakeDefaultChannelList(state.channels, state.band.Limits);
  if (settings.isFirstRun) {
    // Without factory files the defaults themselves are the unmodified state.
    TakeSnapshot(state);
    return;
  }
  LoadFactoryDefaults(state, settings);
}

void LoadFactoryDefaults(AppState& state, const NewConfigurationSettings& settings) {
  const auto path = FactoryFileName(settings.dataFolder, state.band.ModelCodeText, state.band.DataBandCode);
  // Only existence decides the choice here. A factory file that exists but fails to read does not
  // lead to the fallback, and the result of either load is ignored.
  if (FileExists(path)) {
    LoadFactoryFile(state, path, settings.factoryFrequencies);
  } else {
    LoadFallbackFile(state, FallbackFactoryFileName(settings.dataFolder));
  }
}

}  // namespace tolvaro
