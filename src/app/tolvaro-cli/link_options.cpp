#include "link_options.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <iostream>
#include <variant>

#include "cli_command.h"
#include "core/file_read.h"

namespace tolvaro::cli {
namespace {

bool SeveralRadios(LinkUse use) { return use != LinkUse::Query; }

// A number of at most `largest` written in digits only.
std::optional<int> IdentityNumber(QStringView text, int largest) {
  if (text.isEmpty() || text.size() > 6 || !std::ranges::all_of(text, [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
    return std::nullopt;
  const int value = text.toInt();
  return value <= largest ? std::optional<int>(value) : std::nullopt;
}

struct ListedRadio {
  std::string port;
  RadioValues values;
};

// One line of a port list: the device, then any of dtmf=ID, five-tone=ID and
// password=P. A device name may hold spaces: only the words at the end that
// name a value are taken as values. An error text when a value is unusable.
std::variant<ListedRadio, std::string> ParseListedRadio(const QString& line, LinkUse use) {
  QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  ListedRadio radio;
  auto named = [](const QString& word, QStringView key) { return word.startsWith(key.toString() + u'='); };
  while (words.size() > 1) {
    const QString word = words.constLast();
    const QStringView value = QStringView(word).mid(word.indexOf(u'=') + 1);
    if (named(word, u"password")) {
      std::string bytes = StorableRecordBytes(value.toString());
      if (bytes.size() != static_cast<std::size_t>(value.size()))
        return "the password holds a character a radio password cannot hold";
      radio.values.password = std::move(bytes);
    } else if (named(word, u"dtmf") || named(word, u"five-tone")) {
      const bool dtmf = named(word, u"dtmf");
      if (use != LinkUse::Write) return Utf8Text(word.left(word.indexOf(u'=') + 1)) + " is taken by write only";
      const auto id = IdentityNumber(value, dtmf ? kLargestDtmfOwnId : kLargestFiveToneOwnId);
      if (!id)
        return Utf8Text(word) + (dtmf ? ": a DTMF ID is a number from 0 to 999" : ": a 5-Tone ID is a number from 0 to 99999");
      (dtmf ? radio.values.identities.dtmf : radio.values.identities.fiveTone) = id;
    } else {
      break;
    }
    words.removeLast();
  }
  radio.port = PathBytes(words.join(u' '));
  return radio;
}

// Devices listed in a file, one a line with its own values; blank lines and
// lines starting with '#' are skipped. An error text when the file cannot be
// read or a line is unusable.
std::variant<std::vector<ListedRadio>, std::string> PortsFromFile(const QString& path, LinkUse use) {
  QFile file(path);
  const std::string cannotRead = "cannot read the port list " + Utf8Text(path);
  // A list of devices is a few lines: a file far larger is refused unread.
  if (file.size() > static_cast<qint64>(kSmallFileLimit)) return cannotRead;
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cannotRead;
  std::vector<ListedRadio> radios;
  QTextStream in(&file);
  int number = 0;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    ++number;
    if (line.isEmpty() || line.startsWith('#')) continue;
    auto radio = ParseListedRadio(line, use);
    if (auto* error = std::get_if<std::string>(&radio))
      return "the port list " + Utf8Text(path) + ", line " + std::to_string(number) + ": " + *error;
    radios.push_back(std::get<ListedRadio>(std::move(radio)));
  }
  return radios;
}

// The devices of --port and --ports-from, each checked; the exit status when
// the command must stop.
std::optional<int> ReadPorts(const CommandLine& line, LinkUse use, LinkOptions& options) {
  options.ports.clear();
  for (const auto& port : line.Values("port")) options.ports.push_back(PathBytes(port));
  options.radioValues.assign(options.ports.size(), {});
  if (SeveralRadios(use) && line.IsSet("ports-from")) {
    const auto listed = PortsFromFile(line.Values("ports-from").constLast(), use);
    if (const auto* error = std::get_if<std::string>(&listed)) {
      std::cerr << "tolvaro-cli: " << *error << "\n";
      return kFailed;
    }
    for (const auto& radio : std::get<std::vector<ListedRadio>>(listed)) {
      options.ports.push_back(radio.port);
      options.radioValues.push_back(radio.values);
    }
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

// The own identities of every radio written: the start values counted on in
// port order, a radio's own values from the port list first.
std::optional<int> ReadIdentities(const CommandLine& line, LinkOptions& options) {
  options.identities.clear();
  std::optional<int> starts[2];
  const char* names[2] = {"dtmf-id-start", "five-tone-id-start"};
  const int largest[2] = {kLargestDtmfOwnId, kLargestFiveToneOwnId};
  for (int k = 0; k < 2; ++k) {
    if (!line.IsSet(names[k])) continue;
    starts[k] = IdentityNumber(line.Values(names[k]).constLast(), largest[k]);
    if (!starts[k])
      return line.UsageError("--" + std::string(names[k]) + " takes a number from 0 to " + std::to_string(largest[k]));
  }
  std::vector<RadioIdentities> given;
  for (const auto& values : options.radioValues) given.push_back(values.identities);
  if (!starts[0] && !starts[1] && std::ranges::all_of(given, [](const auto& g) { return g == RadioIdentities{}; }))
    return std::nullopt;
  auto numbering = NumberFleet(starts[0], starts[1], given);
  if (!numbering.error.empty()) return line.UsageError(numbering.error);
  options.identities = std::move(numbering.radios);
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
    line.AddOption("ports-from",
                   use == LinkUse::Write
                       ? "Also the devices listed in FILE, one a line ('#' starts a comment line): 'DEVICE "
                         "[dtmf=ID] [five-tone=ID] [password=PW]' gives that radio its own values."
                       : "Also the devices listed in FILE, one a line ('#' starts a comment line): 'DEVICE "
                         "[password=PW]' gives that radio its own password.",
                   "FILE");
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
  line.AddOption("dtmf-id-start",
                 "Gives the radios, in port order, the DTMF own IDs N, N+1, ... (0 to 999), and moves every special "
                 "call carrying the own ID with it.",
                 "N");
  line.AddOption("five-tone-id-start",
                 "Gives the radios, in port order, the 5-Tone own identities M, M+1, ... (0 to 99999), and moves "
                 "every code carrying the identity with it.",
                 "M");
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
  return ReadIdentities(line, options);
}

}  // namespace tolvaro::cli
