// The compare window's form: the differences of two configurations by
// section, each line with its field and both values side by side and the
// channel it is about; "No differences" when they are equal.

#include "print/comparison_form.h"

#include <gtest/gtest.h>

#include "core/option_settings.h"
#include "files/default_data.h"
#include "support/channel_records.h"

namespace tolvaro {
namespace {

// The fixture builds a new configuration in `shown` with channel slot 11 named "RPT", then copies
// it into `other`. Each test starts from two equal sides and changes only `other`.
class ComparisonFormTest : public ::testing::Test {
 protected:
  ComparisonFormTest() {
    NewConfiguration(shown, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = TOLVARO_TEST_DATA_DIR});
    // Slot 11 appears as "CH 10" in the field texts, while `Line::channel` carries 11, the slot
    // number.
    ChannelRecord ten = test::ChannelInUse(11, "014550000");
    ten.Name = FixedText<7>::WithNul("RPT");
    test::AddChannel(shown, ten);
    // The copy comes after the channel is added, so both sides hold it and it yields no line by
    // itself.
    other = shown;
  }
  // This gives a reference into the record array, so a test can edit channel 11 of either state in
  // place.
  ChannelRecord& Ten(AppState& s) const {
    return s.channels.records[static_cast<std::size_t>(FindChannelIndex(s.channels, 11))];
  }

  AppState shown, other;
  const Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  const Language zh = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::Chinese);
};

TEST_F(ComparisonFormTest, EqualConfigurationsShowNoDifferences) {
  // The summary's text depends on the language, so equality is checked in both English and
  // Chinese.
  for (const Language* language : {&en, &zh}) {
    const ComparisonForm form(shown, other, "master.dat", *language);
    EXPECT_TRUE(form.Sections().empty());
    EXPECT_EQ(form.DifferenceCount(), 0u);
    EXPECT_EQ(form.Summary(), language == &en ? "No differences" : "没有差异");
  }
}

// Sections in the report's order, "Other" last; both values side by side; the
// channel a line is about; the headers name both sides.
TEST_F(ComparisonFormTest, DifferencesBySectionWithBothValues) {
  // One RX change yields two lines, RX and TX frequency, each showing 145.50000 becoming
  // 145.52500.
  Ten(other).RxFreq = FixedText<9>::From("014552500");
  // Reserved13 is shown by no editor, so its line goes under "Other" and not under "Channels".
  Ten(other).Reserved13 = 7;
  // Slot 21 exists only in `other`, so its "before" side reads "(none)".
  test::AddChannel(other, test::ChannelInUse(21, "014600000"));
  // Option1705 is shown under its caption "Squelch level". A line about no channel carries channel
  // 0.
  other.config.Options->Option1705 = 5;

  const ComparisonForm form(shown, other, "master.dat", en);
  EXPECT_EQ(form.Headers(), (std::vector<std::string>{"Field", "This configuration", "master.dat"}));
  // There are three sections, in report order: Channels, Options, and Other last.
  ASSERT_EQ(form.Sections().size(), 3u);
  const auto& channels = form.Sections()[0];
  EXPECT_EQ(channels.title, "Channels");
  ASSERT_EQ(channels.lines.size(), 3u);
  const auto expectLine = [](const ComparisonForm::Line& line, const char* field, const char* before,
                             const char* after, int channel) {
    EXPECT_EQ(line.field, field);
    EXPECT_EQ(line.before, before);
    EXPECT_EQ(line.after, after);
    EXPECT_EQ(line.channel, channel);
  };
  expectLine(channels.lines[0], "CH 10  RX frequency", "145.50000", "145.52500", 11);
  expectLine(channels.lines[1], "CH 10  TX frequency", "145.50000", "145.52500", 11);
  expectLine(channels.lines[2], "CH 20  RX frequency", "(none)", "146.00000", 21);
  EXPECT_EQ(form.Sections()[1].title, "Options");
  ASSERT_EQ(form.Sections()[1].lines.size(), 1u);
  expectLine(form.Sections()[1].lines[0], "Squelch level", "0", "5", 0);
  EXPECT_EQ(form.Sections()[2].title, "Other");
  ASSERT_EQ(form.Sections()[2].lines.size(), 1u);
  expectLine(form.Sections()[2].lines[0], "CH 10  Reserved13", "0", "7", 11);
  // The five differences are three channel lines, one option line and one "Other" line.
  EXPECT_EQ(form.DifferenceCount(), 5u);
  EXPECT_EQ(form.Summary(), "5 difference(s)");

  // The same lines as the command line's comparison, one for one.
  const auto differences = CompareConfigurations(shown, other, en);
  // Form lines match the command line's differences in order. The field is `owner` and `label`
  // joined by two spaces, or just `label` when there is no owner, as for "Squelch level".
  ASSERT_EQ(differences.size(), form.DifferenceCount());
  std::size_t next = 0;
  for (const auto& section : form.Sections())
    for (const auto& line : section.lines) {
      const auto& d = differences[next++];
      EXPECT_EQ(section.title, d.section);
      EXPECT_EQ(line.field, d.owner.empty() ? d.label : d.owner + "  " + d.label);
      EXPECT_EQ(line.before, d.before);
      EXPECT_EQ(line.after, d.after);
    }
}

TEST_F(ComparisonFormTest, ChineseCaptionsAndTheMissingValue) {
  test::AddChannel(other, test::ChannelInUse(21, "014600000"));
  // In English this line reads "Other  2-Tone  stored values". Here the Chinese caption is checked
  // only as the end of the field.
  other.config.TwoTone.Entry[2].Count1 = 601;  // a stored value no field shows
  const ComparisonForm form(shown, other, "对讲机", zh);
  EXPECT_EQ(form.Headers(), (std::vector<std::string>{"项目", "当前配置", "对讲机"}));
  // Only two sections appear: the channel section for slot 21, and "Other" for the stored 2-Tone
  // value.
  ASSERT_EQ(form.Sections().size(), 2u);
  ASSERT_EQ(form.Sections()[0].lines.size(), 1u);
  EXPECT_EQ(form.Sections()[0].lines[0].before, "（无）");
  EXPECT_EQ(form.Sections()[0].lines[0].after, "146.00000");
  EXPECT_EQ(form.Sections()[0].lines[0].channel, 21);
  EXPECT_EQ(form.Sections()[1].title, "其他");
  ASSERT_EQ(form.Sections()[1].lines.size(), 1u);
  EXPECT_TRUE(form.Sections()[1].lines[0].field.ends_with("  存储值")) << form.Sections()[1].lines[0].field;
  // The Chinese summary keeps the count as a digit, here 2.
  EXPECT_EQ(form.Summary(), "2 处差异");
}

}  // namespace
}  // namespace tolvaro
