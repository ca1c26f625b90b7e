// tolvaro-cli write: a data file pair to the radio.

#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "config/regions.h"
#include "configuration_files.h"
#include "radio_exchange.h"

namespace tolvaro::cli {

int WriteCommand(const QStringList& args, const Environment& env) {
  CommandLine line("write",
                   "--port DEVICE [--password PW] [--test-mode] [--trace FILE] [--no-backup] [--verify] IN.dat",
                   "Loads IN.dat and its channel file, encodes them and writes them to the radio.\n"
                   "When encoding fails nothing is sent. Before the write, a backup of what is sent\n"
                   "goes to $XDG_DATA_HOME/tolvaro/backups; --verify reads the written range back.");
  AddLinkOptions(line, true);
  AddTransferOptions(line, true);
  line.AddPositional("IN.dat", "The data file to write; its channel file is read from beside it.");
  LinkOptions options;
  if (const auto stop = line.Parse(args)) return *stop;
  if (const auto stop = line.ExpectFiles(1)) return *stop;
  if (const auto stop = ReadLinkOptions(line, options)) return *stop;
  ReadTransferOptions(line, options, true);

  AppState state;
  FreshConfiguration(state, env);
  state.testModeEnabled = options.testMode;
  BatchPrompt prompt(std::cerr, kBatchRetries);
  if (!LoadConfiguration(state, line.Files()[0], prompt)) return kFailed;
  // Encode once before the port is even opened: a configuration that cannot
  // be encoded never reaches the radio.
  AppState trial = state;
  ClearRadioImage(trial.image);
  if (!EncodeAllRegions(trial, prompt)) return kFailed;
  return RunExchange(state, CommMode::Write, options, env, prompt) ? kOk : kFailed;
}

}  // namespace tolvaro::cli
