#include "shell/port_dialog.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "link/serial_port_qt.h"
#include "shell/dialog_helpers_qt.h"

namespace tolvaro {

PortDialog::PortDialog(const std::string& current, const Language& language, QWidget* parent)
    : QDialog(parent), form_(current, language.Text(1403), ListSerialPorts()) {
  setObjectName(QStringLiteral("FrmComSet"));
  setWindowTitle(QTitle(language.Text(1401)));
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("Combo1"));
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { form_.Choose(row); });
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QText(language.Text(1402))));
  layout->addWidget(list_);
  layout->addWidget(OkCancelButtons(this, language));
  Refresh(ListSerialPorts());
  connect(&refresh_, &QTimer::timeout, this, [this] { Refresh(ListSerialPorts()); });
  refresh_.start(1000);
  connect(this, &QDialog::finished, &refresh_, &QTimer::stop);
}

void PortDialog::Refresh(const std::vector<std::string>& ports) {
  form_.Refresh(ports);
  const QSignalBlocker block(list_);
  list_->clear();
  for (const auto& item : form_.Items()) list_->addItem(QText(item));
  list_->setCurrentRow(form_.Selected());
}

}  // namespace tolvaro
