/*
 * Builds, once per editor, the static tables of setting rows that the DTMF, 2-Tone and 5-Tone
 * dialogs and their listings walk. Each row comes from a small template that fills the shared
 * fields through RowOf and then sets only the accessors of its widget kind. The accessors are
 * captureless lambdas turned into plain function pointers, each bound at compile time to one
 * member of the editor's shown values. CaptionText turns a row's caption into display text through
 * the Language. The arrays are function-local statics, so the returned spans stay valid for the
 * whole run.
 */
#include "editors/signalling_setting_rows.h"

#include <array>
#include <type_traits>
#include <variant>

#include "editors/dtmf_editor.h"
#include "editors/five_tone_editor.h"
#include "editors/two_tone_editor.h"
#include "text/language.h"

namespace tolvaro {

namespace {

// What every row has: the member it edits, its caption, its widget and where it is listed.
template <typename Row>
Row RowOf(std::string_view field, SettingCaption caption, std::string_view object, SettingWidget widget,
          std::uint8_t listed) {
  // The accessors stay null here; each caller below sets only those that match `widget`.
  Row row;
  row.field = field;
  row.caption = caption;
  row.objectName = object;
  row.widget = widget;
  row.listed = listed;
  return row;
}

// A list whose shown position is the int `Member` of the shown values.
template <typename Row, auto Member>
Row ListRow(std::string_view field, SettingCaption caption, std::string_view object,
            decltype(Row::items) items, std::uint8_t listed) {
  Row row = RowOf<Row>(field, caption, object, SettingWidget::List, listed);
  row.items = items;
  // Captureless, so the lambdas convert to the row's function pointers; `Member` is a template
  // argument, so each instantiation reads and writes its own int member, e.g.
  // &DtmfEditorFields::ani.
  row.position = [](const auto& shown) -> int { return shown.*Member; };
  row.pick = [](auto& shown, int position) { shown.*Member = position; };
  return row;
}

// A list shown through a StoredChoice `Member` (the 2-Tone editor's).
template <typename Row, auto Member>
Row ChoiceRow(std::string_view field, SettingCaption caption, std::string_view object,
              decltype(Row::items) items, std::uint8_t listed) {
  Row row = RowOf<Row>(field, caption, object, SettingWidget::List, listed);
  row.items = items;
  // Reading takes the choice's position, but writing goes through Pick, which marks the choice
  // picked only when the position changes, so reselecting the shown item lets StoreInto keep an
  // out-of-range stored value on OK.
  row.position = [](const auto& shown) -> int { return (shown.*Member).position; };
  row.pick = [](auto& shown, int position) { (shown.*Member).Pick(position); };
  return row;
}

// A check box row bound to a bool `Member` of the shown values.
template <typename Row, auto Member>
Row CheckRow(std::string_view field, SettingCaption caption, std::string_view object, std::uint8_t listed) {
  Row row = RowOf<Row>(field, caption, object, SettingWidget::Check, listed);
  row.checked = [](const auto& shown) -> bool { return shown.*Member; };
  row.check = [](auto& shown, bool on) { shown.*Member = on; };
  return row;
}

// A text field bound to a std::string `Member`; `typing` filters each key and `width` caps the
// length.
template <typename Row, auto Member>
Row TextRow(std::string_view field, SettingCaption caption, std::string_view object, KeyFilter typing, int width,
            std::uint8_t listed) {
  Row row = RowOf<Row>(field, caption, object, SettingWidget::Text, listed);
  row.text = [](const auto& shown) -> std::string { return shown.*Member; };
  row.enter = [](auto& shown, std::string text) { shown.*Member = std::move(text); };
  row.typing = typing;
  row.width = width;
  return row;
}

// Tone A..D of the 2-Tone own code: the form keeps their texts and fits what
// is entered to the tone range.
template <int Tone>
TwoToneSettingRow ToneRow(std::string_view field, std::string_view object, std::uint8_t listed) {
  // The caption is the Tone option with a letter after it: Tone 2 gives suffix 'C', which
  // CaptionText appends after a space.
  auto row = RowOf<TwoToneSettingRow>(field, {OptionKey::Tone, static_cast<char>('A' + Tone)}, object,
                                      SettingWidget::Text, listed);
  row.text = [](const TwoToneEditorForm& form) { return form.ToneTexts()[static_cast<std::size_t>(Tone)]; };
  // Entering text goes through the form's fitting (empty shows the minimum, numbers are clamped,
  // other text is refused); the row drops the returned text, and `text` reads the fitted value
  // back from ToneTexts.
  row.enter = [](TwoToneEditorForm& form, std::string text) { form.LeaveToneField(Tone, text); };
  row.typing = ToneDigitKey;
  row.width = 7;
  return row;
}

}  // namespace

// std::visit calls the lambda with whichever key the variant holds; if constexpr picks the Text
// section for a TextKey and the Option section for an OptionKey.
std::string CaptionText(const SettingCaption& caption, const Language& language) {
  std::string text = std::visit(
      [&language](auto key) {
        if constexpr (std::is_same_v<decltype(key), TextKey>) {
          return language.Text(key);
        } else {
          return language.Option(key);
        }
      },
      caption.key);
  // A zero suffix adds nothing; a suffix of 'A' appends " A" to the caption text.
  if (caption.suffix != 0) text += std::string(" ") + caption.suffix;
  return text;
}

std::span<const DtmfSettingRow> DtmfSettingRows() {
  using R = DtmfSettingRow;
  using F = DtmfEditorFields;
  using L = DtmfEditorLists;
  // Built on the first call only; the array order is the dialog order, and `listed` gives the
  // listing position, here the same 0..12.
  static const std::array rows{
      ListRow<R, &F::ani>("AniEnabled", {TextKey::DtmfAni}, "ComboANI", &L::ani, 0),
      ListRow<R, &F::sendTime>("SendTimeIndex", {TextKey::DtmfSendTime}, "ComboSendTime", &L::sendTime, 1),
      [] {
        // The PTT ID mode is kept in the record only; its list stays hidden.
        R row = ListRow<R, &F::pttId>("PttIdMode", {TextKey::DtmfPttId}, "ComboPttId", &L::pttId, 2);
        // ListRow takes no hidden flag, so the row is built in a lambda invoked at once and
        // patched before it goes into the array.
        row.hiddenInDialog = true;
        return row;
      }(),
      TextRow<R, &F::selfId>("SelfId", {TextKey::DtmfId}, "TextDTMFID", DigitKey, 3, 3),
      ListRow<R, &F::separator>("Separator", {TextKey::DtmfSeparator}, "ComboSeparator", &L::separator, 4),
      ListRow<R, &F::groupCode>("GroupCode", {TextKey::DtmfGroupCode}, "ComboGroupCode", &L::groupCode, 5),
      ListRow<R, &F::decodeResponse>("DecodeResponse", {TextKey::DtmfDecodeResponse}, "ComboDecodeResponse",
                                     &L::decodeResponse, 6),
      ListRow<R, &F::firstDigitDelay>("FirstDigitDelay", {TextKey::DtmfFirstDigitDelay}, "ComboFirstDigitDelay",
                                      &L::firstDigitDelay, 7),
      ListRow<R, &F::preSendDelay>("PreSendDelay", {TextKey::DtmfPreSendDelay}, "ComboPreSendDelay",
                                   &L::preSendDelay, 8),
      ListRow<R, &F::resetTime>("ResetTime", {TextKey::DtmfResetTime}, "ComboResetTime", &L::resetTime, 9),
      ListRow<R, &F::postSendDelay>("PostSendDelay", {TextKey::DtmfPostSendDelay}, "ComboPostSendDelay",
                                    &L::postSendDelay, 10),
      ListRow<R, &F::pauseTime>("PauseTime", {TextKey::DtmfPauseTime}, "ComboPauseTime", &L::pauseTime, 11),
      CheckRow<R, &F::sideTone>("SideTone", {TextKey::DtmfSideTone}, "CheckSideTone", 12),
  };
  // The span points into the static array, so it stays valid after the return.
  return rows;
}

// The listing and the report lead with the own code's sequence and the decode
// response, the dialog keeps the response beside the timings.
std::span<const TwoToneSettingRow> TwoToneSettingRows() {
  using R = TwoToneSettingRow;
  using F = TwoToneEditorForm;
  using L = TwoToneEditorLists;
  // Dialog order differs from listing order here: DecodeResponse comes after ResetTime in the
  // array but is listed at 1, right after Sequence at 0, with the tones following at 2..5. Timing
  // 1 to 3 share one list; Timing 4 has its own.
  static const std::array rows{
      ChoiceRow<R, &F::sequence>("Sequence", {OptionKey::SequenceType}, "ComboSequence", &L::sequence, 0),
      ToneRow<0>("ToneA", "TextToneA", 2),
      ToneRow<1>("ToneB", "TextToneB", 3),
      ToneRow<2>("ToneC", "TextToneC", 4),
      ToneRow<3>("ToneD", "TextToneD", 5),
      ChoiceRow<R, &F::timing1>("Timing1", {OptionKey::Timing1}, "ComboTiming1", &L::timing, 6),
      ChoiceRow<R, &F::timing2>("Timing2", {OptionKey::Timing2}, "ComboTiming2", &L::timing, 7),
      ChoiceRow<R, &F::timing3>("Timing3", {OptionKey::Timing3}, "ComboTiming3", &L::timing, 8),
      ChoiceRow<R, &F::timing4>("Timing4", {OptionKey::Timing4}, "ComboTiming4", &L::timing4, 9),
      ChoiceRow<R, &F::resetTime>("ResetTime", {OptionKey::ResetTime}, "ComboResetTime", &L::resetTime, 10),
      ChoiceRow<R, &F::decodeResponse>("DecodeResponse", {OptionKey::DecodeResponse}, "ComboDecodeResponse",
                                       &L::decodeResponse, 1),
      CheckRow<R, &F::sideTone>("SideTone", {OptionKey::SideTone}, "CheckSideTone", 11),
  };
  return rows;
}

// The pause code and the decode time are set in the dialog only; the listing
// and the report have never shown them (the comparison names a changed decode
// time by its own rule).
std::span<const FiveToneSettingRow> FiveToneSettingRows() {
  using R = FiveToneSettingRow;
  using F = FiveToneEditorFields;
  using L = FiveToneEditorLists;
  // Every row except PauseCode and DecodeTime is listed at 0..10 in array order; those two carry
  // kNotListed. SelfId takes up to 5 digits.
  static const std::array rows{
      TextRow<R, &F::ownId>("SelfId", {OptionKey::OwnIdentity}, "TextOwnId", DigitKey, 5, 0),
      ListRow<R, &F::standard>("Standard", {TextKey::FiveToneStandard}, "ComboStandard", &L::standard, 1),
      ListRow<R, &F::decodeResponse>("DecodeResponse", {OptionKey::Response}, "ComboDecodeResponse",
                                     &L::decodeResponse, 2),
      ListRow<R, &F::toneLength>("ToneLength", {OptionKey::ToneLength}, "ComboToneLength", &L::toneLength, 3),
      ListRow<R, &F::preSendDelay>("PreSendDelay", {OptionKey::PreSendDelay}, "ComboPreSendDelay",
                                   &L::preSendDelay, 4),
      ListRow<R, &F::resetTime>("ResetTime", {OptionKey::ResetTime}, "ComboResetTime", &L::resetTime, 5),
      ListRow<R, &F::postSendDelay>("PostSendDelay", {OptionKey::PostSendDelay}, "ComboPostSendDelay",
                                    &L::postSendDelay, 6),
      ListRow<R, &F::pauseTime>("PauseTime", {OptionKey::PauseTime}, "ComboPauseTime", &L::pauseTime, 7),
      ListRow<R, &F::firstDigitDelay>("FirstDigitDelay", {OptionKey::FirstDigitDelay}, "ComboFirstDigitDelay",
                                      &L::firstDigitDelay, 8),
      ListRow<R, &F::pauseLength>("PauseCodeTime", {OptionKey::PauseLength}, "ComboPauseLength", &L::pauseLength,
                                  9),
      ListRow<R, &F::pauseCode>("PauseCode", {OptionKey::PauseCode}, "ComboPauseCode", &L::pauseCode, kNotListed),
      ListRow<R, &F::decodeTime>("DecodeTime", {OptionKey::DecodeTime}, "ComboDecodeTime", &L::decodeTime,
                                 kNotListed),
      CheckRow<R, &F::sideTone>("SideTone", {OptionKey::SideTone}, "CheckSideTone", 10),
  };
  return rows;
}

}  // namespace tolvaro
