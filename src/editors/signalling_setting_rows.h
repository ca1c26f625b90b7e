#pragma once
// The settings of the DTMF, 2-Tone and 5-Tone editors, each declared once as
// a row: the record member it edits (by the name the text form and the
// comparison use), its caption, the widget that shows it and the editor's
// shown value behind that widget. The dialogs build their settings part from
// the rows; the listing, the comparison and the report walk the same rows,
// so a setting shown in one place is shown in all of them.
//
// The tables live in signalling_setting_rows.cpp: a new row recompiles that
// file and nothing else.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/text_helpers.h"
#include "editors/text_filter.h"
#include "text/language_keys.h"

namespace tolvaro {

class Language;
struct DtmfEditorFields;
struct DtmfEditorLists;
class TwoToneEditorForm;
struct TwoToneEditorLists;
struct FiveToneEditorFields;
struct FiveToneEditorLists;

enum class SettingWidget : std::uint8_t { List, Check, Text };

// A caption from either section of the language files, with an optional
// letter after it ("Tone (Hz) A").
struct SettingCaption {
  std::variant<TextKey, OptionKey> key;
  char suffix = 0;
};
std::string CaptionText(const SettingCaption& caption, const Language& language);

// Where a row's line stands in the listing and the report; kNotListed for a
// setting only its dialog shows.
inline constexpr std::uint8_t kNotListed = 0xFF;

// One setting of an editor whose shown values are a `Shown` and whose lists
// are a `Lists`. Only the accessors of its widget kind are set.
template <typename Shown, typename Lists>
struct SettingRow {
  std::string_view field;  // the record member, as the text form names it
  SettingCaption caption;
  std::string_view objectName;  // the widget's name, which tests and tools find it by
  SettingWidget widget = SettingWidget::List;
  std::uint8_t listed = 0;
  bool hiddenInDialog = false;  // kept in the record and listed, but its dialog row stays hidden
  // List: its items and the shown position.
  const ComboList Lists::*items = nullptr;
  int (*position)(const Shown&) = nullptr;
  void (*pick)(Shown&, int) = nullptr;
  // Check box.
  bool (*checked)(const Shown&) = nullptr;
  void (*check)(Shown&, bool) = nullptr;
  // Text field: record bytes, typed through `typing`, at most `width` characters.
  std::string (*text)(const Shown&) = nullptr;
  void (*enter)(Shown&, std::string) = nullptr;
  KeyFilter typing = nullptr;
  int width = 0;
};

using DtmfSettingRow = SettingRow<DtmfEditorFields, DtmfEditorLists>;
using TwoToneSettingRow = SettingRow<TwoToneEditorForm, TwoToneEditorLists>;
using FiveToneSettingRow = SettingRow<FiveToneEditorFields, FiveToneEditorLists>;

// Each editor's settings in its dialog's order.
std::span<const DtmfSettingRow> DtmfSettingRows();
std::span<const TwoToneSettingRow> TwoToneSettingRows();
std::span<const FiveToneSettingRow> FiveToneSettingRows();

}  // namespace tolvaro
