/*
 * Turns the application state into the sections of a printed configuration: for each area a titled
 * list of items, each holding an owner label, a caption, a value and the names of the fields it
 * shows. Each area's items come from that area's editor form or line builders, several of them
 * built on a copy of the state or record because the editor changes what it opens on.
 * ShowConfiguration gathers nine sections in a fixed order, then moves units from captions to
 * numeric values, and last gives settings that refer to a missing item the stored reference with a
 * mark. That last pass finds its items only through the field names that AddSettings and the
 * channel lines carry.
 */
#include "print/shown_configuration.h"

#include <algorithm>
#include <initializer_list>

#include "config/configuration_check.h"
#include "editors/comm_book_editor.h"
#include "editors/dtmf_editor.h"
#include "editors/five_tone_editor.h"
#include "editors/two_tone_editor.h"
#include "print/print_texts.h"
#include "print/shown_fields.h"
#include "shell/channel_grid.h"
#include "shell/embedded_info_form.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

// A position that is negative or past the end gives an empty string, so a stored index outside its
// list shows nothing, and Joined then drops it.
std::string ItemAt(const ComboList& list, int position) {
  return position >= 0 && position < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(position)]
                                                                    : std::string();
}

// The non-empty parts, two spaces apart.
std::string Joined(std::initializer_list<std::string> parts) {
  // Example: {"123", "", "Alpha"} gives "123  Alpha"; a list of only empty parts gives "".
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += "  ";
    text += part;
  }
  return text;
}

void AddSettings(std::vector<ShownItem>& items, const ShownFields& lines) {
  // Setting lines have no owner; their field names are kept so MarkDanglingReferences can find the
  // item later.
  for (const ShownField& line : lines) items.push_back({{}, line.label, line.value, line.fields});
}

// ---- Channels -------------------------------------------------------------

// Every channel's fields, in grid order, each owned by its row label.
std::vector<ShownItem> Channels(const AppState& state, const Language& lang) {
  // The lists depend only on the language and the band code, so they are built once and shared by
  // every channel.
  const ChannelEditorLists lists = MakeChannelEditorLists(lang, state.band.DataBandCode);
  const GridContext grid = MakeGridContext(state, lang);
  std::vector<ShownItem> items;
  for (const ChannelRecord& r : ChannelsInGridOrder(state.channels)) {
    // Every line of one channel shares this owner, the channel row title followed by the channel's
    // number label.
    const std::string owner = ChannelOwnerLabel(r.Number, lang);
    for (ShownField& line : ChannelLines(r, lists, grid))
      items.push_back({owner, std::move(line.label), std::move(line.value), std::move(line.fields)});
  }
  return items;
}

// ---- Options --------------------------------------------------------------

std::vector<ShownItem> Options(const AppState& state, const Language& lang) {
  const OptionEditorForm form(state, lang);
  std::vector<ShownItem> items;
  std::string message;
  // An empty box becomes one space so later boxes keep their place: boxes "A", "", "B" give "A B".
  for (const std::string& box : form.message) message += box.empty() ? std::string(" ") : box;
  items.push_back({{}, lang.Text(TextKey::PowerOnMessage), RecordBytesAsUtf8(message), {}});
  AddSettings(items, OptionListLines(form, lang));
  AddSettings(items, OptionCheckLines(form, lang));
  items.push_back({{}, lang.Text(TextKey::PowerOnPassword), OnOffText(form.passwordEnabled, lang.Index()),
                   {option_field::kPowerOnPasswordEnabled.name}});
  items.push_back({{}, lang.Text(TextKey::OptionPassword), RecordBytesAsUtf8(form.password), {}});
  return items;
}

std::vector<ShownItem> Scan(const AppState& state, const Language& lang) {
  AppState copy = state;  // the scan editor normalises the live record it opens on
  // The form works on the copy, so whatever it normalises never reaches the state passed in.
  const ScanEditorForm form(copy, lang);
  std::vector<ShownItem> items;
  AddSettings(items, ScanLines(form, lang));
  return items;
}

std::vector<ShownItem> Alert(const AppState& state, const Language& lang) {
  const AlertEditorForm form(state, lang);
  std::vector<ShownItem> items;
  AddSettings(items, AlertLines(form, lang));
  return items;
}

// ---- Signalling -----------------------------------------------------------

std::vector<ShownItem> Dtmf(const AppState& state, const Language& lang) {
  DtmfSettings copy = state.config.Dtmf;  // the editor repairs the record it shows
  const DtmfEditorForm form(copy);
  const DtmfEditorFields& f = form.Fields();
  std::vector<ShownItem> items;
  AddSettings(items, DtmfSettingLines(f, lang));
  // One item per code field, captioned by its field label, with the stored bytes read as UTF-8.
  for (int field = 0; field < kDtmfCodeFieldCount; ++field) {
    items.push_back({{}, DtmfCodeFieldLabel(field, lang), RecordBytesAsUtf8(f.codes[static_cast<std::size_t>(field)]), {}});
  }
  return items;
}

