// tolvaro-cli write: a data file pair to the radio, or to any number of
// radios at once.

#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "config/regions.h"
#include "configuration_files.h"
#include "link/batch_prompt.h"
#include "problem_list.h"
#include "radio_exchange.h"

namespace tolvaro::cli {

// The steps run in a fixed order (parse, link options, load, check, trial encode, exchange), and a
// failure in any of them returns kFailed before the later ones run, so a radio is contacted only
// after the load, the check and the trial encoding have all succeeded.
int WriteCommand(const QStringList& args, const Environment& env) {
  CommandLine line("write",
                   "--port DEVICE [--port DEVICE ...] [--ports-from FILE] [--password PW] [--test-mode] "
                   "[--overwrite-calibration] [--trace FILE] [--no-backup] [--verify] [--force] IN.dat",
                   "Loads IN.dat and its channel file, encodes them and writes them to the radio.\n"
                   "First the configuration is checked as `tolvaro-cli check` checks it: warnings are\n"
                   "printed and the write goes on; errors are printed and nothing is sent, unless\n"
                   "--force is given. When encoding fails nothing is sent. Every radio given (--port once per radio,\n"
                   "--ports-from for a list) is written at the same time, each with its own checks\n"
                   "and retries: a line per radio while they run, a summary at the end, exit status\n"
                   "0 only when every radio was written. Before the write a backup of what is sent\n"
                   "goes to $XDG_DATA_HOME/tolvaro/backups; --verify reads the written range back\n"
                   "and fails naming the blocks the radio does not hold as sent. With --test-mode the\n"
                   "factory block is written too, keeping the radio's adjustment values where they\n"
                   "differ from the \".ted\" file unless --overwrite-calibration is given; the\n"
                   "command says which it did.");
  AddLinkOptions(line, LinkUse::Write);
  line.AddOption(QStringLiteral("force"), QStringLiteral("Writes even when the check finds errors."));
  line.AddPositional("IN.dat", "The data file to write; its channel file is read from beside it.");
  // A returned value (help or a usage error) ends the command with that status.
  if (const auto stop = line.Parse(args, 1)) return *stop;
  LinkOptions options;
  // The options read here also decide options.fleet, which picks RunFleet or RunExchange at the
  // end.
  if (const auto stop = ReadLinkOptions(line, LinkUse::Write, options)) return *stop;

  AppState state;
  // The state starts fresh for these link options; LoadConfiguration then fills it from IN.dat and
  // its channel file.
  FreshConfiguration(state, env, options);
  BatchPrompt prompt(std::cerr, kBatchRetries);
  if (!LoadConfiguration(state, line.Files()[0])) return kFailed;
  // With --force the check's errors do not stop the write; without it, errors make
  // CheckBeforeWrite return false and the command ends here.
  if (!CheckBeforeWrite(state, line.IsSet(QStringLiteral("force")), env.language)) return kFailed;
  // Encode once before any port is even opened: a configuration that cannot
  // be encoded never reaches a radio.
  AppState trial = state;
  // The trial works on a copy whose image is cleared, so encoding starts from an empty image while
  // state stays exactly as loaded for the real exchange.
  ClearRadioImage(trial.image);
  // The trial encoding reports through the batch prompt on stderr, which allows kBatchRetries
  // retries.
  if (!EncodeAllRegions(trial, prompt)) return kFailed;
  // With several radios, RunFleet writes them all at the same time and yields kOk only when every
  // radio was written.
  if (options.fleet) return RunFleet(state, CommMode::Write, options, env) ? kOk : kFailed;
  // A single radio goes through the ordinary exchange.
  return RunExchange(state, CommMode::Write, options, env) ? kOk : kFailed;
}

}  // namespace tolvaro::cli
