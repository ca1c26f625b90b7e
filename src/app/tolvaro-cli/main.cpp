// tolvaro-cli: reads, writes and converts radio configurations from a
// terminal. The first word names the command (see command_table.cpp); the
// command parses the rest. Exit status: 0 success, 1 failure, 2 usage error.
// Messages go to stderr.

#include <QCoreApplication>
#include <clocale>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "cli_command.h"
#include "text/data_folder.h"
#include "text/language.h"
#include "text/licence_text.h"
#include "text/qstring_text_qt.h"

namespace tolvaro::cli {
namespace {

std::string Overview() {
  std::string text =
      "usage: tolvaro-cli COMMAND [options] [files]\n"
      "\n"
      "Commands:\n";
  // Names padded to the longest one, so every summary starts in one column.
  const auto commands = Commands();
  const std::size_t width = std::ranges::max(commands, {}, [](const Command& c) { return c.name.size(); }).name.size();
  for (const auto& command : commands)
    text += "  " + std::string(command.name) + std::string(width - command.name.size() + 2, ' ') +
            std::string(command.summary) + "\n";
  text +=
      "\n"
      "'tolvaro-cli COMMAND --help' describes one command. DEVICE is a name such as ttyUSB0\n"
      "or a path such as /dev/pts/3. A data file travels with its channel file (same name\n"
      "ending in \"fre\") and, in factory test mode, its \".ted\" file.\n"
      "Ctrl+C (or SIGTERM) cancels an exchange with the radio: exit status 1, nothing saved.\n";
  return text;
}

// The overview asked for with --help ends with the licence; a usage error
// shows only the overview.
std::string HelpText() {
  return Overview() + "\n" + std::string(kLicenceLine);
}

const Command* FindCommand(const QString& name) {
  const auto commands = Commands();
  const auto found = std::ranges::find_if(commands, [&](const Command& c) { return Utf8Text(name) == c.name; });
  return found == commands.end() ? nullptr : &*found;
}

int UsageError(const std::string& why) {
  std::cerr << "tolvaro-cli: " << why << "\n" << Overview();
  return kUsage;
}

int Run(QStringList args) {
  if (args.isEmpty()) return UsageError("no command given");
  const QString first = args.takeFirst();
  if (first == "--help" || first == "-h" || (first == "help" && args.isEmpty())) {
    std::cout << HelpText();
    return kOk;
  }
  // "help COMMAND" is "COMMAND --help".
  const QString name = first == "help" ? args.takeFirst() : first;
  if (first == "help") args = QStringList{"--help"};
  const Command* command = FindCommand(name);
  if (command == nullptr) return UsageError("unknown command: " + Utf8Text(name));

  Environment env;
  env.dataFolder = ResolveDataFolder(PathBytes(QCoreApplication::applicationDirPath()));
  env.language = Language::Load(env.dataFolder, LanguageIndex::English);
  return command->run(args, env);
}

}  // namespace
}  // namespace tolvaro::cli

namespace tolvaro::cli {
// Qt Gui for print (print_command.cpp); every other command runs on Qt Core.
std::unique_ptr<QCoreApplication> MakePrintApplication(int& argc, char** argv);
}  // namespace tolvaro::cli

int main(int argc, char** argv) {
  const bool printing = argc > 1 && std::string_view(argv[1]) == "print";
  const std::unique_ptr<QCoreApplication> app =
      printing ? tolvaro::cli::MakePrintApplication(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  // Qt sets the whole locale from the environment; numbers in files and on
  // the terminal are written and read with "." in every locale.
  std::setlocale(LC_NUMERIC, "C");
  const int status = tolvaro::cli::Run(QCoreApplication::arguments().mid(1));
  std::cout.flush();
  return status;
}
