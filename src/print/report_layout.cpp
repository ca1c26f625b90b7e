#include "print/report_layout.h"

#include <algorithm>
#include <initializer_list>

#include "editors/alert_editor.h"
#include "editors/channel_editor.h"
#include "editors/comm_book_editor.h"
#include "editors/dtmf_editor.h"
#include "editors/five_tone_editor.h"
#include "editors/option_editor.h"
#include "editors/two_tone_editor.h"
#include "print/shown_fields.h"
#include "shell/channel_grid.h"
#include "shell/embedded_info_form.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

constexpr double kNaturalLineSpacing = 1.15;
constexpr double kTitleTop = 0.02;
constexpr double kFooterTop = 0.97;
// The 5-Tone list goes on to a new page once the print position reaches this.
constexpr double kPageBreakAt = 0.95;
// The fullest page: the header (two title lines, six text lines), the section
// title and its empty line, and five channel blocks of eleven lines, ending
// one line above the footer.
constexpr double kFullestPageSizes = 2 * kReportTitleSize + (6 + 2 + 5 * 11) * kReportTextSize;
constexpr double kFullestPageBottom = kFooterTop - 0.01;

// Positions in fractions of the printable width.
constexpr double kSectionTitleX = 0.05;
constexpr double kHeaderLabelX = 0.08;
constexpr double kHeaderValueX = 0.25;
constexpr double kHeaderDateX = 0.75;

struct Cell {
  double x;
  std::string text;
};

class PageWriter {
 public:
  PageWriter(Report& report, const AppState& state, const Language& language, const ReportContext& context)
      : report_(report), state_(state), language_(language), context_(context),
        spacing_(ReportLineSpacing(context.pageHeightPoints)) {}

  // Starts a page and prints the common header on it.
  void BeginPage() {
    report_.pages.emplace_back();
    y_ = kTitleTop;
    SetFont(kReportTitleSize, true);
    Centred(PrintTextOf(PrintText::Title, language_.Index()));
    Empty();
    SetFont(kReportTextSize, false);
    Line({{kHeaderDateX, context_.date + "    " + context_.time}});
    Empty();
    Line({{kHeaderLabelX, PrintTextOf(PrintText::ModelLabel, language_.Index())},
          {kHeaderValueX, state_.band.ModelDisplayName()}});
    Line({{kHeaderLabelX, PrintTextOf(PrintText::FrequencyLabel, language_.Index())},
          {kHeaderValueX, state_.band.DataBandText}});
    Line({{kHeaderLabelX, PrintTextOf(PrintText::FileNameLabel, language_.Index())},
          {kHeaderValueX, state_.file.DataFileName}});
    Empty();
  }

  // Prints the footer "- n -" of the current page.
  void EndPage() {
    y_ = kFooterTop;
    Centred("- " + std::to_string(report_.pages.size()) + " -");
  }

  void SectionTitle(const std::string& title) {
    Line({{kSectionTitleX, title}});
    Empty();
  }

  // Prints the cells on the current line and ends the line. Each cell ends
  // where the next cell to its right begins (an empty cell leaves its room
  // to the cell before it).
  void Line(std::initializer_list<Cell> cells) { Line(std::vector<Cell>(cells)); }
  void Line(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) {
      if (c.text.empty()) continue;
      double right = 1.0;
      for (const Cell& next : cells)
        if (!next.text.empty() && next.x > c.x) right = std::min(right, next.x);
      Page().runs.push_back({c.x, y_, c.text, size_, bold_, false, right});
    }
    y_ += LineHeight();
  }
  void Empty() { y_ += LineHeight(); }
  double Y() const { return y_; }

 private:
  ReportPage& Page() { return report_.pages.back(); }
  void SetFont(int size, bool bold) {
    size_ = size;
    bold_ = bold;
  }
  void Centred(const std::string& text) {
    Page().runs.push_back({0.0, y_, text, size_, bold_, true});
    y_ += LineHeight();
  }
  double LineHeight() const { return size_ * spacing_ / context_.pageHeightPoints; }

  Report& report_;
  const AppState& state_;
  const Language& language_;
  const ReportContext& context_;
  double spacing_;
  double y_ = 0;
  int size_ = kReportTextSize;
  bool bold_ = false;
};

// The item at a list position; nothing outside the list.
std::string ItemAt(const ComboList& list, int position) {
  return position >= 0 && position < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(position)]
                                                                    : std::string();
}

// ---- Channels -------------------------------------------------------------

