#include "editors/channel_rows.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/channels.h"
#include "core/frequency.h"
#include "core/prompt.h"
#include "core/text_helpers.h"
#include "core/value_tables.h"
#include "editors/channel_editor.h"
#include "editors/text_filter.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

// Keeps what the form would have told the user; answers OK.
class CollectingPrompt : public Prompt {
 public:
  PromptAnswer Show(const PromptMessage& message) override {
    texts.push_back(message.text);
    return PromptAnswer::Ok;
  }
  std::optional<std::string> AskPassword(std::string_view) override { return std::nullopt; }
  std::vector<std::string> texts;
};

std::string Mhz(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// The frequency as the form's field shows it, or the reason it cannot be one.
std::optional<std::string> CheckedFrequency(const std::string& text, double low, double high, const char* what,
                                            std::string& reason) {
  if (!IsNumeric(text)) {
    reason = std::string(what) + " \"" + text + "\" is not a frequency";
    return std::nullopt;
  }
  const double mhz = NumericValue(text);
  if (mhz < low || mhz > high) {
    reason = std::string(what) + " " + Mhz(mhz) + " MHz is outside the band " + BandRangeText(low, high);
    return std::nullopt;
  }
  return FormatMhz(mhz);
}

bool SetTone(ToneSide& side, const ToneValue& tone, ChannelEditorForm& form) {
  if (tone.type < 0 || tone.type >= side.type.Size()) return false;
  form.ChooseToneType(side, tone.type);
  if (tone.type == 1) {
    if (tone.ctcss < 0 || tone.ctcss >= side.ctcss.Size()) return false;
    side.ctcss.Choose(tone.ctcss);
  } else if (tone.type == 2) {
    if (tone.dcs < 0 || tone.dcs >= side.dcs.Size()) return false;
    side.dcs.Choose(tone.dcs);
    side.inverted = tone.inverted;
  }
  return true;
}

// Chooses the optional signalling; the reason when this radio or this
// configuration cannot hold it.
std::string SetSignal(ChannelEditorForm& form, const SignalValue& signal) {
  if (signal.kind == kSignalNone) {
    form.ChooseSignal(0);
    return {};
  }
  const std::string kindText(kOptionalSignalTexts[static_cast<std::size_t>(signal.kind)]);
  const auto it = std::find(form.signal.items.begin(), form.signal.items.end(), kindText);
  if (it == form.signal.items.end()) return kindText + " signalling is not enabled";
  form.ChooseSignal(static_cast<int>(it - form.signal.items.begin()));
  EditorList& codes = signal.kind == kSignalDtmf ? form.dtmfCode
                      : signal.kind == kSignalTwoTone ? form.twoToneCode
                                                      : form.fiveToneCode;
  const std::string codeText = signal.kind == kSignalDtmf ? "M" + std::to_string(signal.code + 1)
                                                          : std::to_string(signal.code);
  const auto code = std::find(codes.items.begin(), codes.items.end(), codeText);
  if (code == codes.items.end()) return kindText + " entry " + codeText + " is not in use";
  codes.Choose(static_cast<int>(code - codes.items.begin()));
  return {};
}

}  // namespace

std::string BandRangeText(double low, double high) { return Mhz(low) + "-" + Mhz(high) + " MHz"; }

std::string ApplyChannelValues(AppState& state, const Language& language, int number, const ChannelValues& v) {
  if (number < 1 || number > kSlotCount) return "no such channel";
  const bool exists = FindChannelIndex(state.channels, number) >= 0;
  const bool deletes = v.rx && v.rx->empty();
  if (!exists && !v.rx) return "no channel to change: its receive frequency is missing";
  if (!exists && deletes) return {};  // nothing to delete

  const auto& limits = state.band.Limits;
  std::string reason;
  std::optional<std::string> rx, tx;
  if (v.rx && !deletes && !(rx = CheckedFrequency(*v.rx, limits.RxLow, limits.RxHigh, "receive", reason)))
    return reason;
  if (v.tx && !v.tx->empty() && !(tx = CheckedFrequency(*v.tx, limits.TxLow, limits.TxHigh, "transmit", reason)))
    return reason;

  CollectingPrompt prompt;
  ChannelEditorForm form(state, language, number, prompt);
  prompt.texts.clear();  // what showing the stored channel said is not about these values
  if (deletes) {
    form.rxText.clear();
  } else if (rx) {
    if (!v.tx && exists && IsNumeric(form.rxText) && IsNumeric(form.txText)) {
      // Only the receive frequency changes: the transmit side keeps its offset.
      const double shift = NumericValue(form.txText) - NumericValue(form.rxText);
      const double moved = NumericValue(*rx) + shift;
      if (moved < limits.TxLow || moved > limits.TxHigh)
        return "transmit " + Mhz(moved) + " MHz is outside the band " + BandRangeText(limits.TxLow, limits.TxHigh);
      form.txText = FormatMhz(moved);
    }
    form.rxText = *rx;
  }
  if (v.tx) form.txText = tx ? *tx : std::string();
  if (!exists && !v.tx) form.txText.clear();

  if (v.name) {
    // The name holds record bytes, one per character: any a name read from a
    // radio or a file may hold, so that a name exported with a byte from 0x80
    // up comes back; control bytes never.
    const std::string shown = RecordBytesAsUtf8(*v.name);
    if (v.name->size() > kChannelNameBoxes) return "name \"" + shown + "\" is longer than 7 characters";
    for (const char c : *v.name)
      if (!KeptNameKey(c)) return "name \"" + shown + "\" holds a character the radio cannot show";
    for (std::size_t i = 0; i < kChannelNameBoxes; ++i)
      form.name[i] = i < v.name->size() ? v.name->substr(i, 1) : std::string();
  }
  if (v.step) {
    if (*v.step < 0 || *v.step >= form.step.Size()) return "step not offered in this band";
    form.step.Choose(*v.step);
  }
  if (v.bandwidth) form.bandwidth.Choose(*v.bandwidth);
  if (v.power) form.power.Choose(*v.power);
  if (v.txTone && !SetTone(form.tx, *v.txTone, form)) return "transmit tone cannot be held";
  if (v.rxTone && !SetTone(form.rx, *v.rxTone, form)) return "receive tone cannot be held";
  if (v.signal) {
    if (const auto why = SetSignal(form, *v.signal); !why.empty()) return why;
  }
  if (v.txInhibit) form.txInhibit = *v.txInhibit;
  if (v.scanSkip) form.scanSkip = *v.scanSkip;

  // OK on a copy, so that a warning (which the dialog would show before
  // storing a changed value) refuses the values instead.
  AppState trial = state;
  const auto outcome = form.Accept(trial, prompt);
  if (!prompt.texts.empty()) return prompt.texts.front();
  if (outcome == ChannelEditorForm::Outcome::KeptOpen) return "the channel editor keeps these values open";
  state.channels = trial.channels;
  state.config = trial.config;
  return {};
}

}  // namespace tolvaro
