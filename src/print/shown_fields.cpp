/*
 * Turns editor forms and channel records into lines of caption, shown text and the names of the
 * record fields behind them. The DTMF, 2-Tone and 5-Tone settings share one template,
 * SettingLines, which picks each row's value by its widget kind through the row's own accessor and
 * the editor's lists. Channels, options, scan and alert build their lines from their row tables or
 * from the record directly. Each function only reads its inputs and returns a new vector, so they
 * can be called in any order, and a stored value outside a list shows as empty text instead of
 * failing.
 */
#include "print/shown_fields.h"

#include <algorithm>

#include "core/frequency.h"
#include "editors/dtmf_editor.h"
#include "editors/five_tone_editor.h"
#include "editors/signalling_setting_rows.h"
#include "editors/two_tone_editor.h"
#include "print/print_texts.h"
#include "text/record_text.h"

namespace tolvaro {

namespace {

// The item at a list position; nothing outside the list.
std::string ItemAt(const ComboList& list, int position) {
  // A negative position, or one at or past the end, gives empty text: for example, a stored index
  // 7 against a 5-item list shows blank instead of reading past the vector.
  return position >= 0 && position < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(position)]
                                                                    : std::string();
}

// The listed rows' lines, in their listing order.
template <typename Shown, typename Lists>
ShownFields SettingLines(std::span<const SettingRow<Shown, Lists>> rows, const Shown& shown, const Lists& lists,
                         const Language& language) {
  // Rows are collected by pointer so the sort below reorders them without copying the rows.
  std::vector<const SettingRow<Shown, Lists>*> listed;
  for (const auto& row : rows)
    if (row.listed != kNotListed) listed.push_back(&row);
  // The listing follows each row's `listed` key, not its place in the row table, so the two orders
  // can differ.
  std::ranges::sort(listed, {}, [](const auto* row) { return row->listed; });
  ShownFields lines;
  for (const auto* row : listed) {
    std::string value;
    switch (row->widget) {
      // `lists.*row->items` is a pointer to member that picks which of the editor's lists this row
      // indexes; the position comes from the row's accessor on the shown object.
      case SettingWidget::List: value = ItemAt(lists.*row->items, row->position(shown)); break;
      case SettingWidget::Check: value = OnOffText(row->checked(shown), language.Index()); break;
      case SettingWidget::Text: value = RecordBytesAsUtf8(row->text(shown)); break;
    }
    // Each line names exactly one record field: the row's own.
    lines.push_back({CaptionText(row->caption, language), std::move(value), {row->field}});
  }
  return lines;
}

}  // namespace

ShownFields DtmfSettingLines(const DtmfEditorFields& fields, const Language& language) {
  return SettingLines(DtmfSettingRows(), fields, MakeDtmfEditorLists(language), language);
}

ShownFields TwoToneSettingLines(const TwoToneEditorForm& form, const Language& language) {
  return SettingLines(TwoToneSettingRows(), form, MakeTwoToneEditorLists(language), language);
}

ShownFields FiveToneSettingLines(const FiveToneEditorFields& fields, const Language& language) {
  return SettingLines(FiveToneSettingRows(), fields, MakeFiveToneEditorLists(language), language);
}

