// The table of commands. A new command is a NAME_command.cpp file defining
// its function and one row here.

#include <array>

#include "cli_command.h"

namespace tolvaro::cli {

// Each command function is defined in its own file and is reached only through its row in the
// table below. The definitions shown here return a process exit status such as kOk or kFailed.
int ReadCommand(const QStringList& args, const Environment& env);
int WriteCommand(const QStringList& args, const Environment& env);
int InfoCommand(const QStringList& args, const Environment& env);
int EncodeCommand(const QStringList& args, const Environment& env);
int DecodeCommand(const QStringList& args, const Environment& env);
int CheckCommand(const QStringList& args, const Environment& env);
int ShowCommand(const QStringList& args, const Environment& env);
int DiffCommand(const QStringList& args, const Environment& env);
int ExportCsvCommand(const QStringList& args, const Environment& env);
int ImportCsvCommand(const QStringList& args, const Environment& env);
int PrintCommand(const QStringList& args, const Environment& env);
int ExportTextCommand(const QStringList& args, const Environment& env);
int ImportTextCommand(const QStringList& args, const Environment& env);

namespace {

// Each row holds a name, a one-line description and the function to run. std::array deduces its
// length from the rows, so adding a command needs only its row here. The row order is the order
// Commands() hands out, not the order of the declarations above; for example, "show" comes before
// "check" here.
constexpr std::array kCommands{
    Command{"read", "read the radio into a data file", ReadCommand},
    Command{"write", "write a data file to the radio", WriteCommand},
    Command{"info", "show the radio's identity", InfoCommand},
    Command{"encode", "data file to a 16384-byte memory image", EncodeCommand},
    Command{"decode", "memory image to a data file", DecodeCommand},
    Command{"show", "list a configuration", ShowCommand},
    Command{"check", "list the problems of a configuration before it reaches a radio", CheckCommand},
    Command{"diff", "what differs between two configurations, or a radio and a file", DiffCommand},
    Command{"print", "the report of a data file as a PDF", PrintCommand},
    Command{"export-csv", "memory channels of a data file to a CSV file", ExportCsvCommand},
    Command{"import-csv", "channels of a CSV file into a data file", ImportCsvCommand},
    Command{"export-text", "the whole configuration as a text file (YAML)", ExportTextCommand},
    Command{"import-text", "a text configuration (YAML) to a data file", ImportTextCommand},
};

}  // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole run. Callers
// do the lookup by name and any listing themselves.
std::span<const Command> Commands() { return kCommands; }

}  // namespace tolvaro::cli
