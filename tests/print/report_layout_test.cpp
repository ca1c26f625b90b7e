// The report layout: channel pages and their numbering, the texts of a channel
// block, the communication book's columns, the 5-Tone section (periods, all
// information codes, pages of entries), the order of the sections, and that
// printing leaves the data as it was.

#include "print/report_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/option_settings.h"
#include "files/default_data.h"
#include "print/print_list_form.h"
#include "editors/five_tone_editor.h"
#include "shell/embedded_info_form.h"

namespace tolvaro {
namespace {

// Both heights are passed as the page height to `BuildReport`, and the page tests run with each.
constexpr double kA4Points = 796;      // A4 less 8 mm margins
constexpr double kLetterPoints = 746;  // US Letter less 8 mm margins

// The file name set here is what the header's "File Name" row must print.
class ReportLayoutTest : public ::testing::Test {
 protected:
  ReportLayoutTest() {
    NewConfiguration(state, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = TOLVARO_TEST_DATA_DIR});
    state.file.DataFileName = "/home/user/radios/fleet.dat";
  }

  // The date and time strings are fixed, so the header text can be matched exactly.
  Report Print(PrintSelection selection, double height = kA4Points) {
    return BuildReport(state, en, selection, {height, "2026-12-13", "09:30"});
  }
  static PrintSelection Only(std::initializer_list<PrintSection> sections) {
    PrintSelection s;
    for (const PrintSection section : sections) s.Set(section, true);
    return s;
  }
  // This resets the list and stores the records in the given order. Each is a defined channel
  // receiving on "014502500", which prints as "145.02500 MHz".
  void SetChannels(std::initializer_list<int> numbers) {
    state.channels.count = 0;
    for (const int n : numbers) {
      ChannelRecord r = BlankChannel(n);
      r.InUse = ChannelUse::Defined;
      r.RxFreq = FixedText<9>::From("014502500");
      state.channels.records[static_cast<std::size_t>(state.channels.count++)] = r;
    }
  }
  ChannelRecord& Channel(int index) { return state.channels.records[static_cast<std::size_t>(index)]; }

  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

// A match needs the whole run text; a run merely containing `text` does not count.
bool Has(const ReportPage& page, const std::string& text) {
  return std::any_of(page.runs.begin(), page.runs.end(), [&](const TextRun& r) { return r.text == text; });
}

// The last run of this text at x (lists come after the settings that share their labels).
const TextRun* Find(const ReportPage& page, const std::string& text, double x) {
  // Positions are fractions of the page, so x is compared within 1e-9 rather than for exact
  // equality.
  const TextRun* found = nullptr;
  for (const TextRun& r : page.runs)
    if (r.text == text && std::abs(r.x - x) < 1e-9) found = &r;
  return found;
}

// The text printed at x on the line of `anchor` (printed at anchorX); empty when none.
std::string OnLineOf(const ReportPage& page, const std::string& anchor, double anchorX, double x) {
  const TextRun* a = Find(page, anchor, anchorX);
  // A marker naming the missing anchor makes the failure message clear and never matches an empty
  // expectation.
  if (!a) return "<no " + anchor + ">";
  for (const TextRun& r : page.runs)
    if (std::abs(r.y - a->y) < 1e-9 && std::abs(r.x - x) < 1e-9 && !r.centred) return r.text;
  return {};
}

// The channel block headings of a page ("Channel 4"), in print order.
std::vector<std::string> BlocksOf(const ReportPage& page) {
  // Channel block headings and the section title "Channel information" share x 0.05, so the title
  // is excluded by name.
  std::vector<std::string> blocks;
  for (const TextRun& r : page.runs)
    if (r.text.rfind("Channel ", 0) == 0 && r.text != "Channel information" && std::abs(r.x - 0.05) < 1e-9)
      blocks.push_back(r.text);
  return blocks;
}

TEST_F(ReportLayoutTest, TwelveChannelsGiveThreeNumberedPagesInAscendingOrder) {
  // The slots are given unsorted. Blocks come out ascending and labelled one below the slot (slot
  // 1 is "Channel 0"). Twelve blocks at five per page give pages of 5, 5 and 2.
  SetChannels({12, 3, 7, 1, 11, 2, 9, 4, 10, 6, 5, 8});
  for (const double height : {kA4Points, kLetterPoints}) {
    const Report report = Print(Only({PrintSection::Channels}), height);
    ASSERT_EQ(report.pages.size(), 3u);
    EXPECT_EQ(BlocksOf(report.pages[0]),
              (std::vector<std::string>{"Channel 0", "Channel 1", "Channel 2", "Channel 3", "Channel 4"}));
    EXPECT_EQ(BlocksOf(report.pages[1]),
              (std::vector<std::string>{"Channel 5", "Channel 6", "Channel 7", "Channel 8", "Channel 9"}));
    EXPECT_EQ(BlocksOf(report.pages[2]), (std::vector<std::string>{"Channel 10", "Channel 11"}));
    for (std::size_t p = 0; p < 3; ++p) {
      const ReportPage& page = report.pages[p];
      // Page n's footer reads "- n -", numbered from 1.
      const std::string footer = "- " + std::to_string(p + 1) + " -";
      ASSERT_TRUE(Has(page, footer)) << footer;
      EXPECT_TRUE(Has(page, "Tolvaro Radio Programming Information"));
      EXPECT_TRUE(Has(page, "Channel information"));
      // Five blocks fit above the footer, on either paper.
      double lowest = 0;
      for (const TextRun& r : page.runs)
        if (r.text != footer) lowest = std::max(lowest, r.y);
      // The line height is a fraction of the page: text size times line spacing divided by page
      // height. The lowest run plus one line must still stay above the footer.
      const double lineHeight = kReportTextSize * ReportLineSpacing(height) / height;
      EXPECT_LT(lowest + lineHeight, Find(page, footer, 0.0)->y) << height;
    }
  }
}

TEST_F(ReportLayoutTest, NoChannelsGiveOnePageWithHeaderTitleAndFooter) {
  // An empty channel list still gives a page with header, section title and footer.
  SetChannels({});
  const Report report = Print(Only({PrintSection::Channels}));
  ASSERT_EQ(report.pages.size(), 1u);
  const ReportPage& page = report.pages[0];
  EXPECT_TRUE(BlocksOf(page).empty());
  const TextRun* title = Find(page, "Tolvaro Radio Programming Information", 0.0);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->centred && title->bold);
  // The title is bold, centred, 25 points, placed 2 % of the height from the top.
  EXPECT_EQ(title->pointSize, 25);
  EXPECT_DOUBLE_EQ(title->y, 0.02);
  EXPECT_EQ(OnLineOf(page, "File Name", 0.08, 0.25), "/home/user/radios/fleet.dat");
  EXPECT_EQ(OnLineOf(page, "Frequency", 0.08, 0.25), state.band.DataBandText);
  EXPECT_NE(Find(page, "2026-12-13    09:30", 0.75), nullptr);
  EXPECT_NE(Find(page, "Channel information", 0.05), nullptr);
  EXPECT_TRUE(Has(page, "- 1 -"));
}

TEST_F(ReportLayoutTest, ChannelBlockShowsTheGridsToneAndSignallingTexts) {
  SetChannels({5});
  ChannelRecord& r = Channel(0);
  r.TxToneMode = ToneMode::Dcs;
  r.TxDcsCode = 023 /* octal, as the radio writes it */;
  r.TxDcsInverted = true;
  r.RxToneMode = ToneMode::Dcs;
  r.RxDcsCode = 023;
  r.RxDcsInverted = false;
  r.OptionalSignal = OptionalSignalling::Dtmf;
  // DTMF code index 0 prints as "M1".
  r.DtmfCode = 0;
  r.Name = FixedText<7>::From("BASE   ");
  r.TxInhibit = true;
  // A squelch value outside its list prints an empty value cell, and printing does not fail.
  r.SquelchMode = static_cast<SquelchType>(9);  // outside its list: prints nothing
  const ReportPage page = Print(Only({PrintSection::Channels})).pages.at(0);
  EXPECT_EQ(OnLineOf(page, "CTCSS/DCS Encode", 0.10, 0.30), "D023I");
  EXPECT_EQ(OnLineOf(page, "CTCSS/DCS Decode", 0.55, 0.75), "D023N");
  EXPECT_EQ(OnLineOf(page, "Signalling", 0.10, 0.30), "DTMF M1");
  EXPECT_EQ(OnLineOf(page, "Squelch mode", 0.55, 0.75), "");
  // The name stored padded as "BASE   " prints without the trailing spaces.
  EXPECT_EQ(OnLineOf(page, "Name", 0.10, 0.30), "BASE");
  EXPECT_EQ(OnLineOf(page, "RX frequency", 0.10, 0.30), "145.02500 MHz");
  EXPECT_EQ(OnLineOf(page, "TX inhibit", 0.10, 0.30), "ON");
  EXPECT_EQ(OnLineOf(page, "Scan skip", 0.10, 0.30), "OFF");
  EXPECT_NE(Find(page, "Channel 4", 0.05), nullptr);
}

TEST_F(ReportLayoutTest, BookPrintsThreeColumnsUpToEntry127) {
  // The book prints 50 rows per column at x 0.10, 0.38 and 0.66. Row "27" holds 27, 77 and 127,
  // and entry 127's call ID and name follow at 0.74 and 0.84.
  state.config.Book[127].CallId = FixedText<5>::From("54321");
  state.config.Book[127].Name = FixedText<7>::From("LAST   ");
  const ReportPage page = Print(Only({PrintSection::CommBook})).pages.at(0);
  EXPECT_EQ(OnLineOf(page, "27", 0.10, 0.66), "127");
  EXPECT_EQ(OnLineOf(page, "27", 0.10, 0.38), "77");
  EXPECT_EQ(OnLineOf(page, "127", 0.66, 0.74), "54321");
  EXPECT_EQ(OnLineOf(page, "127", 0.66, 0.84), "LAST");
  EXPECT_EQ(OnLineOf(page, "28", 0.10, 0.38), "78");
  // The third column has no entry 128, so row "28" is empty there.
  EXPECT_EQ(OnLineOf(page, "28", 0.10, 0.66), "");
  EXPECT_EQ(OnLineOf(page, "49", 0.10, 0.38), "99");
}

TEST_F(ReportLayoutTest, FiveToneEntriesPrintTheirTonePeriod) {
  struct Case {
    int toneLength;
    std::string period;
  };
  // Lengths 3 to 10 print as ten times the value, e.g. 5 gives "50". Lengths 0, 11 and 2 fall back
  // to "70".
  const std::vector<Case> cases = {{5, "50"}, {3, "30"}, {10, "100"}, {0, "70"}, {11, "70"}, {2, "70"}};
  for (std::size_t j = 0; j < cases.size(); ++j) {
    ToneCodeEntry& e = state.config.FiveTone.Entry[j];
    e.Free = false;
    e.Len = 5;
    e.Code = FixedText<kFiveToneCodeWidth>::WithNul("12345");
    e.ToneLength = static_cast<std::uint8_t>(cases[j].toneLength);
  }
  const ReportPage page = Print(Only({PrintSection::FiveTone})).pages.at(0);
  for (std::size_t j = 0; j < cases.size(); ++j)
    EXPECT_EQ(OnLineOf(page, std::to_string(j + 1), 0.10, 0.70), cases[j].period) << cases[j].toneLength;
  EXPECT_EQ(OnLineOf(page, "1", 0.10, 0.15), "12345");
}

// A run ends where the next text on its line begins, so a code too long for
// its column is fitted there (smaller, else cut) instead of running into the
// next one; the last text of a line may go to the right margin.
TEST_F(ReportLayoutTest, EveryRunEndsWhereTheNextColumnBegins) {
  ToneCodeEntry& e = state.config.FiveTone.Entry[0];
  e.Free = false;
  // A code filling the whole width tests how an over-long text is fitted in its column.
  e.Len = static_cast<std::uint8_t>(kFiveToneCodeWidth);
  e.Code = FixedText<kFiveToneCodeWidth>::WithNul(std::string(kFiveToneCodeWidth, '7'));
  SetChannels({1, 2});
  const Report report = Print(Only({PrintSection::Channels, PrintSection::FiveTone, PrintSection::Embedded}));
  // The two channels fit on page 0, so the 5-Tone section starts on page 1.
  const ReportPage& fiveTone = report.pages.at(1);
  const TextRun* code = Find(fiveTone, FiveToneEditorForm::CodeOf(e), 0.15);
  ASSERT_NE(code, nullptr);
  // The code's column runs from 0.15 to 0.55, where the next column begins.
  EXPECT_DOUBLE_EQ(code->right, 0.55);
  for (const ReportPage& page : report.pages)
    for (const TextRun& run : page.runs) {
      if (run.centred) continue;
      // When nothing follows on the line, the run may extend to the right edge, 1.0.
      double next = 1.0;
      for (const TextRun& other : page.runs)
        if (!other.centred && std::abs(other.y - run.y) < 1e-9 && other.x > run.x) next = std::min(next, other.x);
      EXPECT_DOUBLE_EQ(run.right, next) << run.text;
    }
}

// The embedded section prints what the viewer shows, the "Description" label
// after the fifth field included.
TEST_F(ReportLayoutTest, EmbeddedSectionPrintsTheDescriptionLabel) {
  const ReportPage page = Print(Only({PrintSection::Embedded})).pages.at(0);
  // The form is built as the viewer builds it, so the printed labels follow the viewer's own.
  const EmbeddedInfoForm form = BuildEmbeddedInfoForm(state.identity, state.band.ModelDisplayName(), en.Index());
  // Fields 5 and 6 (indices 4 and 5) must bracket the "Description" label from above and below.
  const TextRun* fifth = Find(page, form.fields.at(4).label, 0.10);
  const TextRun* description = Find(page, "Description", 0.10);
  ASSERT_NE(fifth, nullptr);
  ASSERT_NE(description, nullptr);
  const TextRun* sixth = Find(page, form.fields.at(5).label, 0.10);
  ASSERT_NE(sixth, nullptr);
  EXPECT_LT(fifth->y, description->y);
  EXPECT_LT(description->y, sixth->y);
}

TEST_F(ReportLayoutTest, FiveToneSectionPrintsEveryInformationCode) {
  // Every information code gets a distinct code "90k" and name "INFOk", so each row can be checked
  // by its code.
  for (std::size_t k = 0; k < kFiveToneInfoCodeCount; ++k) {
    InfoCodeEntry& info = state.config.FiveTone.InfoCode[k];
    info.Function = InfoFunction::IndividualCall;
    info.Code = FixedText<kFiveToneInfoCodeWidth>::WithNul("90" + std::to_string(k));
    info.Len = 3;
    info.Name = FixedText<kFiveToneNameWidth>::WithNul("INFO" + std::to_string(k));
  }
  const ReportPage page = Print(Only({PrintSection::FiveTone})).pages.at(0);
  for (std::size_t k = 0; k < kFiveToneInfoCodeCount; ++k) {
    const std::string row = std::to_string(k + 1);
    // Each code at x 0.60 must have its own name at x 0.80 on the same line.
    EXPECT_EQ(OnLineOf(page, "90" + std::to_string(k), 0.60, 0.80), "INFO" + std::to_string(k));
    EXPECT_NE(Find(page, "90" + std::to_string(k), 0.60), nullptr) << row;
  }
}

TEST_F(ReportLayoutTest, FiveToneListGoesOnToNewPagesWithHeaderAndFooter) {
  // Every entry is put in use with code "12", so each one prints a "12" at x 0.15 that can be
  // counted across pages.
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
    ToneCodeEntry& e = state.config.FiveTone.Entry[j];
    e.Free = false;
    e.Len = 2;
    e.Code = FixedText<kFiveToneCodeWidth>::WithNul("12");
  }
  const Report report = Print(Only({PrintSection::FiveTone, PrintSection::Alert}));
  ASSERT_GE(report.pages.size(), 3u);
  int entries = 0;
  // The last page, which holds the emergency alert section, is left out of the count and the
  // checks.
  for (std::size_t p = 0; p + 1 < report.pages.size(); ++p) {
    const ReportPage& page = report.pages[p];
    EXPECT_TRUE(Has(page, "Tolvaro Radio Programming Information"));
    EXPECT_TRUE(Has(page, "- " + std::to_string(p + 1) + " -"));
    for (const TextRun& r : page.runs) {
      if (std::abs(r.x - 0.15) < 1e-9 && r.text == "12") ++entries;
      if (!r.centred) {
        // No column text may reach below 0.97 of the page, so the list breaks to a new page before
        // the footer zone.
        EXPECT_LT(r.y, 0.95 + 0.02) << r.text;
      }
    }
  }
  EXPECT_EQ(entries, 100);
  EXPECT_TRUE(Has(report.pages.back(), "Emergency alert"));
}

