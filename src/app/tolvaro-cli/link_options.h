#pragma once
// The options of the commands that talk to radios: which devices (--port,
// --ports-from), the password, the serial trace, test mode, and for the
// commands that move a whole configuration the backup and the verify pass.

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "config/fleet_identity.h"

namespace tolvaro::cli {

// What a command does with radios; it decides which options the command takes.
enum class LinkUse {
  Query,  // one radio; --port, --password, --trace
  Read,   // any number of radios; also --ports-from, --test-mode, --no-backup
  Write,  // as Read, and --verify
};

// What a line of a --ports-from file gives one radio beside its device.
struct RadioValues {
  RadioIdentities identities;           // dtmf=ID, five-tone=ID
  std::optional<std::string> password;  // password=P, as record bytes
};

// What the commands that talk to radios take from the command line.
struct LinkOptions {
  std::vector<std::string> ports;  // each device once, in the order given
  std::vector<RadioValues> radioValues;  // one per device, in the same order
  // write: the own identities each radio gets (empty: the configuration's
  // own), numbered from --dtmf-id-start and --five-tone-id-start in port order.
  std::vector<RadioIdentities> identities;
  std::string password;            // as given; trailing spaces do not count
  std::string traceFile;           // empty: no trace
  bool traceSecrets = false;       // the trace shows the password instead of "**"
  bool testMode = false;
  // Reported as a fleet: more than one --port, or --ports-from.
  bool fleet = false;
  bool backup = true;   // read and write: automatic backups (--no-backup turns them off)
  bool verify = false;  // write: read the written range back and compare (--verify)
  // write --test-mode: send the adjustment values even where the radio holds
  // others (--overwrite-calibration); otherwise the radio's are kept.
  bool overwriteCalibration = false;
};

// Adds the options `use` takes to the command's line, with their help texts.
void AddLinkOptions(CommandLine& line, LinkUse use);

// Takes the link options from a parsed line: a usage error when no device is
// given, a device is given twice, or several are given where one is taken; a
// failure when the --ports-from file cannot be read.
std::optional<int> ReadLinkOptions(const CommandLine& line, LinkUse use, LinkOptions& options);

}  // namespace tolvaro::cli
