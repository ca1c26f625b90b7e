/*
 * Wraps QCommandLineParser for one subcommand. The constructor and AddOption register options and
 * record their names in defined_, so accessors for an option the command never declared answer
 * nothing. Parse runs the parser and handles --help, and ExpectFiles checks the count of
 * positional words. The accessors are meaningful only after Parse. Each usage error prints the
 * command's name and synopsis and yields kUsage.
 */
#include "command_line.h"

#include <iostream>

#include "cli_command.h"

namespace tolvaro::cli {

CommandLine::CommandLine(std::string_view name, std::string_view synopsis, std::string_view description)
    : name_(name), synopsis_(synopsis) {
  parser_.setApplicationDescription(QText(description));
  parser_.addOption(QCommandLineOption({"h", "help"}, "Shows this help."));
  defined_.append("help");
}

void CommandLine::AddOption(const QString& name, const QString& description, const QString& valueName) {
  parser_.addOption(QCommandLineOption(name, description, valueName));
  defined_.append(name);
}

void CommandLine::AddPositional(const QString& name, const QString& description) {
  parser_.addPositionalArgument(name, description);
}

std::optional<int> CommandLine::Parse(const QStringList& args) {
  // The parser takes the first word for the program's name.
  if (!parser_.parse(QStringList{QText("tolvaro-cli " + name_)} + args))
    return UsageError(Utf8Text(parser_.errorText()));
  if (parser_.isSet("help")) {
    std::cout << Help();
    return kOk;
  }
  return std::nullopt;
}

std::optional<int> CommandLine::Parse(const QStringList& args, std::size_t files) {
  if (const auto stop = Parse(args)) return stop;
  return ExpectFiles(files);
}

std::optional<int> CommandLine::ExpectFiles(std::size_t count) {
  // For example, "check a.dat b.dat" gives 2 where 1 is expected and prints "takes 1 file name(s),
  // 2 given".
  const auto given = static_cast<std::size_t>(parser_.positionalArguments().size());
  if (given == count) return std::nullopt;
  return UsageError("takes " + std::to_string(count) + " file name(s), " + std::to_string(given) + " given");
}

std::optional<LanguageIndex> CommandLine::LanguageChoice() const {
  const QString option = QStringLiteral("language");
  if (!IsSet(option)) return LanguageIndex::English;
  const std::string code = Value(option);
  if (code == "en") return LanguageIndex::English;
  if (code == "zh") return LanguageIndex::Chinese;
  // The message is printed here; the caller sees nothing returned and ends with kUsage.
  UsageError("--language takes en or zh, not " + code);
  return std::nullopt;
}

std::vector<std::string> CommandLine::Files() const {
  std::vector<std::string> files;
  // Each word goes through PathBytes, so the names can be handed to the file system as they are.
  for (const auto& word : parser_.positionalArguments()) files.push_back(PathBytes(word));
  return files;
}

int CommandLine::UsageError(std::string_view why) const {
  std::cerr << "tolvaro-cli " << name_ << ": " << why << "\n"
            << "usage: tolvaro-cli " << name_ << " " << synopsis_ << "\n"
            << "'tolvaro-cli " << name_ << " --help' describes the command.\n";
  return kUsage;
}

std::string CommandLine::Help() const {
  // Qt's text begins with a usage line naming the executable's path; ours
  // names the command instead.
  std::string generated = Utf8Text(parser_.helpText());
  // If the text had no newline, find returns npos, npos + 1 wraps to 0, nothing is erased, and the
  // whole text is kept after our usage line.
  generated.erase(0, generated.find('\n') + 1);
  return "usage: tolvaro-cli " + name_ + " " + synopsis_ + "\n" + generated;
}

std::optional<std::string> CommandLine::RecordValue(const QString& option) const {
  const QString text = LastValue(option);
  std::string bytes = StorableRecordBytes(text);
  // QString's size counts UTF-16 units. A shorter byte string means some character had no record
  // byte, and the value is refused instead of being stored with that character missing.
  if (bytes.size() != static_cast<std::size_t>(text.size())) return std::nullopt;
  return bytes;
}

}  // namespace tolvaro::cli
