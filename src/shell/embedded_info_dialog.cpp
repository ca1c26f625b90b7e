/*
 * Lays out a read-only view of an EmbeddedInfoForm: two disabled lists for model and band, a form
 * of record fields, a framed group of dealer fields and a Close and Help row. Nothing is read back
 * from the widgets, and Close only rejects the dialog.
 */
#include "shell/embedded_info_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"
#include "shell/list_width_qt.h"

namespace tolvaro {
namespace {

// The values are the radio's identity fields: record bytes.
QLineEdit* ReadOnlyBox(const std::string& bytes, int index) {
  auto* box = new QLineEdit(QRecordText(bytes));
  box->setObjectName(QStringLiteral("Text1_%1").arg(index));
  ShowReadOnly(box);
  return box;
}

}  // namespace

EmbeddedInfoDialog::EmbeddedInfoDialog(const EmbeddedInfoForm& f, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmEMG"));
  setWindowTitle(QTitle(f.caption));
  auto* model = new QComboBox;
  model->setObjectName(QStringLiteral("Combo1_0"));
  model->addItem(QText(f.model));
  auto* band = new QComboBox;
  band->setObjectName(QStringLiteral("Combo1_1"));
  for (const auto& b : f.bands) band->addItem(QText(b));
  FitListWidth(model, ListTexts(model));
  FitListWidth(band, ListTexts(band));
  // bandIndex is already kept inside the band list by BuildEmbeddedInfoForm, which falls back to
  // the first band for out-of-range codes.
  band->setCurrentIndex(f.bandIndex);
  // Lists that show, not choose.
  model->setEnabled(false);
  band->setEnabled(false);

  auto* fields = new QFormLayout;
  fields->setLabelAlignment(Qt::AlignRight);
  fields->addRow(QText(f.modelLabel), model);
  fields->addRow(QText(f.bandLabel), band);
  int index = 0;
  for (const auto& field : f.fields) {
    QLineEdit* box = ReadOnlyBox(field.value, index);
    // Index 5 is the sixth field, the firmware version in the order BuildEmbeddedInfoForm gives.
    if (index == 5) {  // the firmware version sits on the window's background
      box->setFrame(false);
      box->setStyleSheet(QStringLiteral("background: transparent"));
    }
    fields->addRow(QText(field.label), box);
    // After the fifth field, the maintenance reason, a caption-only row with an empty widget
    // carries the description label.
    if (index == 4) fields->addRow(QText(f.descriptionLabel), new QWidget);
    ++index;
  }
  auto* dealer = new QGroupBox(QText(f.dealerFrameCaption));
  dealer->setObjectName(QStringLiteral("Frame1"));
  auto* dealerFields = new QFormLayout(dealer);
  dealerFields->setLabelAlignment(Qt::AlignRight);
  // index carries on from the main loop, so with eight main fields the dealer boxes are named
  // Text1_8 to Text1_11.
  for (const auto& field : f.dealerFields) dealerFields->addRow(QText(field.label), ReadOnlyBox(field.value, index++));

  auto* buttons = new QDialogButtonBox;
  auto* close = buttons->addButton(QText(f.closeCaption), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("CommandClose"));
  auto* help = buttons->addButton(QText(f.helpCaption), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("CommandHelp"));
  // The button box's own rejected signal is not connected here, so Close closes the dialog through
  // its clicked signal.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(dealer);
  layout->addWidget(buttons);
  setMinimumWidth(460);
}

}  // namespace tolvaro
