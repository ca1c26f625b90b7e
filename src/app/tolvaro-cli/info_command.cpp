// tolvaro-cli info: the radio's embedded information (identity area).

#include <cstdio>
#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "configuration_files.h"
#include "core/band.h"
#include "setting/setting_form.h"
#include "radio_exchange.h"
#include "text/record_text.h"

namespace tolvaro::cli {
namespace {

// The identity fields are record texts; the terminal reads UTF-8.
std::string Shown(std::string_view recordBytes) { return RecordBytesAsUtf8(recordBytes); }

// Each field is printed on stdout as a 19-column label and its value. The band is printed twice,
// once as the radio reported it and once from the identity area, so a difference between them can
// be seen.
void PrintIdentity(const AppState& state, const std::string& version) {
  const auto& id = state.identity;
  const auto& f = state.features;
  // The lambda returns string literals, which printf takes as they are.
  auto yesNo = [](bool b) { return b ? "yes" : "no"; };
  std::printf("Model:             %s (%s)\n", state.band.ModelCodeText.c_str(),
              ModelName(state.band.ModelCodeText, state.band.RadioBandCode).c_str());
  std::printf("Firmware version:  %s\n", version.c_str());
  // The 16-bit band code is promoted to int for %d.
  std::printf("Band:              %d %s\n", state.band.RadioBandCode, state.band.RadioBandText.c_str());
  std::printf("Identity band:     %d %s\n", id.BandCode, BandText(id.BandCode).c_str());
  // The area code is passed as it is, while the other fields are read through Text() before
  // conversion.
  std::printf("Area code:         %s\n", Shown(id.AreaCode).c_str());
  std::printf("Serial number:     %s\n", Shown(id.SerialNumber.Text()).c_str());
  std::printf("Production date:   %s\n", Shown(id.ProductionDate.Text()).c_str());
  std::printf("Manufacture code:  %s\n", Shown(id.ManufactureCode.Text()).c_str());
  std::printf("User code:         %s\n", Shown(id.UserCode.Text()).c_str());
  std::printf("Maintenance date:  %s\n", Shown(id.MaintenanceDate.Text()).c_str());
  std::printf("Dealer code:       %s\n", Shown(id.DealerCode.Text()).c_str());
  std::printf("Stock date:        %s\n", Shown(id.StockDate.Text()).c_str());
  std::printf("Sell date:         %s\n", Shown(id.SellDate.Text()).c_str());
  std::printf("Seller:            %s\n", Shown(id.Seller.Text()).c_str());
  std::printf("Maintenance note:  %s\n", Shown(id.MaintenanceReason.Text()).c_str());
  // The feature and state flags by the setting program's names for them.
  const auto flag = [&](SettingFlag which, bool on) {
    const std::string name = SettingText(FlagInfo(which).caption, LanguageIndex::English) + ":";
    std::printf("%-19s%s\n", name.c_str(), yesNo(on));
  };
  flag(SettingFlag::FiveTone, f.FiveToneEnabled.On());
  flag(SettingFlag::TwoTone, f.TwoToneEnabled.On());
  flag(SettingFlag::Dtmf, f.DtmfEnabled.On());
  // Scrambler is read from FeatureFlag4.
  flag(SettingFlag::Scrambler, f.FeatureFlag4.On());
  // Killed and stunned come from the state, not from the feature flags.
  flag(SettingFlag::Killed, state.radioKilled);
  flag(SettingFlag::Stunned, state.radioStunned);
}

}  // namespace

// Reads only the identity area over the link and saves nothing. Output is produced only after the
// exchange succeeds.
int InfoCommand(const QStringList& args, const Environment& env) {
  CommandLine line("info", "--port DEVICE [--password PW] [--trace FILE]",
                   "Reads the radio's embedded information (identity area) and prints it.");
  AddLinkOptions(line, LinkUse::Query);
  // The 0 means the command takes no file arguments.
  if (const auto stop = line.Parse(args, 0)) return *stop;
  LinkOptions options;
  if (const auto stop = ReadLinkOptions(line, LinkUse::Query, options)) return *stop;

  AppState state;
  FreshConfiguration(state, env, options);
  std::string version;
  // RunExchange fills version, which is printed as the firmware version. If the exchange fails,
  // nothing reaches stdout.
  if (!RunExchange(state, CommMode::EmbeddedInfo, options, env, &version)) return kFailed;
  PrintIdentity(state, version);
  return kOk;
}

}  // namespace tolvaro::cli
