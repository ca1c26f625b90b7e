#include "shell/port_dialog.h"

#include <QLabel>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"

namespace tolvaro {

std::vector<std::string> SerialPortNames() {
  std::vector<std::string> names;
  for (const auto& info : QSerialPortInfo::availablePorts()) names.push_back(info.portName().toStdString());
  return names;
}

PortDialog::PortDialog(const std::string& current, const Language& language, QWidget* parent)
    : QDialog(parent), form_(current, language.Text(1403), SerialPortNames()) {
  setObjectName(QStringLiteral("FrmComSet"));
  setWindowTitle(QText(language.Text(1401)));
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("Combo1"));
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { form_.Choose(row); });
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QText(language.Text(1402))));
  layout->addWidget(list_);
  layout->addWidget(OkCancelButtons(this, language));
  Refresh(SerialPortNames());
  connect(&refresh_, &QTimer::timeout, this, [this] { Refresh(SerialPortNames()); });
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
