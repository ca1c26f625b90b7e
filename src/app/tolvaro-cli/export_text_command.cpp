// tolvaro-cli export-text: a configuration as a text file (YAML).

#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "configuration_files.h"
#include "link/batch_prompt.h"
#include "textconfig/config_text_file.h"

namespace tolvaro::cli {

// The input may be a data file pair or a .yaml text, since OpenConfiguration decides by the name.
// The output goes straight to SaveConfigurationTextAs, so neither the name of OUT nor read-only
// files are checked here, and --force is not offered.
int ExportTextCommand(const QStringList& args, const Environment& env) {
  CommandLine line("export-text", "IN.dat OUT.yaml",
                   "Writes the whole configuration of IN.dat and its channel file as a text file: every\n"
                   "field, so that import-text gives back the same bytes. The same configuration always\n"
                   "gives the same text; comments in an earlier OUT.yaml are not kept.");
  line.AddPositional("IN.dat", "The data file (its channel file is read from beside it) or a text configuration (.yaml).");
  line.AddPositional("OUT.yaml", "The text file to write.");
  if (const auto stop = line.Parse(args, 2)) return *stop;
  const auto files = line.Files();
  AppState state;
  BatchPrompt prompt(std::cerr, 0);
  if (!OpenConfiguration(state, files[0], env)) return kFailed;
  return SaveConfigurationTextAs(state, files[1], prompt, LanguageIndex::English) ? kOk : kFailed;
}

}  // namespace tolvaro::cli
