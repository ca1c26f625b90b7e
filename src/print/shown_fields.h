#pragma once
// The settings as their editors show them: for each shown list or check box
// its caption, the text it shows and the names of the record numbers behind
// it (as the records' field rows name them). The report, the listing of a
// configuration and the comparison of two configurations walk these lines,
// so all three use the application's words.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editors/alert_editor.h"
#include "editors/channel_editor.h"
#include "editors/option_editor.h"
#include "editors/scan_editor.h"
#include "shell/channel_grid.h"
#include "text/language.h"

namespace tolvaro {

struct DtmfEditorFields;
class TwoToneEditorForm;
struct FiveToneEditorFields;

struct ShownField {
  std::string label;
  std::string value;
  std::vector<std::string_view> fields;
};

using ShownFields = std::vector<ShownField>;

// A channel's fields in the report's order: receive and transmit frequency,
// offset, name, step, bandwidth, power, the two tones, signalling, squelch
// mode, the two PTT-IDs, busy lock, scrambler and the check boxes. Built from
// the record alone: lists are the editor's, frequencies and tones the grid's,
// and a value a list does not have shows as empty text. Frequencies carry no
// unit.
ShownFields ChannelLines(const ChannelRecord& record, const ChannelEditorLists& lists, const GridContext& grid);
// Where the frequency lines stand among them; the name's line and every line
// after it come in the pairs the report prints side by side.
inline constexpr std::size_t kChannelRxLine = 0, kChannelTxLine = 1, kChannelOffsetLine = 2, kChannelNameLine = 3;

// The shown option lists in the dialog's order; the list shown beside the
// display mode adds its text to the display mode's.
ShownFields OptionListLines(const OptionEditorForm& form, const Language& language);
// The shown option check boxes, "ON" or "OFF".
ShownFields OptionCheckLines(const OptionEditorForm& form, const Language& language);
// The shown scan lists and the entry-tone box.
ShownFields ScanLines(const ScanEditorForm& form, const Language& language);
// The shown alert lists, the lone-worker box and its two lists.
ShownFields AlertLines(const AlertEditorForm& form, const Language& language);

// The settings of the DTMF, 2-Tone and 5-Tone editors, from their setting
// rows in the order the listing and the report show them: lists as the item
// shown, check boxes "ON" or "OFF", texts as UTF-8. Each line names the
// record member its row edits.
ShownFields DtmfSettingLines(const DtmfEditorFields& fields, const Language& language);
ShownFields TwoToneSettingLines(const TwoToneEditorForm& form, const Language& language);
ShownFields FiveToneSettingLines(const FiveToneEditorFields& fields, const Language& language);

}  // namespace tolvaro