// A channel's fields two to a line, receive frequency and offset with their
// unit first; the transmit frequency (the grid's column) is left out.
void PrintChannelBlock(PageWriter& out, const ChannelRecord& r, const ChannelEditorLists& lists,
                       const GridContext& grid) {
  const Language& lang = grid.language;
  out.Line({{0.05, lang.Text(TextKey::DisplayChannel) + " " + ChannelNumberLabel(r.Number)}});
  const ShownFields lines = ChannelLines(r, lists, grid);
  const auto pair = [&](const ShownField& left, const ShownField* right) {
    out.Line({{0.10, left.label}, {0.30, left.value}, {0.55, right ? right->label : ""},
              {0.75, right ? right->value : ""}});
  };
  ShownField rx = lines[kChannelRxLine], offset = lines[kChannelOffsetLine];
  rx.value += " MHz";
  offset.value += " MHz";
  pair(rx, &offset);
  for (std::size_t i = kChannelNameLine; i < lines.size(); i += 2)
    pair(lines[i], i + 1 < lines.size() ? &lines[i + 1] : nullptr);
}

void PrintChannels(PageWriter& out, const AppState& state, const Language& lang) {
  const std::vector<ChannelRecord> records = ChannelsInGridOrder(state.channels);
  const ChannelEditorLists lists = MakeChannelEditorLists(lang, state.band.DataBandCode);
  const GridContext grid = MakeGridContext(state, lang);
  constexpr std::size_t kPerPage = 5;
  const std::size_t pages = std::max<std::size_t>(1, (records.size() + kPerPage - 1) / kPerPage);
  for (std::size_t page = 0; page < pages; ++page) {
    out.BeginPage();
    out.SectionTitle(lang.Text(TextKey::ChannelInformation));
    for (std::size_t i = page * kPerPage; i < std::min(records.size(), (page + 1) * kPerPage); ++i)
      PrintChannelBlock(out, records[i], lists, grid);
    out.EndPage();
  }
}

// ---- Options --------------------------------------------------------------

void PrintOptions(PageWriter& out, AppState& state, const Language& lang) {
  const OptionEditorForm form(state, lang);
  out.BeginPage();
  out.SectionTitle(lang.Text(TextKey::OptionsTitle));
  std::string message;
  for (const std::string& box : form.message) message += box.empty() ? std::string(" ") : box;
  out.Line({{0.10, lang.Text(TextKey::PowerOnMessage)}, {0.35, RecordBytesAsUtf8(message)}});
  for (const ShownField& line : OptionListLines(form, lang)) out.Line({{0.10, line.label}, {0.50, line.value}});
  // Labels 19 to 23 exist without lists; they print only where the language has a text for them.
  for (const TextKey key : {TextKey::OptionLabel19, TextKey::OptionLabel20, TextKey::OptionLabel21,
                            TextKey::OptionLabel22, TextKey::OptionLabel23})
    if (const std::string label = lang.Text(key); !label.empty()) out.Line({{0.10, label}});
  for (const ShownField& line : OptionCheckLines(form, lang)) out.Line({{0.10, line.label}, {0.55, line.value}});
  out.EndPage();
}

// ---- Signalling settings ------------------------------------------------

// Two settings a line, each caption followed by its value; an odd last one alone.
void PrintSettingPairs(PageWriter& out, const ShownFields& lines) {
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    std::vector<Cell> cells{{0.10, lines[i].label}, {0.35, lines[i].value}};
    if (i + 1 < lines.size()) {
      cells.push_back({0.55, lines[i + 1].label});
      cells.push_back({0.75, lines[i + 1].value});
    }
    out.Line(cells);
  }
}

// ---- DTMF -----------------------------------------------------------------

void PrintDtmf(PageWriter& out, AppState& state, const Language& lang) {
  // The editor corrects out-of-range values in the record it shows: it gets a copy.
  DtmfSettings copy = state.config.Dtmf;
  const DtmfEditorForm form(copy);
  const DtmfEditorFields& f = form.Fields();
  out.BeginPage();
  out.SectionTitle("DTMF");
  for (const ShownField& line : DtmfSettingLines(f, lang)) out.Line({{0.10, line.label}, {0.50, line.value}});
  for (int field = 0; field < kDtmfCodeFieldCount; ++field) {
    out.Line({{0.10, DtmfCodeFieldLabel(field, lang)}, {0.35, f.codes[static_cast<std::size_t>(field)]}});
  }
  out.EndPage();
}

// ---- 2-Tone ---------------------------------------------------------------

