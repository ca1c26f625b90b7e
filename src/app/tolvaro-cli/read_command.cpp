// tolvaro-cli read: the whole radio into a data file pair; with --out-dir,
// any number of radios at once, each into a file of its own.

#include <QDir>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <set>

#include "cli_command.h"
#include "command_line.h"
#include "configuration_files.h"
#include "link/batch_prompt.h"
#include "radio_exchange.h"

namespace tolvaro::cli {
namespace {

// The file name part a radio's serial number gives: letters, digits, '-' and
// '_' only, without the padding after it (spaces, 0x00, or the 0xFF of memory
// never written); empty when the number is blank or holds anything else.
std::string SerialNumberName(const AppState& state) {
  std::string text = state.identity.SerialNumber.Text();
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0' || text.back() == '\xFF')) text.pop_back();
  const bool plain = std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
  return plain ? text : std::string();
}

// Reads every radio into `folder`, named by its serial number, or by its port
// when the number is blank. A radio whose number an earlier one of this run
// took (radios that were never given one) adds its port: "SN-4711-ttyUSB1".
int ReadFleet(const LinkOptions& options, const std::string& folder, const Environment& env, ReadOnlyFiles readOnly) {
  if (!QDir().mkpath(QPath(folder))) {
    std::cerr << "tolvaro-cli: cannot make the folder " << folder << "\n";
    return kFailed;
  }
  AppState configuration;
  FreshConfiguration(configuration, env, options);
  std::set<std::string> taken;
  const auto save = [&](const std::string& port, AppState& state) {
    const std::string serial = SerialNumberName(state);
    std::string name = serial.empty() ? PortTag(port) : serial;
    if (taken.contains(name)) name = serial + "-" + PortTag(port);
    taken.insert(name);
    const std::string path = folder + "/" + name + ".dat";
    BatchPrompt prompt(std::cerr, 0);
    if (!SaveConfiguration(state, path, prompt, readOnly)) return Completion{false, "cannot save " + path};
    return Completion{true, "saved as " + path};
  };
  return RunFleet(configuration, CommMode::Read, options, env, save) ? kOk : kFailed;
}

}  // namespace

int ReadCommand(const QStringList& args, const Environment& env) {
  CommandLine line("read",
                   "--port DEVICE [--password PW] [--test-mode] [--trace FILE] [--no-backup] OUT.dat\n"
                   "       tolvaro-cli read --port DEVICE [--port DEVICE ...] [--ports-from FILE] --out-dir DIR [options]",
                   "Reads the whole radio, adopts its band and saves OUT.dat and its channel file.\n"
                   "Nothing is written when the read fails or is cancelled. With --out-dir every\n"
                   "radio given is read at the same time and saved in DIR, named by its serial number\n"
                   "or, when that is blank, its device (\"SN-4711.dat\", \"ttyUSB0.dat\"; a number read\n"
                   "twice adds the device: \"SN-4711-ttyUSB1.dat\"): a line per radio while they run,\n"
                   "a summary at the end, exit status 0 only when every radio was read and saved.\n"
                   "Every completed read also leaves a backup (memory image and data file pair) in\n"
                   "$XDG_DATA_HOME/tolvaro/backups (default ~/.local/share/tolvaro/backups).");
  AddLinkOptions(line, LinkUse::Read);
  line.AddOption("out-dir", "Reads every radio given into DIR (made when missing).", "DIR");
  line.AddPositional("OUT.dat", "The data file to save; the channel file goes beside it (not with --out-dir).");
  AddForceOption(line);
  if (const auto stop = line.Parse(args)) return *stop;
  const bool toFolder = line.IsSet("out-dir");
  if (const auto stop = line.ExpectFiles(toFolder ? 0 : 1)) return *stop;
  LinkOptions options;
  if (const auto stop = ReadLinkOptions(line, LinkUse::Read, options)) return *stop;
  if (toFolder) {
    const auto folder = PathBytes(line.Values("out-dir").constLast());
    if (folder.empty()) return line.UsageError("--out-dir needs a folder");
    options.fleet = true;
    return ReadFleet(options, folder, env, ReadOnlyRule(line));
  }
  if (options.fleet) return line.UsageError("several radios are read with --out-dir DIR");

  AppState state;
  FreshConfiguration(state, env, options);
  if (!RunExchange(state, CommMode::Read, options, env)) return kFailed;
  BatchPrompt prompt(std::cerr, kBatchRetries);
  return SaveConfiguration(state, line.Files()[0], prompt, ReadOnlyRule(line)) ? kOk : kFailed;
}

}  // namespace tolvaro::cli
