/*
 * Runs the print list dialog. Check boxes for the sections mirror form_.boxes, beside buttons for
 * Select All, Clear All, page setup and preview, then OK and Cancel. The selection lives in the
 * form: TakeBoxes copies the ticks into it before any check, and ShowBoxes copies it back after
 * Select All or Clear All. OK and Preview both refuse an empty selection first. OK then asks for a
 * printer, sends the report from Build to a PDF file or the printer, and closes only on success.
 */
#include "print/print_list_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "print/report_painter_qt.h"
#include "shell/dialog_helpers_qt.h"

namespace tolvaro {

namespace {

// Auto-default is off, so focusing a side button does not make it the button that Enter presses.
QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QAscii(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

PrintListDialog::PrintListDialog(const AppState& state, const Language& language, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), language_(language), prompt_(prompt), form_(language) {
  setObjectName(QStringLiteral("FrmPrintList"));
  setWindowTitle(QTitle(form_.Title()));
  const LanguageIndex index = language.Index();
  // The printer starts with the report's default page layout. Set and the print dialog may change
  // it, and the change lasts as long as this dialog.
  printer_.setPageLayout(DefaultReportPageLayout());
  // By default this shows the system print dialog on the dialog's own printer, and accept goes on
  // or stops silently by its answer.
  choosePrinter = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  };

  auto* boxes = new QVBoxLayout;
  // Box i stands for PrintSection i and is named Check1 to Check8, so boxes_ and
  // form_.boxes.chosen share their indices.
  for (std::size_t i = 0; i < kPrintSectionCount; ++i) {
    const auto section = static_cast<PrintSection>(i);
    auto* box = new QCheckBox(QText(form_.BoxCaption(section)), this);
    box->setObjectName(QStringLiteral("Check%1").arg(i + 1));
    boxes->addWidget(box);
    boxes_[i] = box;
  }
  auto* selectAll = Button(QText(PrintTextOf(PrintText::SelectAllCaption, index)), "CommandSelAll", this);
  auto* clearAll = Button(QText(PrintTextOf(PrintText::ClearAllCaption, index)), "CommandClrAll", this);
  auto* setup = Button(QText(PrintTextOf(PrintText::SetupCaption, index)), "CommandSet", this);
  auto* preview = Button(QText(PrintTextOf(PrintText::PreviewCaption, index)), "CommandPreview", this);
  // Changes the form's selection first, then makes the widgets match it.
  connect(selectAll, &QPushButton::clicked, this, [this] {
    form_.SelectAll();
    ShowBoxes();
  });
  connect(clearAll, &QPushButton::clicked, this, [this] {
    form_.ClearAll();
    ShowBoxes();
  });
  // Cancelling the page setup keeps the printer as it was; it is not an error.
  connect(setup, &QPushButton::clicked, this, [this] { QPageSetupDialog(&printer_, this).exec(); });
  connect(preview, &QPushButton::clicked, this, &PrintListDialog::Preview);
  auto* side = new QVBoxLayout;
  for (QPushButton* button : {selectAll, clearAll, setup, preview}) side->addWidget(button);
  side->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QText(PrintTextOf(PrintText::OkCaption, index)));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Command1"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QText(PrintTextOf(PrintText::CancelCaption, index)));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Command2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &PrintListDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PrintListDialog::reject);

  auto* panes = new QHBoxLayout;
  panes->addLayout(boxes, 1);
  panes->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(panes);
  layout->addWidget(buttons);
  // Ticks the boxes from the form's initial selection, in which every section is cleared.
  ShowBoxes();
}

void PrintListDialog::TakeBoxes() {
  for (std::size_t i = 0; i < kPrintSectionCount; ++i) form_.boxes.chosen[i] = boxes_[i]->isChecked();
}

void PrintListDialog::ShowBoxes() {
  for (std::size_t i = 0; i < kPrintSectionCount; ++i) boxes_[i]->setChecked(form_.boxes.chosen[i]);
}

// Reads the ticks into the form, then shows the form's refusal as a warning. True means nothing is
// chosen and the caller must stop.
bool PrintListDialog::Refused() {
  TakeBoxes();
  const std::string refusal = form_.RefusalOnOk();
  if (refusal.empty()) return false;
  prompt_.Tell(refusal, PromptIcon::Warning);
  return true;
}

// Builds the whole report again for each context, so each target gets a layout fitted to its page
// height.
Report PrintListDialog::Build(const ReportContext& context) const {
  return BuildReport(state_, language_, form_.boxes, context);
}

void PrintListDialog::accept() {
  if (Refused()) return;
  if (!choosePrinter(printer_)) return;  // Cancel in the print dialog: nothing printed, nothing said
  const ReportBuilder build = [this](const ReportContext& context) { return Build(context); };
  QString error;
  bool printed = false;
  // A PDF target with a file name is written with the printer's page layout; this path does not
  // test whether a physical printer is valid.
  if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
    printed = WriteReportPdf(build, printer_.outputFileName(), printer_.pageLayout(), error);
  } else if (!printer_.isValid()) {
    error = QStringLiteral("No printer is available.");
  } else {
    printed = PaintReport(build, printer_, error);
    // PaintReport can finish while the printer is in its error state, and that counts as a failed
    // print.
    if (printed && printer_.printerState() == QPrinter::Error) {
      printed = false;
      error = QStringLiteral("The printer reported an error.");
    }
  }
  // Shows the reason for the failure; the selection and printer settings stay for another try.
  if (!printed) {
    prompt_.Tell(Utf8Text(error), PromptIcon::Warning);
    return;  // the dialog stays open for another try
  }
  QDialog::accept();
}

void PrintListDialog::Preview() {
  if (Refused()) return;
  QPrintPreviewDialog preview(&printer_, this);
  QString error;
  // The preview calls this whenever it needs pages, passing its own printer. Each call rebuilds
  // the report, and a failure leaves its text in error, which is shown once the preview closes.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &error](QPrinter* printer) {
    PaintReport([this](const ReportContext& context) { return Build(context); }, *printer, error);
  });
  preview.exec();
  if (!error.isEmpty()) prompt_.Tell(Utf8Text(error), PromptIcon::Warning);
}

}  // namespace tolvaro
