// Every setting row of the DTMF, 2-Tone and 5-Tone editors, changed alone in
// its editor, reaches the listing, the comparison, the report and the text
// form, and survives the text's round trip. A row one of them does not walk
// (or a member the text form does not carry) fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "config/signalling_fields.h"
#include "editors/dtmf_editor.h"
#include "editors/five_tone_editor.h"
#include "editors/signalling_setting_rows.h"
#include "editors/two_tone_editor.h"
#include "files/default_data.h"
#include "print/configuration_diff.h"
#include "print/report_layout.h"
#include "print/shown_configuration.h"
#include "print/shown_fields.h"
#include "testing/scripted_prompt.h"
#include "textconfig/config_text.h"

namespace tolvaro {
namespace {

// Sets the row to a value other than the one shown: the next list item, the
// other state of a check box, other digits in a text field.
template <typename Shown, typename Lists>
void ChangeShown(const SettingRow<Shown, Lists>& row, Shown& shown, const Lists& lists) {
  switch (row.widget) {
    case SettingWidget::List: {
      const int size = static_cast<int>((lists.*row.items).size());
      row.pick(shown, (row.position(shown) + 1) % size);
      break;
    }
    case SettingWidget::Check: row.check(shown, !row.checked(shown)); break;
    case SettingWidget::Text: {
      const std::string before = row.text(shown);
      const std::string digits = std::string(before.starts_with("1") ? "7654321" : "1234567");
      row.enter(shown, digits.substr(0, static_cast<std::size_t>(row.width)));
      break;
    }
  }
}

// The value shown beside a caption in the report: the next run on its line.
std::string ReportValue(const Report& report, const std::string& caption) {
  for (const ReportPage& page : report.pages) {
    const auto label = std::ranges::find(page.runs, caption, &TextRun::text);
    if (label == page.runs.end()) continue;
    const TextRun* value = nullptr;
    for (const TextRun& run : page.runs)
      if (run.y == label->y && run.x > label->x && (value == nullptr || run.x < value->x)) value = &run;
    return value != nullptr ? value->text : std::string();
  }
  return "(caption not printed)";
}

const ShownItem* ItemNaming(const std::vector<ShownSection>& sections, ConfigSection section, std::string_view field) {
  for (const ShownSection& s : sections) {
    if (s.section != section) continue;
    for (const ShownItem& item : s.items)
      if (std::ranges::find(item.fields, field) != item.fields.end()) return &item;
  }
  return nullptr;
}

class SignallingSettingRows : public ::testing::Test {
 protected:
  SignallingSettingRows() {
    NewConfiguration(base, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = TOLVARO_TEST_DATA_DIR});
    // The 5-Tone editor takes OK only with a whole own identity.
    FiveToneEditorForm form(base.config, en);
    form.Fields().ownId = "12345";
    ScriptedPrompt prompt;
    EXPECT_TRUE(form.Accept("", prompt, base.config, base.channels));
  }

  // Checks one row after `edit` changed it alone on a copy of the base.
  template <typename Row>
  void ExpectWalked(const Row& row, ConfigSection section, PrintSection printed,
                    const std::function<ShownFields(const AppState&)>& lines,
                    const std::function<void(AppState&)>& edit) {
    SCOPED_TRACE(std::string(row.field));
    AppState after = base;
    edit(after);
    ASSERT_FALSE(after.config == base.config) << "the editor did not store the change";

    // Listing and comparison.
    const auto shownBefore = ShowConfiguration(base, en), shownAfter = ShowConfiguration(after, en);
    const ShownItem* itemBefore = ItemNaming(shownBefore, section, row.field);
    const ShownItem* itemAfter = ItemNaming(shownAfter, section, row.field);
    const auto differences = CompareConfigurations(base, after, en);
    EXPECT_FALSE(differences.empty());
    if (row.listed == kNotListed) {
      EXPECT_EQ(itemAfter, nullptr);
    } else {
      ASSERT_NE(itemAfter, nullptr) << "not in the listing";
      ASSERT_NE(itemBefore, nullptr);
      EXPECT_NE(itemAfter->value, itemBefore->value);
      EXPECT_TRUE(std::ranges::any_of(differences, [&](const ConfigDifference& d) {
        return d.label == itemAfter->label && d.after == itemAfter->value;
      })) << "not in the comparison";

      // Report: the caption with the value the listing shows.
      PrintSelection only;
      only.Set(printed, true);
      const std::string caption = CaptionText(row.caption, en);
      const auto shown = lines(after);
      const auto line = std::ranges::find(shown, caption, &ShownField::label);
      ASSERT_NE(line, shown.end());
      const ReportContext context{796, "2026-12-13", "09:30"};
      EXPECT_EQ(ReportValue(BuildReport(after, en, only, context), caption), line->value);
      EXPECT_NE(ReportValue(BuildReport(base, en, only, context), caption), line->value);
    }

    // Text form: the change is written and read back whole.
    const std::string text = ConfigurationText(after.config, after.channels);
    EXPECT_NE(text, ConfigurationText(base.config, base.channels));
    const ReadTextResult read = ReadConfigurationText(text);
    ASSERT_TRUE(read.Ok()) << ProblemLines("text", read.problems);
    EXPECT_TRUE(read.configuration.config == after.config) << "lost in the text form";
  }

