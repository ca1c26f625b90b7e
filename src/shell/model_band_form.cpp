/*
 * Keeps the chosen model position (0 or 1) and a band position within that model's fixed band
 * table. The constructor selects the data's current model and band, ChooseModel and ChooseBand
 * follow the user's picks, and Accept asks before writing the chosen band's code and text into the
 * state. The band code decides whether anything changes.
 */
#include "shell/model_band_form.h"

#include "core/band.h"
#include "text/messages.h"

namespace tolvaro {

const std::vector<BandChoice>& BandChoicesOfModel(int modelPosition) {
  // Each entry pairs the text shown and parsed for limits with the band code compared against the
  // data's DataBandCode.
  static const std::vector<BandChoice> vhf = {
      {"Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)", 2},
      {"Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)", 3},
      {"Rx(144 - 145.99750 MHz) Tx(144 - 145.99750 MHz)", 4},
      {"Rx(136 - 173.99750 MHz) Tx(144 - 147.99750 MHz)", 5},
      {"Rx(144 - 147.99750 MHz) Tx(144 - 147.99750 MHz)", 6},
  };
  static const std::vector<BandChoice> uhf = {
      {"Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)", 48},
      {"Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)", 49},
      {"Rx(430 - 439.9950 MHz) Tx(430 - 439.9950 MHz)", 50},
      {"Rx(420 - 449.9950 MHz) Tx(420 - 449.9950 MHz)", 51},
      {"Rx(350 - 511.9950 MHz) Tx(400 - 489.9950 MHz)", 52},
      {"Rx(440 - 511.9950 MHz) Tx(440 - 511.9950 MHz)", 53},
      {"Rx(410 - 429.9950 MHz) Tx(410 - 429.9950 MHz)", 54},
      {"Rx(400 - 429.9950 MHz) Tx(400 - 429.9950 MHz)", 55},
  };
  // Any position other than 0 gives the second table.
  return modelPosition == 0 ? vhf : uhf;
}

ModelBandForm::ModelBandForm(const AppState& state) {
  // One name per band table, each made from the default model code with a band code as ModelName's
  // second argument.
  models_ = {ModelName(kDefaultModelCode, 3), ModelName(kDefaultModelCode, 49)};
  const auto current = ModelName(state.band.ModelCodeText, state.band.DataBandCode);
  // Position 0 when no name matches; with several matches the last wins, and the band-code loop
  // below can still override it.
  int model = 0;
  for (int i = 0; i < static_cast<int>(models_.size()); ++i)
    if (models_[i] == current) model = i;
  // The model name of code 48 (a UHF band) reads as the VHF model; select the
  // model whose band list holds the current band, so that OK without a change
  // never offers to clear the data.
  for (int i = 0; i < 2; ++i)
    for (const auto& b : BandChoicesOfModel(i))
      if (b.code == state.band.DataBandCode) model = i;
  // ChooseModel sets the band to 1; it is reset to 0 and replaced by the entry whose text matches
  // the data's, so a text found nowhere leaves position 0.
  ChooseModel(model);
  const auto& bands = BandChoicesOfModel(model_);
  band_ = 0;
  for (int i = 0; i < static_cast<int>(bands.size()); ++i)
    if (bands[i].text == state.band.DataBandText) band_ = i;
}

std::vector<std::string> ModelBandForm::Bands() const {
  std::vector<std::string> out;
  for (const auto& b : BandChoicesOfModel(model_)) out.push_back(b.text);
  return out;
}

void ModelBandForm::ChooseModel(int position) {
  // Any nonzero position means 1. Both tables hold more than one band, so band position 1 exists
  // in either.
  model_ = position == 0 ? 0 : 1;
  band_ = 1;
}

void ModelBandForm::ChooseBand(int position) {
  const int count = static_cast<int>(BandChoicesOfModel(model_).size());
  // Out-of-range positions, such as -1 from a cleared list, are ignored and the previous band
  // stays.
  if (position >= 0 && position < count) band_ = position;
}

// band_ is always in range here: the constructor and ChooseModel set valid positions and
// ChooseBand rejects others.
int ModelBandForm::ChosenCode() const { return BandChoicesOfModel(model_)[band_].code; }
std::string ModelBandForm::ChosenText() const { return BandChoicesOfModel(model_)[band_].text; }

bool ModelBandForm::ConfirmChange(const AppState& state, Prompt& prompt, LanguageIndex language) const {
  // The same band code asks nothing and returns false, so Accept leaves the data untouched; e.g.
  // data on code 49 and the user picking code 49 again.
  if (ChosenCode() == state.band.DataBandCode) return false;
  // Cancel or closing the box gives Cancel, so only OK returns true.
  const auto answer = prompt.Show({MessageText(Msg::FrequencyDataCleared, language), PromptButtons::OkCancel,
                                   PromptIcon::Warning, MessageText(Msg::Warning, language)});
  return answer == PromptAnswer::Ok;
}

void ModelBandForm::ApplyBand(AppState& state) const {
  state.band.DataBandCode = static_cast<std::int16_t>(ChosenCode());
  state.band.DataBandText = ChosenText();
  // The limits come from the chosen band's text, and the config's copy of the band code is set to
  // match.
  ParseBandLimits(state.band.DataBandText, state.band.Limits);
  state.config.DataBandCode = state.band.DataBandCode;
}

}  // namespace tolvaro
