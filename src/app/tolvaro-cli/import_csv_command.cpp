// tolvaro-cli import-csv: the channels of a CSV file into a data file pair.

#include <iostream>
#include <span>

#include "cli_command.h"
#include "command_line.h"
#include "configuration_files.h"
#include "core/atomic_write.h"
#include "core/file_read.h"
#include "text/messages.h"
#include "editors/channel_csv.h"
#include "editors/channel_row_texts.h"
#include "link/batch_prompt.h"
#include "text/shown_value.h"

namespace tolvaro::cli {

// Loads IN, reads the CSV up to kCsvFileLimit, stores its rows as channels, reports each notice
// and refused row, and then saves OUT. The status is kFailed when a file cannot be read, the save
// fails or any row is refused.
int ImportCsvCommand(const QStringList& args, const Environment& env) {
  CommandLine line("import-csv", "IN.dat CSV OUT.dat",
                   "Stores the channels of CSV into the configuration of IN.dat and saves it as OUT.dat.\n"
                   "Each row makes a new channel in its Location: what the row's columns say comes from\n"
                   "the row, every other setting takes a new channel's value.\n"
                   "Rows that cannot be stored are listed on stderr with their line number and reason\n"
                   "(exit status 1); the valid rows are stored and OUT.dat is written all the same.");
  line.AddOption("keep-other-settings",
                 "Keeps the settings the CSV has no column for (signalling, PTT-ID, scrambler, busy lock,\n"
                 "squelch mode, ...) of the channels being replaced.");
  line.AddPositional("IN.dat", "The data file to start from; its channel file is read from beside it.");
  line.AddPositional("CSV", "The CSV file: a header line naming the columns, then one channel per line.");
  line.AddPositional("OUT.dat", "The data file to save; the channel file goes beside it.");
  AddForceOption(line);
  if (const auto stop = line.Parse(args, 3)) return *stop;
  const auto files = line.Files();
  AppState state;
  BatchPrompt prompt(std::cerr, 0);
  if (!OpenConfiguration(state, files[0], env)) return kFailed;
  // The limit lets a file that is too large be reported with its size rather than read whole.
  const auto read = ReadFileUpTo(files[1], kCsvFileLimit);
  if (read.error == FileReadError::TooLarge) {
    std::cerr << "tolvaro-cli: "
              << TerminalSafe(FileTooLargeText(files[1], read.size, kCsvFileLimit, env.language.Index())) << "\n";
    return kFailed;
  }
  if (!read.Ok()) {
    std::cerr << "tolvaro-cli: " << files[1] << " cannot be read\n";
    return kFailed;
  }
  // The bytes are viewed as characters in place, and the view is valid while read lives.
  // --keep-other-settings keeps, in replaced channels, the settings that have no CSV column.
  const auto result = ImportChannelsCsv(
      state, env.language, std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()),
      CsvImportOptions{.keepOtherSettings = line.IsSet("keep-other-settings")});
  // Texts quote values from the file: printed with their control characters
  // escaped, so a name cannot drive the terminal.
  const auto language = env.language.Index();
  // Notices come first, then refused rows, each line beginning with the CSV file's name.
  for (const auto& notice : result.notices)
    std::cerr << TerminalSafe(files[1] + ": " + CsvProblemText(notice, language)) << "\n";
  for (const auto& problem : result.refused)
    std::cerr << TerminalSafe(files[1] + ": " + CsvProblemText(problem, language)) << "\n";
  // The summary line gives two counts in order: rows stored, then rows refused.
  std::cerr << RowTextOf(RowText::ImportSummary, language,
                         {std::to_string(result.stored), std::to_string(result.refused.size())})
            << "\n";
  // OUT is saved before the refused rows are looked at, so the valid rows are kept even when the
  // status is kFailed. A failed save returns kFailed whatever the rows did.
  if (!SaveConfiguration(state, files[2], prompt, ReadOnlyRule(line))) return kFailed;
  // The status is kFailed when any row was refused, otherwise kOk.
  return result.refused.empty() ? kOk : kFailed;
}

}  // namespace tolvaro::cli
