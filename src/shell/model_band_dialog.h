#pragma once
// The model and band dialog (view of ModelBandForm). The caller runs the
// form's Accept after OK, which warns before the data is replaced.

#include <QComboBox>
#include <QDialog>

#include "config/app_state.h"
#include "shell/model_band_form.h"
#include "text/language.h"

namespace tolvaro {

class ModelBandDialog : public QDialog {
  Q_OBJECT
 public:
  ModelBandDialog(const AppState& state, const Language& language, QWidget* parent = nullptr);
  ModelBandForm& Form() { return form_; }
  QComboBox* ModelList() const { return models_; }
  QComboBox* BandList() const { return bands_; }

 private:
  void FillBands();
  ModelBandForm form_;
  QComboBox* models_;
  QComboBox* bands_;
};

}  // namespace tolvaro