  AppState base;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

TEST_F(SignallingSettingRows, EachDtmfSettingReachesEveryView) {
  const DtmfEditorLists lists = MakeDtmfEditorLists(en);
  const auto lines = [this](const AppState& state) {
    DtmfSettings copy = state.config.Dtmf;
    return DtmfSettingLines(DtmfEditorForm(copy).Fields(), en);
  };
  for (const DtmfSettingRow& row : DtmfSettingRows()) {
    ExpectWalked(row, ConfigSection::Dtmf, PrintSection::Dtmf, lines, [&](AppState& state) {
      DtmfEditorForm form(state.config.Dtmf);
      ChangeShown(row, form.Fields(), lists);
      ScriptedPrompt prompt;
      EXPECT_TRUE(form.Accept(prompt, en));
    });
  }
}

TEST_F(SignallingSettingRows, EachTwoToneSettingReachesEveryView) {
  const TwoToneEditorLists lists = MakeTwoToneEditorLists(en);
  const auto lines = [this](const AppState& state) { return TwoToneSettingLines(TwoToneEditorForm(state.config), en); };
  for (const TwoToneSettingRow& row : TwoToneSettingRows()) {
    ExpectWalked(row, ConfigSection::TwoTone, PrintSection::TwoTone, lines, [&](AppState& state) {
      TwoToneEditorForm form(state.config);
      ChangeShown(row, form, lists);
      form.Accept("", form.ToneTexts(), state.config, state.channels);
    });
  }
}

TEST_F(SignallingSettingRows, EachFiveToneSettingReachesEveryView) {
  const FiveToneEditorLists lists = MakeFiveToneEditorLists(en);
  const auto lines = [this](const AppState& state) {
    return FiveToneSettingLines(FiveToneEditorForm(state.config, en).Fields(), en);
  };
  for (const FiveToneSettingRow& row : FiveToneSettingRows()) {
    ExpectWalked(row, ConfigSection::FiveTone, PrintSection::FiveTone, lines, [&](AppState& state) {
      FiveToneEditorForm form(state.config, en);
      ChangeShown(row, form.Fields(), lists);
      ScriptedPrompt prompt;
      EXPECT_TRUE(form.Accept("", prompt, state.config, state.channels));
    });
  }
}

// A listed line names the stored setting behind it by its record row's name,
// the name the text form writes: an editor row must use that name.
TEST(SignallingSettingRowNames, EveryEditorRowNamesAStoredSetting) {
  const auto names = [](auto fields) {
    std::set<std::string_view> all;
    for (const auto& field : fields) all.insert(field.name);
    return all;
  };
  const auto dtmf = names(DtmfSettingFields()), twoTone = names(TwoToneSettingFields()),
             fiveTone = names(FiveToneSettingFields());
  for (const auto& row : DtmfSettingRows()) EXPECT_TRUE(dtmf.contains(row.field)) << row.field;
  for (const auto& row : TwoToneSettingRows()) EXPECT_TRUE(twoTone.contains(row.field)) << row.field;
  for (const auto& row : FiveToneSettingRows()) EXPECT_TRUE(fiveTone.contains(row.field)) << row.field;
}

}  // namespace
}  // namespace tolvaro
