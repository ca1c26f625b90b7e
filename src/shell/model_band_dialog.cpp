/*
 * The Qt view of ModelBandForm: a model list and a band list whose picks go to the form, and a
 * band list refilled from the form whenever the model changes. The form keeps the positions; the
 * dialog only mirrors them.
 */
#include "shell/model_band_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"
#include "shell/list_width_qt.h"
#include "shell/list_pick_qt.h"
#include "text/language_keys.h"

namespace tolvaro {

ModelBandDialog::ModelBandDialog(const AppState& state, const Language& language, QWidget* parent)
    : QDialog(parent), form_(state) {
  setObjectName(QStringLiteral("FrmModel"));
  setWindowTitle(QTitle(language.Text(TextKey::ModelBandTitle)));
  models_ = new QComboBox;
  models_->setObjectName(QStringLiteral("ComboModel"));
  bands_ = new QComboBox;
  bands_->setObjectName(QStringLiteral("ComboBand"));
  for (const auto& m : form_.Models()) models_->addItem(QText(m));
  FitListWidth(models_, ListTexts(models_));
  // Room for the bands of either model, whichever the data starts on.
  QStringList allBands;
  for (int model = 0; model < static_cast<int>(form_.Models().size()); ++model)
    for (const auto& b : BandChoicesOfModel(model)) allBands.append(QText(b.text));
  FitListWidth(bands_, allBands);
  // Set before the pick connections exist, so this initial selection does not call ChooseModel,
  // which would reset the band to position 1.
  models_->setCurrentIndex(form_.ModelIndex());
  FillBands();
  ConnectPicked(models_, this, [this](int index) {
    form_.ChooseModel(index);
    FillBands();
  });
  ConnectPicked(bands_, this, [this](int index) { form_.ChooseBand(index); });

  auto* fields = new QFormLayout;
  fields->addRow(new QLabel(QText(language.Text(TextKey::ModelLabel))), models_);
  fields->addRow(new QLabel(QText(language.Text(TextKey::BandLabel))), bands_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(OkCancelButtons(this, language));
}

void ModelBandDialog::FillBands() {
  // The signals are blocked while the list is cleared and refilled, so these programmatic changes
  // do not reach the form as picks and overwrite its band position.
  const QSignalBlocker block(bands_);
  bands_->clear();
  for (const auto& b : form_.Bands()) bands_->addItem(QText(b));
  bands_->setCurrentIndex(form_.BandIndex());
}

}  // namespace tolvaro
