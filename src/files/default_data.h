#pragma once
// The default configuration: every record group's defaults, a new
// configuration, and the factory default files shipped in the data folder's
// "Init/" (one data file pair per model and band, "ZT-914_3.dat" as fallback).

#include <cstdint>
#include <string>
#include <string_view>

#include "config/app_state.h"
#include "config/config_record.h"

namespace tolvaro {

// The settings a new configuration depends on (read from "mysetup.ini" and
// the initial-setup dialog by the start-up code).
struct NewConfigurationSettings {
  bool isFirstRun = false;          // the "IsFirstRun" setting: no factory files at all
  bool factoryFrequencies = false;  // "FactoryFres" or initial setup: keep the factory file's channels
  std::string dataFolder;           // holds "Init/"
};

inline constexpr std::string_view kFallbackFactoryFile = "ZT-914_3.dat";

// Gives every record group its defaults: DTMF, 2-Tone, 5-Tone (with the
// decode time), options, scan, emergency alert, communication book.
void SetDefaultData(ConfigRecord& config);

// "<dataFolder>/Init/<model code>_<band code>.dat".
std::string FactoryFileName(std::string_view dataFolder, std::string_view modelCode, int bandCode);
std::string FallbackFactoryFileName(std::string_view dataFolder);

// Replaces the configuration by a new one: flags of the last read cleared, untitled "new.dat", record defaults, the single
// default "VFO" channel, then (except on the first run) the factory defaults
// of the model and band. The band stays. The result is the saved state.
void NewConfiguration(AppState& state, const NewConfigurationSettings& settings);

// Loads the factory default file of the current model and band, else the
// fallback file; a missing or bad file leaves the configuration as it is
// (which then becomes the saved state), without a message.
void LoadFactoryDefaults(AppState& state, const NewConfigurationSettings& settings);

}  // namespace tolvaro
