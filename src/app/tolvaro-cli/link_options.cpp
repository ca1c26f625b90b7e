#include "link_options.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <iostream>

#include "cli_command.h"
#include "core/file_read.h"

namespace tolvaro::cli {
namespace {

bool SeveralRadios(LinkUse use) { return use != LinkUse::Query; }

// Devices listed in a file, one a line; blank lines and lines starting with
// '#' are skipped. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> PortsFromFile(const QString& path) {
  QFile file(path);
  // A list of devices is a few lines: a file far larger is refused unread.
  if (file.size() > static_cast<qint64>(kSmallFileLimit)) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  std::vector<std::string> ports;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (!line.isEmpty() && !line.startsWith('#')) ports.push_back(PathBytes(line));
  }
  return ports;
}

// The devices of --port and --ports-from, each checked; the exit status when
// the command must stop.
std::optional<int> ReadPorts(const CommandLine& line, LinkUse use, LinkOptions& options) {
  options.ports.clear();
  for (const auto& port : line.Values("port")) options.ports.push_back(PathBytes(port));
  if (SeveralRadios(use) && line.IsSet("ports-from")) {
    const auto listed = PortsFromFile(line.Values("ports-from").constLast());
    if (!listed) {
      std::cerr << "tolvaro-cli: cannot read the port list " << line.Value("ports-from") << "\n";
      return kFailed;
    }
    options.ports.insert(options.ports.end(), listed->begin(), listed->end());
    options.fleet = true;
  }
  if (options.ports.empty() || std::ranges::any_of(options.ports, &std::string::empty))
    return line.UsageError("--port DEVICE is needed");
  if (!SeveralRadios(use) && options.ports.size() > 1) return line.UsageError("--port is taken once");
  for (auto it = options.ports.begin(); it != options.ports.end(); ++it)
    if (std::find(options.ports.begin(), it, *it) != it) return line.UsageError(*it + " is given twice");
  options.fleet = options.fleet || options.ports.size() > 1;
  return std::nullopt;
}

}  // namespace

void AddLinkOptions(CommandLine& line, LinkUse use) {
  const bool several = SeveralRadios(use);
  line.AddOption("port",
                 several ? "A serial device a radio is on: a name such as ttyUSB0 or a path such as /dev/pts/3. Give "
                           "it once per radio; all radios are served at once."
                         : "The serial device the radio is on: a name such as ttyUSB0 or a path such as /dev/pts/3.",
                 "DEVICE");
  if (several)
    line.AddOption("ports-from", "Also the devices listed in FILE, one a line ('#' starts a comment line).", "FILE");
  line.AddOption("password", "The radio's programming password.", "PW");
  line.AddOption("trace",
                 several ? "Writes every chunk sent and received, with timings, to FILE (with several radios: to "
                           "FILE.DEVICE for each, as in FILE.ttyUSB0 or FILE.pts-3)."
                         : "Writes every chunk sent and received, with timings, to FILE.",
                 "FILE");
  line.AddOption("trace-secrets",
                 "Writes the programming password into the trace as it is sent and received (it is shown as ** "
                 "otherwise, so that a trace can be shared).");
  if (use == LinkUse::Query) return;
  line.AddOption("test-mode", "Also carries the factory adjustment block, as the \".ted\" file beside the data file.");
  line.AddOption("no-backup", "Makes no backup in $XDG_DATA_HOME/tolvaro/backups for this run.");
  if (use != LinkUse::Write) return;
  line.AddOption("verify", "Reads the written range back and fails when any block differs.");
  line.AddOption("overwrite-calibration",
                 "With --test-mode: writes the factory adjustment values (bytes 2-13 of the \".ted\" file) even "
                 "where the radio holds other ones. Without it the radio's own values are kept.");
}

std::optional<int> ReadLinkOptions(const CommandLine& line, LinkUse use, LinkOptions& options) {
  if (const auto stop = ReadPorts(line, use, options)) return stop;
  // The radio holds its password as record bytes, as the password dialog
  // stores it: "é" is the one byte 0xE9, not its two UTF-8 bytes.
  const auto password = line.RecordValue("password");
  if (!password) return line.UsageError("the password holds a character a radio password cannot hold");
  options.password = *password;
  options.traceFile = line.PathValue("trace");
  options.traceSecrets = line.IsSet("trace-secrets");
  // A command that does not take an option never sees it set.
  options.testMode = line.IsSet("test-mode");
  options.backup = !line.IsSet("no-backup");
  options.verify = line.IsSet("verify");
  options.overwriteCalibration = line.IsSet("overwrite-calibration");
  if (options.overwriteCalibration && !options.testMode)
    return line.UsageError("--overwrite-calibration is taken only with --test-mode");
  return std::nullopt;
}

}  // namespace tolvaro::cli
