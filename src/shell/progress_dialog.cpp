/*
 * An application-modal window that shows a caption, a label beside a percent figure, and a 0–100
 * bar; SetProgressValue keeps the bar and the figure in step. While it is visible it refuses to
 * close unless its "finished" property is true, and reject() does nothing.
 */
#include "shell/progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/small_forms.h"

namespace tolvaro {

ProgressDialog::ProgressDialog(const std::string& caption, const std::string& label, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmProgress"));
  setWindowModality(Qt::ApplicationModal);
  SetCaption(caption);
  bar_ = new QProgressBar;
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  value_ = new QLabel;
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromStdString(label)));
  row->addStretch();
  row->addWidget(value_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(bar_);
  setMinimumWidth(380);
  SetProgressValue(0);
}

void ProgressDialog::SetProgressValue(int percent) {
  bar_->setValue(percent);
  value_->setText(QString::fromStdString(PercentText(percent)));
}

void ProgressDialog::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void ProgressDialog::closeEvent(QCloseEvent* event) {
  // Only the exchange closes this window (it hides it when done).
  if (isVisible() && !property("finished").toBool()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace tolvaro