void PrintTwoTone(PageWriter& out, AppState& state, const Language& lang) {
  const TwoToneEditorForm form(state.config);
  out.BeginPage();
  out.SectionTitle(lang.Option(OptionKey::TwoToneTitle));
  // The editor keeps the own code and the timings on its settings page and the
  // decode entries on the decode-table page: each part goes under its page's caption.
  out.Line({{0.05, lang.Option(OptionKey::Settings)}});
  PrintSettingPairs(out, TwoToneSettingLines(form, lang));
  // The decode table's rows in use, two entries per line.
  out.Line({{0.05, lang.Option(OptionKey::DecodeTable)}});
  std::vector<int> rows;
  for (int row = 1; row < kTwoToneGridRows; ++row)
    if (!form.Cell(row, 1).empty()) rows.push_back(row);
  for (std::size_t i = 0; i < rows.size(); i += 2) {
    std::vector<Cell> cells;
    for (std::size_t k = i; k < std::min(rows.size(), i + 2); ++k) {
      const double x = k == i ? 0.10 : 0.55;
      const int row = rows[k];
      cells.push_back({x, std::to_string(row - 1)});
      cells.push_back({x + 0.03, form.Cell(row, 1)});
      cells.push_back({x + 0.10, form.Cell(row, 2)});
      cells.push_back({x + 0.17, form.Cell(row, 3)});
    }
    out.Line(cells);
  }
  out.EndPage();
}

// ---- 5-Tone ---------------------------------------------------------------

std::string TonePeriodText(int period) { return period >= 3 && period <= 10 ? std::to_string(10 * period) : "70"; }

void PrintFiveTone(PageWriter& out, AppState& state, const Language& lang) {
  FiveToneEditorForm form(state.config, lang);
  const FiveToneEditorFields f = form.Fields();
  const FiveToneEditorLists lists = MakeFiveToneEditorLists(lang);
  const FiveToneSettings& record = state.config.FiveTone;
  out.BeginPage();
  out.SectionTitle("5 Tone");
  PrintSettingPairs(out, FiveToneSettingLines(f, lang));

  // All eight information codes, as the editor shows each one in turn.
  out.Line({{0.10, lang.Text(TextKey::InformationCode)},
            {0.25, lang.Option(OptionKey::Function)},
            {0.40, lang.Option(OptionKey::Response)},
            {0.60, lang.Option(OptionKey::InfoCode)},
            {0.80, lang.Option(OptionKey::InfoName)}});
  for (int n = 1; n <= static_cast<int>(kFiveToneInfoCodeCount); ++n) {
    form.ChooseInfoCode(n);
    const InfoCodeFields& info = form.Fields().info;
    out.Line({{0.10, std::to_string(n)},
              {0.25, ItemAt(lists.infoFunction, info.function)},
              {0.40, ItemAt(lists.infoResponse, info.response)},
              {0.60, info.code},
              {0.80, RecordBytesAsUtf8(TrimAtNul(record.InfoCode[static_cast<std::size_t>(n - 1)].Name.Raw()))}});
  }
  for (std::size_t frame = 0; frame < 2; ++frame) {
    const PttIdFrame& ptt = f.ptt[frame];
    out.Line({{0.10, lang.Option(frame == 0 ? OptionKey::PttIdBegin : OptionKey::PttIdEnd)},
              {0.35, ptt.code},
              {0.65, ItemAt(lists.standard, ptt.standard)},
              {0.80, ItemAt(lists.toneLength, ptt.toneLength)}});
  }

  out.Line({{0.10, lang.Option(OptionKey::Number)},
            {0.15, lang.Option(OptionKey::Code)},
            {0.55, lang.Text(TextKey::FiveToneStandard)},
            {0.70, lang.Option(OptionKey::EntryToneLength)},
            {0.92, lang.Option(OptionKey::EntryName)}});
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
    const ToneCodeEntry& e = record.Entry[j];
    if (e.Len < 1 || e.Len > kFiveToneCodeWidth) continue;
    if (out.Y() >= kPageBreakAt) {
      out.EndPage();
      out.BeginPage();
    }
    out.Line({{0.10, std::to_string(j + 1)},
              {0.15, FiveToneEditorForm::CodeOf(e)},
              {0.55, ItemAt(lists.standard, e.Standard)},
              {0.70, TonePeriodText(e.ToneLength)},
              {0.92, RecordBytesAsUtf8(TrimAtNul(e.Name.Raw()))}});
  }
  out.EndPage();
}

// ---- Communication book ---------------------------------------------------

