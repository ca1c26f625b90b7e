/*
 * Maps between band codes and the setting window's model and band list positions, and checks a
 * band change before a write. The model comes from the code's high nibble, and the band position
 * comes from finding the code's band text among that model's choices. CheckBand compares the shown
 * selection with the band about to be sent, and asks or tells the user through the prompt.
 */
#include "setting/setting_band.h"

#include "core/band.h"
#include "setting/setting_texts.h"
#include "shell/model_band_form.h"

namespace tolvaro {
namespace {

constexpr int kVhfModel = 0;
constexpr int kUhfModel = 1;

// Example: 0x03 has group 0 and gives VHF; 0x38 (56) has group 3 and gives UHF; 0x20 gives -1, as
// does any code outside one byte.
int ModelOfGroup(int code) {
  if (code < 0 || code > 0xFF) return -1;
  switch (code >> 4) {
    case 0: return kVhfModel;
    case 3: return kUhfModel;
    default: return -1;
  }
}

}  // namespace

std::vector<std::string> SettingModels() {
  return {ModelName(kDefaultModelCode, 3), ModelName(kDefaultModelCode, kDefaultBandCode)};
}

std::vector<std::string> SettingBands(int model) {
  std::vector<std::string> out;
  if (model != kVhfModel && model != kUhfModel) return out;
  for (const auto& b : BandChoicesOfModel(model)) out.push_back(b.text);
  return out;
}

BandSelection SelectionOfBand(int code) {
  BandSelection s;
  s.model = ModelOfGroup(code);
  if (s.model < 0) return s;
  const auto text = BandText(code);
  const auto& bands = BandChoicesOfModel(s.model);
  // The first entry whose text matches is taken; if none matches, only the model stays selected.
  for (int i = 0; i < static_cast<int>(bands.size()); ++i)
    if (bands[i].text == text) {
      s.band = i;
      break;
    }
  return s;
}

BandSelection SelectionOfModel(int model) {
  if (model != kVhfModel && model != kUhfModel) return {};
  return {model, 1};
}

int CodeOfSelection(BandSelection s) {
  if (s.model != kVhfModel && s.model != kUhfModel) return -1;
  const auto& bands = BandChoicesOfModel(s.model);
  if (s.band < 0 || s.band >= static_cast<int>(bands.size())) return -1;
  return bands[s.band].code;
}

BandCheckResult CheckBand(BandSelection shown, std::int16_t bandCode, Prompt& prompt, LanguageIndex language) {
  const int chosen = CodeOfSelection(shown);
  // Compared by text: codes 3 and 7 (or 48 and 56) share a text and are the
  // same band to the user.
  if (chosen < 0 || BandText(chosen) == BandText(bandCode)) return {bandCode, false};
  const auto title = SettingText(SetText::WindowCaption, language);
  // Same group: for example, a shown 0x38 against a radio band of 0x30 (both group 3) leads to the
  // question, while a shown 0x03 against 0x30 leads to the too-far message.
  if ((chosen >> 4) == (bandCode >> 4)) {
    const auto answer = prompt.Show(
        {SettingText(SetText::BandOverwrite, language), PromptButtons::OkCancel, PromptIcon::Warning, title});
    // OK sends the chosen code; Cancel keeps the radio's band and asks for the lists to be reset.
    if (answer == PromptAnswer::Ok) return {static_cast<std::int16_t>(chosen), false};
    return {bandCode, true};
  }
  prompt.Tell(SettingText(SetText::BandTooFar, language), PromptIcon::Warning, title);
  return {bandCode, true};
}

}  // namespace tolvaro