TEST_F(ReportLayoutTest, SectionsFollowTheFixedOrderWhateverTheChoiceOrder) {
  // The choice is listed alert first, yet Options prints on page 1 and Emergency alert on page 2.
  const auto selection = ParseSectionList("alert,options");
  ASSERT_TRUE(selection);
  const Report report = Print(*selection);
  ASSERT_EQ(report.pages.size(), 2u);
  EXPECT_NE(Find(report.pages[0], "Options", 0.05), nullptr);
  EXPECT_NE(Find(report.pages[1], "Emergency alert", 0.05), nullptr);
  EXPECT_TRUE(Has(report.pages[1], "- 2 -"));

  const Report all = Print(PrintSelection::All());
  // The section title is the first text at 5 % of the width on a page.
  std::vector<std::string> titles;
  for (const ReportPage& page : all.pages) {
    const auto title = std::find_if(page.runs.begin(), page.runs.end(),
                                    [](const TextRun& r) { return !r.centred && std::abs(r.x - 0.05) < 1e-9; });
    // A section can span several pages, so a title repeated on consecutive pages is kept only
    // once.
    if (title != page.runs.end() && (titles.empty() || titles.back() != title->text)) titles.push_back(title->text);
  }
  const std::vector<std::string> expected = {"Channel information", "Options", "DTMF", "2 Tone", "5 Tone",
                                             "Communication Book", "Embedded Message", "Emergency alert"};
  EXPECT_EQ(titles, expected);
}

