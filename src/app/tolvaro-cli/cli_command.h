#pragma once
// The commands of tolvaro-cli. Each command lives in a file of its own
// (NAME_command.cpp), parses its own arguments and is one row of the table in
// command_table.cpp; main() only picks the row.

#include <QStringList>
#include <span>
#include <string>
#include <string_view>

#include "text/language.h"

namespace tolvaro::cli {

// Exit status of every command.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// What every command starts from: the data folder and the English texts.
struct Environment {
  std::string dataFolder;
  Language language;
};

// Runs a command with the words after its name; returns the exit status.
using CommandFunction = int (*)(const QStringList& args, const Environment& env);

struct Command {
  std::string_view name;
  std::string_view summary;  // one line in the overview of `tolvaro-cli --help`
  CommandFunction run;
};

// Every command, in the order the overview lists them.
std::span<const Command> Commands();

}  // namespace tolvaro::cli
