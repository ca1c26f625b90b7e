// tolvaro-cli read: the whole radio into a data file pair.

#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "configuration_files.h"
#include "radio_exchange.h"

namespace tolvaro::cli {

int ReadCommand(const QStringList& args, const Environment& env) {
  CommandLine line("read", "--port DEVICE [--password PW] [--test-mode] [--trace FILE] [--no-backup] OUT.dat",
                   "Reads the whole radio, adopts its band and saves OUT.dat and its channel file.\n"
                   "Nothing is written when the read fails or is cancelled. A completed read also\n"
                   "leaves a backup (memory image and data file pair) in $XDG_DATA_HOME/tolvaro/backups.");
  AddLinkOptions(line, true);
  AddTransferOptions(line, false);
  line.AddPositional("OUT.dat", "The data file to save; the channel file goes beside it.");
  LinkOptions options;
  if (const auto stop = line.Parse(args)) return *stop;
  if (const auto stop = line.ExpectFiles(1)) return *stop;
  if (const auto stop = ReadLinkOptions(line, options)) return *stop;
  ReadTransferOptions(line, options, false);

  AppState state;
  FreshConfiguration(state, env);
  state.testModeEnabled = options.testMode;
  BatchPrompt prompt(std::cerr, kBatchRetries);
  if (!RunExchange(state, CommMode::Read, options, env, prompt)) return kFailed;
  return SaveConfiguration(state, line.Files()[0], prompt) ? kOk : kFailed;
}

}  // namespace tolvaro::cli