std::vector<ShownItem> TwoTone(const AppState& state, const Language& lang) {
  const TwoToneEditorForm form(state.config);
  std::vector<ShownItem> items;
  AddSettings(items, TwoToneSettingLines(form, lang));
  // The decode table's rows in use, numbered as the grid numbers them (0..31).
  for (int row = 1; row < kTwoToneGridRows; ++row) {
    // A row without a first tone is unused and skipped; with both tones, "1000" and "1200" show as
    // "1000 / 1200", and with only the first, just "1000".
    if (form.Cell(row, 1).empty()) continue;
    const std::string tones = form.Cell(row, 2).empty() ? form.Cell(row, 1) : form.Cell(row, 1) + " / " + form.Cell(row, 2);
    const std::string value = Joined({tones, RecordBytesAsUtf8(form.Cell(row, 3))});
    items.push_back({std::to_string(row - 1), lang.Option(OptionKey::DecodeTable), value, {}});
  }
  return items;
}

// A stored period from 3 to 10 shows ten times its value, so 5 shows "50"; any other value shows
// "70".
std::string TonePeriodText(int period) { return period >= 3 && period <= 10 ? std::to_string(10 * period) : "70"; }

std::vector<ShownItem> FiveTone(const AppState& state, const Language& lang) {
  FiveToneEditorForm form(state.config, lang);
  const FiveToneEditorFields f = form.Fields();
  const FiveToneEditorLists lists = MakeFiveToneEditorLists(lang);
  const FiveToneSettings& record = state.config.FiveTone;
  std::vector<ShownItem> items;
  AddSettings(items, FiveToneSettingLines(f, lang));
  // Two frames, begin and end, each shown as its code, standard name and tone length name, with
  // empty parts left out.
  for (std::size_t frame = 0; frame < 2; ++frame) {
    const PttIdFrame& ptt = f.ptt[frame];
    items.push_back({{}, lang.Option(frame == 0 ? OptionKey::PttIdBegin : OptionKey::PttIdEnd),
                     Joined({ptt.code, ItemAt(lists.standard, ptt.standard), ItemAt(lists.toneLength, ptt.toneLength)}),
                     {}});
  }
  // The eight information codes, numbered 1..8 as the editor's list numbers them.
  for (int n = 1; n <= static_cast<int>(kFiveToneInfoCodeCount); ++n) {
    // Choosing a code changes what the form shows, so its fields are read again after each choice
    // rather than taken from f; this is why the form is not const.
    form.ChooseInfoCode(n);
    const InfoCodeFields& info = form.Fields().info;
    // The name comes from the record itself, cut at its first NUL.
    const std::string name = RecordBytesAsUtf8(TrimAtNul(record.InfoCode[static_cast<std::size_t>(n - 1)].Name.Raw()));
    items.push_back({std::to_string(n), lang.Text(TextKey::InformationCode),
                     Joined({ItemAt(lists.infoFunction, info.function), ItemAt(lists.infoResponse, info.response),
                             info.code, name}),
                     {}});
  }
  // The decode entries in use, numbered as the report numbers them.
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
    const ToneCodeEntry& e = record.Entry[j];
    // An entry whose length is below 1 or above the code width counts as unused and is left out;
    // the others keep their position as number, so gaps in the table show as gaps in the
    // numbering.
    if (e.Len < 1 || e.Len > kFiveToneCodeWidth) continue;
    items.push_back({std::to_string(j + 1), lang.Option(OptionKey::Code),
                     Joined({FiveToneEditorForm::CodeOf(e), ItemAt(lists.standard, e.Standard),
                             TonePeriodText(e.ToneLength), RecordBytesAsUtf8(TrimAtNul(e.Name.Raw()))}),
                     {}});
  }
  return items;
}

std::vector<ShownItem> CommBookItems(const AppState& state, const Language& lang) {
  AppState copy = state;
  // The comm book form is built on a copy of the whole state, leaving the caller's state as it
  // was.
  const CommBookForm form(copy, lang);
  std::vector<ShownItem> items;
  for (int entry = 1; entry <= kBookRows; ++entry) {
    // Column 0 holds the row's label, used as owner of both items; a row with neither ID nor name
    // is skipped.
    const std::string id = form.CellText(entry, 1), name = form.CellText(entry, 2);
    if (id.empty() && name.empty()) continue;
    items.push_back({form.CellText(entry, 0), "Call ID", id, {}});
    items.push_back({form.CellText(entry, 0), "Name", RecordBytesAsUtf8(name), {}});
  }
  return items;
}

