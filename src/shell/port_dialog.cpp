/*
 * Lets the user pick the serial port from a list or type a device path, while a PortForm holds
 * every selection rule and the widgets only mirror it. Choosing a row or editing the path updates
 * the form, then Refresh rebuilds the list from the form's items and selection and sets OK from
 * CanAccept. A one-second timer repeats that rebuild with freshly listed ports while the dialog is
 * open, and the timer stops when the dialog finishes.
 */
#include "shell/port_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "link/serial_port_qt.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/list_width_qt.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

// The system's ports, adapters by their stable names.
std::vector<std::string> PortsPresent(const std::string& current) {
  return OfferedPorts(ListSerialPorts(), StableSerialNames(), current);
}

}  // namespace

// listPorts_ is declared before form_, so it is already set when form_'s initializer calls it;
// swapping the two declarations would call an empty function.
PortDialog::PortDialog(const std::string& current, const Language& language, QWidget* parent, PortLister listPorts)
    : QDialog(parent),
      listPorts_(listPorts ? std::move(listPorts) : PortLister(PortsPresent)),
      form_(current, language.Text(TextKey::VirtualRadio), listPorts_(current)) {
  setObjectName(QStringLiteral("FrmComSet"));
  setWindowTitle(QTitle(language.Text(TextKey::SerialPortTitle)));
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("Combo1"));
  path_ = new QLineEdit;
  path_->setObjectName(QStringLiteral("txtDevicePath"));
  path_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
  const bool chinese = language.Index() == LanguageIndex::Chinese;
  path_->setToolTip(chinese ? QText("设备路径, 例如 /dev/serial/by-id/… 或 radio-sim 的伪终端")
                            : QStringLiteral("A device path, such as /dev/serial/by-id/… or the pseudo-terminal of radio-sim"));
  auto* buttons = OkCancelButtons(this, language);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // A row of -1 means the list has no current item, which leaves the form's choice alone.
    if (row < 0) return;
    form_.Choose(row);
    // The path field's signals are blocked while its text is cleared, so choosing a row drops a
    // typed path without feeding back into the path handler.
    const QSignalBlocker block(path_);
    path_->clear();
    ok_->setEnabled(true);
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(path_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Empty text sends the form back to its first item; other text becomes a typed path with no
    // row selected, and the rebuild then shows that selection and OK state.
    form_.Type(PathBytes(text.trimmed()));
    Refresh(listPorts_(form_.Chosen()));
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QText(language.Text(TextKey::PortLabel))));
  layout->addWidget(list_);
  auto* pathRow = new QFormLayout;
  pathRow->addRow(chinese ? QText("设备路径:") : QStringLiteral("Device path:"), path_);
  layout->addLayout(pathRow);
  layout->addWidget(buttons);
  // Fills the list once now, before the timer's first tick a second later.
  Refresh(listPorts_(form_.Chosen()));
  connect(&refresh_, &QTimer::timeout, this, [this] { Refresh(listPorts_(form_.Chosen())); });
  refresh_.start(1000);
  // Without this stop, a closed dialog would go on listing the ports every second.
  connect(this, &QDialog::finished, &refresh_, &QTimer::stop);
}

void PortDialog::Refresh(const std::vector<std::string>& ports) {
  form_.Refresh(ports);
  // Blocked so that clear() and setCurrentRow() do not reach the currentRowChanged handler, whose
  // Choose call would drop a typed path.
  const QSignalBlocker block(list_);
  list_->clear();
  QStringList items;
  for (const auto& item : form_.Items()) items.append(QText(item));
  list_->addItems(items);
  FitListWidth(list_, items);
  list_->setCurrentRow(form_.Selected());
  ok_->setEnabled(form_.CanAccept());
}

}  // namespace tolvaro
