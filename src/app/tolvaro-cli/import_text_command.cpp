// tolvaro-cli import-text: a text configuration (YAML) to a data file pair.

#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "configuration_files.h"
#include "files/data_file.h"
#include "link/batch_prompt.h"
#include "textconfig/config_text_file.h"

namespace tolvaro::cli {

// Reads IN straight with OpenConfigurationText, without the existence check that LoadConfiguration
// makes, and saves with SaveDataFileAs. There is no read-only check and no --force option here.
int ImportTextCommand(const QStringList& args, const Environment& env) {
  CommandLine line("import-text", "IN.yaml OUT.dat",
                   "Reads a text configuration and saves it as OUT.dat and its channel file. Every\n"
                   "problem of the text is listed as FILE:LINE:COLUMN: message, and nothing is written.");
  line.AddPositional("IN.yaml", "The text configuration.");
  line.AddPositional("OUT.dat", "The data file to save; the channel file goes beside it.");
  if (const auto stop = line.Parse(args, 2)) return *stop;
  const auto files = line.Files();
  AppState state;
  // The text is loaded over a fresh configuration, as OpenConfiguration does for the other
  // commands.
  FreshConfiguration(state, env);
  BatchPrompt prompt(std::cerr, 0);
  if (!OpenConfigurationText(state, files[0], prompt, LanguageIndex::English)) return kFailed;
  // When the text has problems, the function returns before this save, so nothing is written.
  return SaveDataFileAs(state, files[1], prompt, LanguageIndex::English) ? kOk : kFailed;
}

}  // namespace tolvaro::cli