void PrintCommBook(PageWriter& out, AppState& state, const Language& lang) {
  const CommBookForm form(state, lang);
  out.BeginPage();
  out.SectionTitle(PrintTextOf(PrintText::CommBookCaption, lang.Index()));
  constexpr std::array<double, 3> kGroupX = {0.10, 0.38, 0.66};
  std::vector<Cell> heading;
  for (const double x : kGroupX) {
    heading.push_back({x, lang.Text(TextKey::Number)});
    heading.push_back({x + 0.08, "Call ID"});
    heading.push_back({x + 0.18, "Name"});
  }
  out.Line(heading);
  constexpr int kLines = 50;
  for (int r = 0; r < kLines; ++r) {
    std::vector<Cell> cells;
    for (int group = 0; group < 3; ++group) {
      const int entry = r + group * kLines;
      if (entry >= kBookRows) break;
      const double x = kGroupX[static_cast<std::size_t>(group)];
      cells.push_back({x, form.CellText(entry + 1, 0)});
      cells.push_back({x + 0.08, form.CellText(entry + 1, 1)});
      cells.push_back({x + 0.18, RecordBytesAsUtf8(form.CellText(entry + 1, 2))});
    }
    out.Line(cells);
  }
  out.EndPage();
}

// ---- Embedded information -------------------------------------------------

void PrintEmbedded(PageWriter& out, const AppState& state, const Language& lang) {
  const EmbeddedInfoForm form = BuildEmbeddedInfoForm(state.identity, state.band.ModelDisplayName(), lang.Index());
  out.BeginPage();
  out.SectionTitle(PrintTextOf(PrintText::EmbeddedCaption, lang.Index()));
  out.Line({{0.10, form.modelLabel}, {0.35, form.model}});
  out.Line({{0.10, form.bandLabel}, {0.35, ItemAt(form.bands, form.bandIndex)}});
  // The fields as the dialog lays them out: the description label follows the
  // fifth field.
  for (std::size_t i = 0; i < form.fields.size(); ++i) {
    out.Line({{0.10, form.fields[i].label}, {0.35, RecordBytesAsUtf8(form.fields[i].value)}});
    if (i == 4 && !form.descriptionLabel.empty()) out.Line({{0.10, form.descriptionLabel}});
  }
  if (!form.dealerFrameCaption.empty()) out.Line({{0.10, form.dealerFrameCaption}});
  for (const EmbeddedInfoField& field : form.dealerFields)
    out.Line({{0.10, field.label}, {0.35, RecordBytesAsUtf8(field.value)}});
  out.EndPage();
}

// ---- Emergency alert ------------------------------------------------------

void PrintAlert(PageWriter& out, const AppState& state, const Language& lang) {
  const AlertEditorForm form(state, lang);
  out.BeginPage();
  out.SectionTitle(lang.Text(TextKey::AlertTitle));
  // The lists, then the lone-worker box and its lists in their frame.
  const ShownFields lines = AlertLines(form, lang);
  const std::size_t frameStart = lines.size() - 1 - kLoneWorkerListRows.size();
  for (std::size_t i = 0; i < frameStart; ++i) out.Line({{0.10, lines[i].label}, {0.45, lines[i].value}});
  out.Line({{0.10, lang.Text(TextKey::LoneWorker)}});
  for (std::size_t i = frameStart; i < lines.size(); ++i) out.Line({{0.15, lines[i].label}, {0.50, lines[i].value}});
  out.EndPage();
}

}  // namespace

double ReportLineSpacing(double pageHeightPoints) {
  const double fitting = (kFullestPageBottom - kTitleTop) * pageHeightPoints / kFullestPageSizes;
  return std::min(kNaturalLineSpacing, fitting);
}

Report BuildReport(const AppState& state, const Language& language, const PrintSelection& selection,
                   const ReportContext& context) {
  // Every editor below works on this copy: showing a record may correct it,
  // and the data being printed must not change.
  AppState copy = state;
  Report report;
  report.fontFamily = language.Text(TextKey::FontFamily);
  PageWriter out(report, copy, language, context);
  if (selection.Has(PrintSection::Channels)) PrintChannels(out, copy, language);
  if (selection.Has(PrintSection::Options)) PrintOptions(out, copy, language);
  if (selection.Has(PrintSection::Dtmf)) PrintDtmf(out, copy, language);
  if (selection.Has(PrintSection::TwoTone)) PrintTwoTone(out, copy, language);
  if (selection.Has(PrintSection::FiveTone)) PrintFiveTone(out, copy, language);
  if (selection.Has(PrintSection::CommBook)) PrintCommBook(out, copy, language);
  if (selection.Has(PrintSection::Embedded)) PrintEmbedded(out, copy, language);
  if (selection.Has(PrintSection::Alert)) PrintAlert(out, copy, language);
  return report;
}

}  // namespace tolvaro
