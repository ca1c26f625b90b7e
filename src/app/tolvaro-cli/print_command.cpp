// tolvaro-cli print: the report of a configuration as a PDF file, drawn with
// Qt Gui on the offscreen platform (no display needed) and written atomically.

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "cli_command.h"
#include "command_line.h"
#include "standard_output.h"
#include "configuration_files.h"
#include "print/report_layout.h"
#include "print/report_painter_qt.h"

namespace tolvaro::cli {

// Called from main only for the print command, before any application object exists; argc is taken
// by reference, as the Qt application constructor takes it.
std::unique_ptr<QCoreApplication> MakePrintApplication(int& argc, char** argv) {
  // Printing draws text, which needs Qt Gui; the offscreen platform draws
  // without a display, and a platform the user chose is kept.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The platform variable is set before this constructor runs, because the Gui application settles
  // on its platform while it is built.
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Parses the line, chooses the sections and the report language, opens the configuration and
// renders the PDF; returns kOk, kFailed or the usage status.
int PrintCommand(const QStringList& args, const Environment& env) {
  CommandLine line("print", "[--sections LIST] [--language en|zh] IN.dat OUT.pdf",
                   "Prints the report of a configuration to a PDF file (A4): the chosen sections in their fixed\n"
                   "order (channels, options, DTMF, 2-Tone, 5-Tone, communication book, embedded information,\n"
                   "emergency alert), each page with the common header and its page number.");
  line.AddOption(QStringLiteral("sections"),
                 QStringLiteral("Comma-separated sections, in any order: ") + QText(SectionNameList()) +
                     QStringLiteral(" (default: all)."),
                 QStringLiteral("LIST"));
  line.AddOption(QStringLiteral("language"), QStringLiteral("Texts of the report: en (default) or zh."),
                 QStringLiteral("en|zh"));
  line.AddPositional(QStringLiteral("IN.dat"), QStringLiteral("The data file (its channel file is read from beside it) or a text configuration (.yaml)."));
  line.AddPositional(QStringLiteral("OUT.pdf"),
                     QStringLiteral("The PDF file to write (replaced only when complete), or - for standard output."));
  // A status from Parse ends the command with that status.
  if (const auto stop = line.Parse(args, 2)) return *stop;

  PrintSelection selection = PrintSelection::All();
  if (line.IsSet(QStringLiteral("sections"))) {
    std::string unknown;
    const auto chosen = ParseSectionList(line.Value(QStringLiteral("sections")), &unknown);
    // An empty `unknown` after a failed parse means the list named no section at all; otherwise it
    // holds the name that matched none.
    if (!chosen) return line.UsageError(unknown.empty() ? "--sections names no section" : "unknown section: " + unknown);
    selection = *chosen;
  }
  const auto languageIndex = line.LanguageChoice();
  // An unusable --language ends the command with the usage status and no further message here.
  if (!languageIndex) return kUsage;

  const auto files = line.Files();
  AppState state;
  if (!OpenConfiguration(state, files[0], env)) return kFailed;
  // The report's texts come from the chosen language, loaded apart from env.language.
  const Language language = Language::Load(env.dataFolder, *languageIndex);
  // The builder captures state, language and selection by reference; all three are locals that
  // outlive both rendering calls below.
  const ReportBuilder build = [&](const ReportContext& context) {
    return BuildReport(state, language, selection, context);
  };
  QString error;
  // For "-" the whole PDF is rendered into memory first, so nothing reaches standard output when
  // rendering fails.
  if (files[1] == "-") {
    QByteArray bytes;
    if (!RenderReportPdf(build, DefaultReportPageLayout(), bytes, error)) {
      std::cerr << "tolvaro-cli: " << Utf8Text(error) << "\n";
      return kFailed;
    }
    return WriteStandardOutput(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  if (!WriteReportPdf(build, QPath(files[1]), DefaultReportPageLayout(), error)) {
    std::cerr << "tolvaro-cli: " << Utf8Text(error) << "\n";
    return kFailed;
  }
  return kOk;
}

}  // namespace tolvaro::cli
