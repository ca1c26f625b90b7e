#pragma once
// One command's argument parser: Qt's QCommandLineParser with the command's
// synopsis and description. --help prints the generated help; an unknown
// option, a missing option value or a wrong number of files is a usage error
// (a message on stderr, exit status 2).

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/language.h"
#include "text/qstring_text_qt.h"

namespace tolvaro::cli {

class CommandLine {
 public:
  // `synopsis` follows "usage: tolvaro-cli NAME "; `description` may span lines.
  CommandLine(std::string_view name, std::string_view synopsis, std::string_view description);

  // An option taking a value (`valueName` set) or a flag.
  void AddOption(const QString& name, const QString& description, const QString& valueName = {});
  // A file the command takes, for the help text.
  void AddPositional(const QString& name, const QString& description);

  // Parses the words after the command's name. Nothing when the command goes
  // on; the exit status when it must stop here (help shown or usage error).
  std::optional<int> Parse(const QStringList& args);
  // The same, for a command that takes exactly `files` files.
  std::optional<int> Parse(const QStringList& args, std::size_t files);
  // A usage error unless exactly `count` files were given.
  std::optional<int> ExpectFiles(std::size_t count);

  // An option the command does not take is never set and has no value.
  bool IsSet(const QString& option) const { return defined_.contains(option) && parser_.isSet(option); }
  // The option's value (the last one when given more than once), as the
  // UTF-8 text it was typed as.
  std::string Value(const QString& option) const { return Utf8Text(LastValue(option)); }
  // The same, as a path for the file system.
  std::string PathValue(const QString& option) const { return PathBytes(LastValue(option)); }
  // The same, as a record's bytes (one per character); nothing when it holds
  // a character no record byte stands for.
  std::optional<std::string> RecordValue(const QString& option) const;
  QStringList Values(const QString& option) const {
    return defined_.contains(option) ? parser_.values(option) : QStringList();
  }
  // The choice of --language: "en" (also when not given) or "zh". Any other
  // value is a usage error, printed here; nothing is returned then and the
  // command ends with kUsage.
  std::optional<LanguageIndex> LanguageChoice() const;
  // The files given, as paths for the file system.
  std::vector<std::string> Files() const;

  // Prints "tolvaro-cli: WHY", the usage line and where to find help.
  int UsageError(std::string_view why) const;
  std::string Help() const;

 private:
  QString LastValue(const QString& option) const { return Values(option).value(Values(option).size() - 1); }

  std::string name_;
  std::string synopsis_;
  QCommandLineParser parser_;
  QStringList defined_;
};

}  // namespace tolvaro::cli
