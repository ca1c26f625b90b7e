// tolvaro-cli diff: what differs between two configurations, or between a
// radio and a data file, in the application's words.

#include <iostream>
#include <map>
#include <vector>

#include "cli_command.h"
#include "command_line.h"
#include "configuration_files.h"
#include "print/configuration_diff.h"
#include "radio_exchange.h"

namespace tolvaro::cli {
namespace {

// Exit status as diff(1) gives it: differences found, or trouble (a usage
// error, or a file or the radio that could not be read), so a script never
// takes an unreadable file for a differing one.
constexpr int kDiffer = 1;
constexpr int kTrouble = 2;

void PrintDifferences(const std::vector<ConfigDifference>& differences, bool brief) {
  if (!brief) {
    for (const ConfigDifference& d : differences) std::cout << DifferenceLine(d) << "\n";
    return;
  }
  // The count per section, in the order the sections first appear.
  std::vector<std::string> order;
  std::map<std::string, int> counts;
  for (const ConfigDifference& d : differences)
    if (counts[d.section]++ == 0) order.push_back(d.section);
  for (const std::string& section : order) std::cout << section << "  " << counts[section] << "\n";
}

}  // namespace

int DiffCommand(const QStringList& args, const Environment& env) {
  CommandLine line("diff",
                   "[--brief] A.dat B.dat\n"
                   "       tolvaro-cli diff [--brief] --port DEVICE [--password PW] [--trace FILE] FILE.dat",
                   "Lists what differs between two configurations, one line per field, grouped by section in\n"
                   "the report's order, with the labels and values the application shows:\n"
                   "  Channels  CH 10  RX frequency  145.50000 \u2192 145.52500\n"
                   "Stored values no editor shows follow under \"Other\". With --port the radio is read\n"
                   "(nothing is saved, no backup is made) and compared with FILE.dat.\n"
                   "Exit status: 0 equal, 1 different, 2 usage error or a file or the radio could not be read.");
  line.AddOption("brief", "Prints only the number of differences per section.");
  AddLinkOptions(line, LinkUse::Query);
  line.AddPositional("A.dat", "The first data file (or the radio, with --port); its channel file beside it.");
  line.AddPositional("B.dat", "The second data file.");
  if (const auto stop = line.Parse(args)) return *stop;
  const bool fromRadio = line.IsSet("port");
  if (const auto stop = line.ExpectFiles(fromRadio ? 1 : 2)) return *stop;
  const auto files = line.Files();

  AppState first, second;
  if (fromRadio) {
    LinkOptions options;
    if (const auto stop = ReadLinkOptions(line, LinkUse::Query, options)) return *stop;
    options.backup = false;  // a comparison leaves no file behind
    if (!OpenConfiguration(second, files[0], env)) return kTrouble;
    FreshConfiguration(first, env, options);
    if (!RunExchange(first, CommMode::Read, options, env)) return kTrouble;
  } else {
    if (!OpenConfiguration(first, files[0], env)) return kTrouble;
    if (!OpenConfiguration(second, files[1], env)) return kTrouble;
  }
  const auto differences = CompareConfigurations(first, second, env.language);
  PrintDifferences(differences, line.IsSet("brief"));
  return differences.empty() ? kOk : kDiffer;
}

}  // namespace tolvaro::cli
