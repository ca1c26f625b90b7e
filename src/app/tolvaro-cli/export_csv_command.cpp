// tolvaro-cli export-csv: the memory channels of a data file as a CSV file.

#include <iostream>
#include <span>

#include "cli_command.h"
#include "command_line.h"
#include "standard_output.h"
#include "configuration_files.h"
#include "core/atomic_write.h"
#include "editors/channel_csv.h"

namespace tolvaro::cli {

// Loads the configuration, whether a data file pair or .yaml text, renders its channels as CSV
// text, and sends the text to standard output or to a file written atomically.
int ExportCsvCommand(const QStringList& args, const Environment& env) {
  CommandLine line("export-csv", "IN.dat OUT.csv",
                   "Writes the memory channels of IN.dat (Location 0..199) to OUT.csv in the common CSV layout.");
  line.AddPositional("IN.dat", "The data file (its channel file is read from beside it) or a text configuration (.yaml).");
  line.AddPositional("OUT.csv", "The CSV file to write, or - for standard output.");
  if (const auto stop = line.Parse(args, 2)) return *stop;
  const auto files = line.Files();
  AppState state;
  if (!OpenConfiguration(state, files[0], env)) return kFailed;
  const std::string text = ExportChannelsCsv(state);
  // The name "-" always means standard output, so no file of that name can be written, and the
  // status comes from WriteStandardOutput.
  if (files[1] == "-") return WriteStandardOutput(text);
  WriteFailure failure;
  // The whole text is written in one atomic call; if it fails, the reason is printed and kFailed
  // returned.
  if (!WriteFileAtomically(files[1], text, &failure)) {
    std::cerr << "tolvaro-cli: " << WriteFailureText(failure) << "\n";
    return kFailed;
  }
  return kOk;
}

}  // namespace tolvaro::cli
