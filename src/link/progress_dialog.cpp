/*
 * A modal progress window with a label and an "N%" text above a 0–100 bar, and a Cancel button.
 * Cancel and Esc both reach reject, which only runs the cancel handler and leaves the window open.
 * closeEvent ignores every close request, so the window goes away only when its owner hides it.
 */
#include "link/progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "text/qstring_text_qt.h"
#include "text/title_text.h"

namespace tolvaro {

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent),
      label_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      value_(new QLabel(this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this)) {
  // Application modality blocks input to every other window of the program while this one is
  // shown.
  setWindowModality(Qt::ApplicationModal);
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
  bar_->setRange(0, 100);
  // The bar's own text is hidden because value_ shows the percentage.
  bar_->setTextVisible(false);
  bar_->setMinimumWidth(320);
  auto* row = new QHBoxLayout;
  row->addWidget(label_);
  row->addStretch();
  row->addWidget(value_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(bar_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  layout->addLayout(buttons);
  cancelButton_->setObjectName(QStringLiteral("CommandCancel"));
  // With autoDefault off, Enter does not press Cancel.
  cancelButton_->setAutoDefault(false);
  // Goes through reject so that the button and Esc share a single path.
  connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
  SetProgressValue(0);
}

void ProgressDialog::SetCancelCaption(std::string_view caption) { cancelButton_->setText(QText(caption)); }

void ProgressDialog::reject() {
  // With no handler set, Cancel and Esc do nothing. QDialog::reject is not called, so the window
  // stays shown.
  if (cancel_) cancel_();
}

void ProgressDialog::SetCaption(std::string_view caption) { setWindowTitle(QText(TitleText(caption))); }
void ProgressDialog::SetLabel(std::string_view label) { label_->setText(QText(label)); }

void ProgressDialog::SetProgressValue(int percent) {
  bar_->setValue(percent);
  value_->setText(QString::number(percent) + QLatin1Char('%'));
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
  // Only the exchange closes the window (by hiding it).
  event->ignore();
}

}  // namespace tolvaro
