// The print list dialog as the user meets it: opened from File > Print, its
// boxes and buttons, OK without a choice, Cancel in the print dialog, printing
// to a PDF file, and a file that cannot be written.

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>

#include "editors/editor_harness.h"
#include "print/print_command_qt.h"
#include "print/print_list_dialog.h"

namespace tolvaro {

// The tests drive the dialog through its buttons and boxes and inspect the prompts recorded by the
// harness. Every test except the one using the real print dialog replaces `choosePrinter`.
class PrintListDialogTest : public QObject {
  Q_OBJECT

 private:
  // Buttons are found by object name, so renaming an object in the dialog breaks these lookups.
  static QPushButton* ButtonOf(PrintListDialog& d, const char* name) {
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
  }
  // The returned function stands in for `choosePrinter`. It shows no dialog, directs output to a
  // PDF at `path` and returns true. When `asked` is given, it counts each call.
  static std::function<bool(QPrinter&)> PrintToFile(const QString& path, int* asked = nullptr) {
    return [path, asked](QPrinter& printer) {
      if (asked) ++*asked;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    };
  }

 private slots:
  // This test also checks that the File > Print action is wired by `ConnectPrinting` to open this
  // dialog.
  void filePrintOpensTheListWithEveryBoxCleared() {
    EditorHarness h;
    ConnectPrinting(*h.window, h.state, h.shell, h.prompt);
    bool shown = false;
    WhenShown<PrintListDialog>(
        [](PrintListDialog* d) {
          QCOMPARE(d->windowTitle(), QStringLiteral("Print"));
          const QStringList expected = {"Channel Infomation", "Option",           "DTMF",
                                        "2Tone",              "5Tone",            "Communication Book",
                                        "Embedded Message",   "Emergency alert"};
          // The boxes are checked in PrintSection order against the captions, and every box must
          // start unticked.
          for (std::size_t i = 0; i < kPrintSectionCount; ++i) {
            QCheckBox* box = d->Box(static_cast<PrintSection>(i));
            QCOMPARE(box->text(), expected[static_cast<int>(i)]);
            QVERIFY(!box->isChecked());
          }
          // Rejecting closes the modal dialog, so `trigger()` returns and the test can go on.
          d->reject();
        },
        &shown);
    h.window->Action(Command::FilePrint)->trigger();
    QVERIFY(shown);
  }

  // The real print dialog, as a user prints to a file with it.
  void printToFileThroughTheSystemPrintDialog() {
    EditorHarness h;
    const QString path = h.folder.filePath(QStringLiteral("chosen.pdf"));
    PrintListDialog d(h.state, h.shell.language, h.prompt);
    // At least one box must be ticked, or OK would refuse before any print dialog appears.
    ButtonOf(d, "CommandSelAll")->click();
    bool shown = false;
    WhenShown<QPrintDialog>(
        [path](QPrintDialog* dialog) {
          auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
          auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
          QVERIFY(printers && file);
          // The PDF printer is chosen by matching part of its entry text, so the exact name does
          // not matter.
          const int pdf = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
          QVERIFY(pdf >= 0);
          printers->setCurrentIndex(pdf);
          file->setText(path);
          dialog->accept();
        },
        &shown);
    // `choosePrinter` is left unset here, so OK goes through the real QPrintDialog that the
    // `WhenShown` handler fills in.
    d.accept();
    QVERIFY(shown);
    QVERIFY(h.prompt.Messages().empty());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
  }

  void okWithoutChoiceWarnsAndStaysOpen() {
    EditorHarness h;
    PrintListDialog d(h.state, h.shell.language, h.prompt);
    int asked = 0;
    // The path is never written: with no box ticked, the printer must not even be asked, as
    // `asked` staying 0 proves.
    d.choosePrinter = PrintToFile(QStringLiteral("/nonexistent/x.pdf"), &asked);
    ButtonOf(d, "CommandSelAll")->click();
    for (std::size_t i = 0; i < kPrintSectionCount; ++i) QVERIFY(d.Box(static_cast<PrintSection>(i))->isChecked());
    // Select All then Clear All must leave every box unticked, so OK sees no choice.
    ButtonOf(d, "CommandClrAll")->click();
    d.accept();
    QCOMPARE(asked, 0);
    QCOMPARE(h.prompt.Texts(), std::vector<std::string>{"Please select printing items."});
    QCOMPARE(h.prompt.Messages().back().icon, PromptIcon::Warning);
    // The dialog stays open after the warning, so the user can tick a box and press OK again.
    QVERIFY(d.result() != QDialog::Accepted);
  }

  void cancelInThePrintDialogIsSilent() {
    EditorHarness h;
    PrintListDialog d(h.state, h.shell.language, h.prompt);
    // Returning false acts like the user cancelling the print dialog: no message, and the dialog
    // does not close as accepted.
    d.choosePrinter = [](QPrinter&) { return false; };
    d.Box(PrintSection::Options)->setChecked(true);
    d.accept();
    QVERIFY(h.prompt.Messages().empty());
    QVERIFY(d.result() != QDialog::Accepted);
  }

  void printsToAPdfFileAndCloses() {
    EditorHarness h;
    const QString path = h.folder.filePath(QStringLiteral("report.pdf"));
    // This snapshot shows that printing leaves the configuration unchanged.
    const ConfigRecord before = h.state.config;
    PrintListDialog d(h.state, h.shell.language, h.prompt);
    d.choosePrinter = PrintToFile(path);
    d.Box(PrintSection::Alert)->setChecked(true);
    d.Box(PrintSection::Dtmf)->setChecked(true);
    d.accept();
    QVERIFY(h.prompt.Messages().empty());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(h.state.config == before);
  }

  void aFileThatCannotBeWrittenIsReportedAndKeepsTheOldFile() {
    EditorHarness h;
    // A folder stands where the file should go: the rename over it fails.
    const QString path = h.folder.filePath(QStringLiteral("taken.pdf"));
    QVERIFY(QDir(h.folder.path()).mkdir(QStringLiteral("taken.pdf")));
    // A file inside the folder lets the later checks show the folder was kept, not replaced by the
    // output.
    QVERIFY(QFile::copy(QStringLiteral(TOLVARO_TEST_DATA_DIR "/language/english.ini"), path + "/keep.txt"));
    PrintListDialog d(h.state, h.shell.language, h.prompt);
    d.choosePrinter = PrintToFile(path);
    d.Box(PrintSection::Options)->setChecked(true);
    d.accept();
    QCOMPARE(h.prompt.Messages().size(), std::size_t{1});
    const QString text = QString::fromStdString(h.prompt.Messages()[0].text);
    QVERIFY2(text.startsWith(QStringLiteral("Cannot write \"") + path), qPrintable(text));
    QVERIFY(d.result() != QDialog::Accepted);
    QVERIFY(QFileInfo(path).isDir());
    // `QDir::Files` counts only plain files at the top of the folder, so zero means no partial
    // output stayed beside the folder.
    QCOMPARE(QDir(h.folder.path()).entryList(QDir::Files).size(), 0);  // no temporary left behind

    // The user picks another file and tries again.
    h.prompt.Clear();
    // The same dialog instance must accept a second OK after a failed write.
    d.choosePrinter = PrintToFile(h.folder.filePath(QStringLiteral("ok.pdf")));
    d.accept();
    QVERIFY(h.prompt.Messages().empty());
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }
};

}  // namespace tolvaro

QTEST_MAIN(tolvaro::PrintListDialogTest)
#include "print_list_dialog_qtest.moc"