std::vector<ShownItem> Embedded(const AppState& state, const Language& lang) {
  const EmbeddedInfoForm form = BuildEmbeddedInfoForm(state.identity, state.band.ModelDisplayName(), lang.Index());
  // Model and band come first; the band is the form's list entry at its index, empty when the
  // index is outside the list.
  std::vector<ShownItem> items = {{{}, form.modelLabel, form.model, {}},
                                  {{}, form.bandLabel, ItemAt(form.bands, form.bandIndex), {}}};
  for (const EmbeddedInfoField& field : form.fields)
    items.push_back({{}, field.label, RecordBytesAsUtf8(field.value), {}});
  for (const EmbeddedInfoField& field : form.dealerFields)
    items.push_back({{}, field.label, RecordBytesAsUtf8(field.value), {}});
  return items;
}

// A caption that names its unit, "First digit delay (ms)", gives the unit to
// the value instead: "First digit delay" and "200 ms", as one says it.
void MoveUnitToValue(ShownItem& item) {
  // Trace: "First digit delay (ms)" ends in ')', " (" is found, the unit is "ms" and the caption
  // becomes "First digit delay"; a value of "200" becomes "200 ms", while "Off" keeps no unit
  // though its caption still loses it. Captions shorter than four characters stay as they are.
  if (item.label.size() < 4 || item.label.back() != ')') return;
  const std::size_t open = item.label.rfind(" (");
  if (open == std::string::npos) return;
  const std::string unit = item.label.substr(open + 2, item.label.size() - open - 3);
  item.label.erase(open);
  if (!item.value.empty() && item.value.find_first_not_of("0123456789.") == std::string::npos)
    item.value += " " + unit;
}

// A setting whose item does not exist shows what it stores, with a mark,
// where its list would show a stand-in: "150 (no such channel)", "M10 (empty)".
void MarkDanglingReferences(const AppState& state, const Language& lang, std::vector<ShownSection>& sections) {
  // Options and Scan map to their own sections; every other problem area is looked for in the
  // Alert section.
  const auto sectionOf = [](ProblemArea area) {
    switch (area) {
      case ProblemArea::Options: return ConfigSection::Options;
      case ProblemArea::Scan: return ConfigSection::Scan;
      default: return ConfigSection::Alert;
    }
  };
  for (const SettingReference& ref : SettingReferences(state)) {
    if (ItemExists(state, ref.target)) continue;
    // Channel targets get the no-such-channel mark, all other kinds the empty-item mark, after the
    // target's label in parentheses.
    const TextKey mark = ref.target.kind == ItemKind::Channel ? TextKey::NoSuchChannelMark : TextKey::EmptyItemMark;
    const std::string value = ItemLabel(ref.target) + " (" + lang.Text(mark) + ")";
    // Every item of the matching section that lists the reference's field takes the marked value,
    // whatever its list showed.
    for (ShownSection& section : sections) {
      if (section.section != sectionOf(ref.area)) continue;
      for (ShownItem& item : section.items)
        if (std::ranges::find(item.fields, ref.field) != item.fields.end()) item.value = value;
    }
  }
}

}  // namespace

std::string OtherSectionTitle(LanguageIndex language) { return PrintTextOf(PrintText::OtherSection, language); }

// The channel row title and the channel's number label, one space apart.
std::string ChannelOwnerLabel(int number, const Language& language) {
  return language.Text(TextKey::ChannelRowTitle) + " " + ChannelNumberLabel(number);
}

std::vector<ShownSection> ShowConfiguration(const AppState& state, const Language& language) {
  const auto& l = language;
  std::vector<ShownSection> sections = {
      {ConfigSection::Channels, PrintTextOf(PrintText::ChannelsSection, l.Index()), Channels(state, l)},
      {ConfigSection::Options, l.Text(TextKey::NodeOptions), Options(state, l)},
      {ConfigSection::Scan, l.Text(TextKey::ScanTitle), Scan(state, l)},
      {ConfigSection::Dtmf, l.Text(TextKey::NodeDtmf), Dtmf(state, l)},
      {ConfigSection::TwoTone, l.Text(TextKey::NodeTwoTone), TwoTone(state, l)},
      {ConfigSection::FiveTone, l.Text(TextKey::NodeFiveTone), FiveTone(state, l)},
      {ConfigSection::CommBook, l.Text(TextKey::NodeCommBook), CommBookItems(state, l)},
      {ConfigSection::Embedded, l.Text(TextKey::NodeEmbeddedInfo), Embedded(state, l)},
      {ConfigSection::Alert, l.Text(TextKey::AlertTitle), Alert(state, l)},
  };
  // Units move first, so a value later replaced by a marked reference keeps that marked text
  // unchanged.
  for (ShownSection& section : sections)
    for (ShownItem& item : section.items) MoveUnitToValue(item);
  MarkDanglingReferences(state, language, sections);
  return sections;
}

}  // namespace tolvaro