TEST_F(ReportLayoutTest, PrintingChangesNoData) {
  SetChannels({1, 2});
  // Values the editors correct when they show them.
  state.config.Dtmf.AniEnabled = 7;
  state.config.Dtmf.Separator = 0;
  state.config.Dtmf.SelfId = FixedText<3>::From("1  ");
  state.config.FiveTone.Entry[4].Free = false;
  state.config.FiveTone.Entry[4].Standard = 40;
  state.config.FiveTone.Entry[4].ToneLength = 0;
  state.config.TwoTone.Timing1 = 0;
  state.config.Options->Option1705 = 40;
  const ConfigRecord config = state.config;
  const ChannelList channels = state.channels;
  const Report report = Print(PrintSelection::All());
  // Every section starts its own page, so printing all of them gives at least eight pages.
  EXPECT_GE(report.pages.size(), 8u);
  EXPECT_EQ(state.config, config);
  EXPECT_EQ(state.channels, channels);
}

TEST(PrintSelectionTest, SectionListsOfTheCommandLine) {
  struct Case {
    std::string list;
    bool valid;
    std::vector<PrintSection> sections;
  };
  // Order and repeated commas do not matter, so "embedded,,dtmf" is valid. A list with no name at
  // all is invalid, and so is any list containing an unknown name.
  const std::vector<Case> cases = {
      {"channels", true, {PrintSection::Channels}},
      {"book,2tone,5tone", true, {PrintSection::TwoTone, PrintSection::FiveTone, PrintSection::CommBook}},
      {"embedded,,dtmf", true, {PrintSection::Dtmf, PrintSection::Embedded}},
      {"channels,radio", false, {}},
      {"", false, {}},
      {",", false, {}},
  };
  for (const Case& c : cases) {
    const auto selection = ParseSectionList(c.list);
    ASSERT_EQ(selection.has_value(), c.valid) << c.list;
    if (!selection) continue;
    PrintSelection expected;
    for (const PrintSection s : c.sections) expected.Set(s, true);
    EXPECT_EQ(selection->chosen, expected.chosen) << c.list;
  }
  std::string unknown;
  // The unknown name is handed back through the second argument, for the error message.
  EXPECT_FALSE(ParseSectionList("alert,scan", &unknown));
  EXPECT_EQ(unknown, "scan");
}

// The names `tolvaro-cli print --help` lists, in report order.
TEST(PrintSelectionTest, NameListFollowsTheReportOrder) {
  EXPECT_EQ(SectionNameList(), "channels, options, dtmf, 2tone, 5tone, book, embedded, alert");
}

TEST(PrintListFormTest, OkNeedsATickedBox) {
  const Language zh = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::Chinese);
  PrintListForm form(zh);
  // The refusal text is empty when at least one box is ticked, and any single box is enough.
  EXPECT_EQ(form.RefusalOnOk(), "请选择打印项目。");
  form.SelectAll();
  EXPECT_EQ(form.RefusalOnOk(), "");
  form.ClearAll();
  form.boxes.Set(PrintSection::Alert, true);
  EXPECT_EQ(form.RefusalOnOk(), "");
  EXPECT_EQ(form.BoxCaption(PrintSection::Alert), "紧急报警");
  EXPECT_EQ(form.BoxCaption(PrintSection::Channels), "信道信息");
  EXPECT_EQ(form.Title(), "打印");
}

}  // namespace
}  // namespace tolvaro
