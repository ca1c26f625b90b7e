#pragma once
// The model and band dialog: chooses the radio model and its band for the
// data being edited. A different band replaces the data by that band's
// default data after a warning, because channel frequencies of one band are
// not valid in another.

#include <string>
#include <vector>

#include "config/app_state.h"
#include "core/prompt.h"
#include "text/language.h"

namespace tolvaro {

struct BandChoice {
  std::string text;
  int code;
};

// The bands offered for model position 0 (VHF) and 1 (UHF).
const std::vector<BandChoice>& BandChoicesOfModel(int modelPosition);

class ModelBandForm {
 public:
  // Load: fills the model list, selects the current model and band.
  ModelBandForm(const AppState& state);

  const std::vector<std::string>& Models() const { return models_; }
  std::vector<std::string> Bands() const;
  int ModelIndex() const { return model_; }
  int BandIndex() const { return band_; }

  // The user picks a model: the band list is refilled and position 1 selected.
  void ChooseModel(int position);
  void ChooseBand(int position);

  // OK: when the chosen band differs from the data's, warns and on OK switches
  // the band and calls `resetData` (the New step for the new band). Returns
  // whether the data was replaced. The dialog closes either way.
  template <typename ResetData>
  bool Accept(AppState& state, Prompt& prompt, LanguageIndex language, ResetData&& resetData) {
    if (!ConfirmChange(state, prompt, language)) return false;
    ApplyBand(state);
    resetData();
    return true;
  }

  int ChosenCode() const;
  std::string ChosenText() const;

 private:
  bool ConfirmChange(const AppState& state, Prompt& prompt, LanguageIndex language) const;
  void ApplyBand(AppState& state) const;

  std::vector<std::string> models_;
  int model_ = 0;
  int band_ = 0;
};

}  // namespace tolvaro
