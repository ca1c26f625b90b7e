// Figures of printing a full report to PDF: a configuration with 203 channels
// (41 channel pages), every signalling table and the whole book filled, every
// section chosen. Prints the time to lay the report out, the time to write the
// PDF (layout, drawing and the atomic write), the pages and the file size,
// and the peak resident memory of the process. Runs on Qt's offscreen
// platform unless another is set. With a folder argument it keeps the two
// PDFs there (report-en.pdf, report-zh.pdf).
//   targets: the PDF in under 2 s, under 150 MB peak memory

#include <sys/resource.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "config/app_state.h"
#include "core/channels.h"
#include "core/frequency.h"
#include "files/default_data.h"
#include "print/report_layout.h"
#include "print/report_painter_qt.h"
#include "support/full_configuration.h"
#include "text/data_folder.h"

namespace {

using namespace tolvaro;
using Clock = std::chrono::steady_clock;
using testing::FullConfiguration;


double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
  const auto start = Clock::now();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const QGuiApplication app(argc, argv);
  const std::string dataFolder = ResolveDataFolder(QCoreApplication::applicationDirPath().toStdString());
  const AppState state = FullConfiguration();
  std::printf("start-up (Qt Gui, data)          %7.3f s\n", Seconds(start));

  for (const LanguageIndex index : {LanguageIndex::English, LanguageIndex::Chinese}) {
    const Language language = Language::Load(dataFolder, index);
    const ReportBuilder build = [&](const ReportContext& c) {
      return BuildReport(state, language, PrintSelection::All(), c);
    };
    const auto layoutStart = Clock::now();
    const Report report = build(ReportContext{});
    const double layout = Seconds(layoutStart);

    QTemporaryDir folder;
    const QString name = index == LanguageIndex::English ? QStringLiteral("report-en.pdf") : QStringLiteral("report-zh.pdf");
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/") + name : folder.filePath(name);
    const auto pdfStart = Clock::now();
    QString error;
    if (!WriteReportPdf(build, path, DefaultReportPageLayout(), error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    const double pdf = Seconds(pdfStart);
    const auto bytes = std::filesystem::file_size(path.toStdString());
    std::printf("%s: %zu pages (%zu of channels), layout %.3f s, PDF %.3f s (target < 2 s), %ju KB\n",
                index == LanguageIndex::English ? "English" : "Chinese", report.pages.size(),
                static_cast<std::size_t>((kSlotCount + 4) / 5), layout, pdf, static_cast<std::uintmax_t>(bytes / 1024));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory             %7.1f MB (target < 150 MB)\n", usage.ru_maxrss / 1024.0);
  std::printf("total                            %7.3f s\n", Seconds(start));
  return 0;
}
