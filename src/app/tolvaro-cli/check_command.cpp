// tolvaro-cli check: every problem of a configuration, one line each.

#include <iostream>

#include "cli_command.h"
#include "command_line.h"
#include "config/configuration_check.h"
#include "configuration_files.h"
#include "link/batch_prompt.h"
#include "problem_list.h"

namespace tolvaro::cli {
namespace {

// Exit status: 1 for any error or warning; a file that cannot be read is
// trouble, as for diff, so a script never takes it for a checked file.
constexpr int kTrouble = 2;

}  // namespace

int CheckCommand(const QStringList& args, const Environment& env) {
  CommandLine line("check", "[--language en|zh] IN.dat",
                   "Checks a configuration as a write would send it and lists every problem, one line each:\n"
                   "  warning: Scan Priority channel 1: Channel 49 does not exist.\n"
                   "then the number of errors, warnings and notes. An error is a value the radio would not hold\n"
                   "as the file says (a write refuses it unless forced), a warning a value written as it is that\n"
                   "points at nothing or breaks a rule the editors keep, a note something worth knowing.\n"
                   "Exit status: 0 no error and no warning, 1 errors or warnings, 2 usage error or a file that\n"
                   "could not be read.");
  line.AddOption(QStringLiteral("language"), QStringLiteral("Texts of the list: en (default) or zh."),
                 QStringLiteral("en|zh"));
  line.AddPositional(QStringLiteral("IN.dat"), QStringLiteral("The data file; its channel file is read from beside it."));
  if (const auto stop = line.Parse(args, 1)) return *stop;
  const auto languageIndex = line.LanguageChoice();
  if (!languageIndex) return kUsage;

  AppState state;
  if (!OpenConfiguration(state, line.Files()[0], env)) return kTrouble;
  const auto problems = CheckConfiguration(state, kCommandLineScope);
  PrintProblems(std::cout, problems, Language::Load(env.dataFolder, *languageIndex));
  const ProblemCounts counts = CountProblems(problems);
  return counts.errors + counts.warnings == 0 ? kOk : kFailed;
}

}  // namespace tolvaro::cli
