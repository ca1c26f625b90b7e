// tolvaro-cli show: a configuration listed on stdout.

#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "configuration_files.h"
#include "print/config_listing.h"

namespace tolvaro::cli {

int ShowCommand(const QStringList& args, const Environment& env) {
  CommandLine line("show", "IN.dat", "Lists a configuration: the channels as a table, then each group of settings.");
  line.AddPositional("IN.dat", "The data file (its channel file is read from beside it) or a text configuration (.yaml).");
  // A returned value (help or a usage error) ends the command with that status.
  if (const auto stop = line.Parse(args, 1)) return *stop;

  AppState state;
  // When the file cannot be opened, the command ends with kFailed and no listing is printed.
  if (!OpenConfiguration(state, line.Files()[0], env)) return kFailed;
  // The listing is printed in the environment's language.
  std::cout << ConfigurationListing(state, env.language);
  return kOk;
}

}  // namespace tolvaro::cli