// The receive frequency is formatted here against grid.rxLow, while the transmit frequency, both
// tones and the signalling reuse the grid's cell texts (cells 1, 7, 8 and 9), so they read exactly
// as the grid shows them.
ShownFields ChannelLines(const ChannelRecord& r, const ChannelEditorLists& lists, const GridContext& grid) {
  const Language& lang = grid.language;
  // A check flag shows its stored state as ON or OFF in the grid's language.
  const auto on = [&](CheckFlag flag) { return OnOffText(flag.Stored(), lang.Index()); };
  const auto cells = ChannelCellTexts(r, grid);  // columns 1..10
  // The encode and decode captions both start with this text and a space.
  const std::string tone = lang.Text(TextKey::CtcssDcs) + " ";
  // The order of this list matters: the header's kChannelRxLine to kChannelNameLine constants
  // index into it. The offset line joins the direction item and the offset with a space, so a
  // direction outside the list leaves the line starting with a space.
  return {
      {lang.Text(TextKey::RxFrequency), StoredToFreqText(r.RxFreq.Raw(), grid.rxLow).text, {"RxFreq"}},
      {lang.Text(TextKey::TxFrequency), cells[1], {"RxFreq", "TxOffset", "OffsetDirection"}},
      {lang.Text(TextKey::Offset),
       ItemAt(lists.direction, StoredValue(r.OffsetDirection)) + " " + StoredToOffsetText(r.TxOffset.Raw()).text,
       {"TxOffset", "OffsetDirection"}},
      {lang.Text(TextKey::ChannelName), RecordBytesAsUtf8(TrimAtNul(r.Name.Raw())), {"Name"}},
      {lang.Text(TextKey::Step), ItemAt(lists.step, r.StepIndex), {"StepIndex"}},
      {lang.Text(TextKey::Bandwidth), ItemAt(lists.bandwidth, StoredValue(r.Bandwidth)), {"Bandwidth"}},
      {lang.Text(TextKey::Power), ItemAt(lists.power, StoredValue(r.TxPower)), {"TxPower"}},
      {tone + lang.Text(TextKey::Encode), cells[7],
       {"TxToneMode", "TxCtcssIndex", "TxDcsCode", "TxDcsInverted", "TxDcsHighBit"}},
      {tone + lang.Text(TextKey::Decode), cells[8],
       {"RxToneMode", "RxCtcssIndex", "RxDcsCode", "RxDcsInverted", "RxDcsHighBit"}},
      {lang.Text(TextKey::Signalling), cells[9], {"OptionalSignal", "TwoToneCode", "FiveToneCode"}},
      {lang.Text(TextKey::SquelchMode), ItemAt(lists.squelch, StoredValue(r.SquelchMode)), {"SquelchMode"}},
      {lang.Text(TextKey::DtmfPttId), ItemAt(lists.pttId, r.DtmfPttId), {"DtmfPttId"}},
      {lang.Text(TextKey::FiveTonePttId), ItemAt(lists.pttId, r.FiveTonePttId), {"FiveTonePttId"}},
      {lang.Text(TextKey::BusyLock), ItemAt(lists.busyLock, StoredValue(r.BusyLock)), {"BusyLock"}},
      {lang.Text(TextKey::Scrambler), ItemAt(lists.scrambler, r.Scrambler), {"Scrambler"}},
      {lang.Text(TextKey::TxInhibit), on(r.TxInhibit), {"TxInhibit"}},
      {lang.Text(TextKey::Compander), on(r.Compander), {"Compander"}},
      {lang.Text(TextKey::Reverse), on(r.Reverse), {"Reverse"}},
      {lang.Text(TextKey::TalkAround), on(r.TalkAround), {"TalkAround"}},
      {lang.Text(TextKey::ScanSkip), on(r.ScanSkip), {"ScanSkip"}},
  };
}

// form.lists runs in parallel with kOptionListRows. Only rows marked Always get a line of their
// own.
ShownFields OptionListLines(const OptionEditorForm& form, const Language& language) {
  ShownFields lines;
  for (std::size_t i = 0; i < kOptionListRows.size(); ++i) {
    const OptionListRow& row = kOptionListRows[i];
    if (row.shown != OptionListShown::Always) continue;
    ShownField line{language.Text(row.label), form.lists[i].Text(), {row.field->name}};
    // The first row also takes on every row shown beside the display mode. Their field names are
    // always added, so a comparison counts them as shown. Their text is appended, with no
    // separator, only while the form shows the alternate list.
    if (i == 0) {
      for (std::size_t j = 0; j < kOptionListRows.size(); ++j) {
        if (kOptionListRows[j].shown != OptionListShown::BesideDisplayMode) continue;
        if (form.AltListVisible()) line.value += form.lists[j].Text();
        line.fields.push_back(kOptionListRows[j].field->name);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// form.checks runs in parallel with kOptionCheckRows, and a hidden row gives no line.
ShownFields OptionCheckLines(const OptionEditorForm& form, const Language& language) {
  ShownFields lines;
  for (std::size_t j = 0; j < kOptionCheckRows.size(); ++j)
    if (!kOptionCheckRows[j].hidden)
      lines.push_back({language.Text(kOptionCheckRows[j].label), OnOffText(form.checks[j], language.Index()),
                       {kOptionCheckRows[j].field->name}});
  return lines;
}

ShownFields ScanLines(const ScanEditorForm& form, const Language& language) {
  ShownFields lines;
  for (std::size_t i = 0; i < kScanListRows.size(); ++i) {
    const ScanListRow& row = kScanListRows[i];
    if (!row.hidden) lines.push_back({language.Text(row.label), form.lists[i].Text(), {row.field->name}});
  }
  // The entry-tone box always comes last, after the visible scan lists.
  lines.push_back({language.Text(kScanEntryToneRow.label), OnOffText(form.entryTone, language.Index()),
                   {kScanEntryToneRow.field->name}});
  return lines;
}

ShownFields AlertLines(const AlertEditorForm& form, const Language& language) {
  ShownFields lines;
  for (std::size_t i = 0; i < kAlertListRows.size(); ++i) {
    const AlertListRow& row = kAlertListRows[i];
    // An alert row with no field gives no line; the lone-worker box and its lists follow every
    // time, in that order.
    if (row.field != nullptr) lines.push_back({language.Text(row.label), form.lists[i].Text(), {row.field->name}});
  }
  lines.push_back({language.Text(kLoneWorkerRow.label), OnOffText(form.loneWorker, language.Index()),
                   {kLoneWorkerRow.field->name}});
  for (std::size_t j = 0; j < kLoneWorkerListRows.size(); ++j)
    lines.push_back({language.Text(kLoneWorkerListRows[j].label), form.loneWorkerLists[j].Text(),
                     {kLoneWorkerListRows[j].field->name}});
  return lines;
}

}  // namespace tolvaro
