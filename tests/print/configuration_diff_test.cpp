// Comparing two configurations: one line per differing shown field, in the
// application's words and the report's section order; stored numbers no
// editor shows under "Other"; nothing for equal configurations.

#include "print/configuration_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "files/default_data.h"
#include "support/channel_records.h"

namespace tolvaro {
namespace {

// The base has channel slot 11 named "RPT" and 2-Tone entry 2 in use with tones 10000/12000 and
// counts 600/500. The tones show as "1000.0 / 1200.0", one tenth of the stored number.
class ConfigurationDiffTest : public ::testing::Test {
 protected:
  ConfigurationDiffTest() {
    NewConfiguration(base, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = TOLVARO_TEST_DATA_DIR});
    ChannelRecord ten = test::ChannelInUse(11, "014550000");
    ten.Name = FixedText<7>::WithNul("RPT");
    test::AddChannel(base, ten);
    base.config.TwoTone.Entry[2].Free = false;
    base.config.TwoTone.Entry[2].Tone1 = 10000;
    base.config.TwoTone.Entry[2].Tone2 = 12000;
    base.config.TwoTone.Entry[2].Count1 = 600;
    base.config.TwoTone.Entry[2].Count2 = 500;
  }
  // The base is always the first argument, so each line reads base value → other value.
  std::vector<std::string> Lines(const AppState& other) const {
    std::vector<std::string> lines;
    for (const auto& d : CompareConfigurations(base, other, en)) lines.push_back(DifferenceLine(d));
    return lines;
  }
  ChannelRecord& Ten(AppState& s) const {
    return s.channels.records[static_cast<std::size_t>(FindChannelIndex(s.channels, 11))];
  }

  AppState base;
  const Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

TEST_F(ConfigurationDiffTest, EqualConfigurationsHaveNoDifference) {
  // A state compared with itself gives an empty list.
  EXPECT_TRUE(CompareConfigurations(base, base, en).empty());
  // Printing, showing and comparing leave both as they were.
  const AppState copy = base;
  (void)CompareConfigurations(base, copy, en);
  EXPECT_EQ(base.config, copy.config);
  EXPECT_EQ(base.channels, copy.channels);
}

// One change of each kind of field gives exactly its line.
TEST_F(ConfigurationDiffTest, EveryKindOfFieldGivesItsLine) {
  // Each case holds a name for failure messages, one change to a copy of the base, and the exact
  // lines that change must give.
  struct Case {
    const char* what;
    std::function<void(AppState&)> change;
    std::vector<std::string> lines;
  };
  // This lambda wraps the member `Ten` so that the reference-capturing case lambdas can call it.
  const auto ten = [this](AppState& s) -> ChannelRecord& { return Ten(s); };
  // Worked units in the cases: a stored FirstDigitDelay of 20 shows as "200 ms" and 30 as "300
  // ms". DecodeTime 5 shows as "50", against the base's "20". Option1705 set to 40 is outside its
  // list, so it falls to "Other" under its stored name.
  const std::vector<Case> cases = {
      {"channel frequency", [&](AppState& s) { ten(s).RxFreq = FixedText<9>::From("014552500"); },
       {"Channels  CH 10  RX frequency  145.50000 \u2192 145.52500",
        "Channels  CH 10  TX frequency  145.50000 \u2192 145.52500"}},
      {"channel name (record text)", [&](AppState& s) { ten(s).Name = FixedText<7>::WithNul("BASE"); },
       {"Channels  CH 10  Name  RPT \u2192 BASE"}},
      {"channel check box (flag)", [&](AppState& s) { ten(s).TxInhibit = true; },
       {"Channels  CH 10  TX inhibit  OFF \u2192 ON"}},
      {"channel mode (enum)", [&](AppState& s) { ten(s).TxPower = TxPowerLevel::Low; },
       {"Channels  CH 10  Power  High \u2192 Low"}},
      {"channel only in the second", [&](AppState& s) { test::AddChannel(s, test::ChannelInUse(21, "014600000")); },
       {"Channels  CH 20  RX frequency  (none) \u2192 146.00000"}},
      {"channel number no editor shows", [&](AppState& s) { ten(s).Reserved13 = 7; },
       {"Other  CH 10  Reserved13  0 \u2192 7"}},
      {"option list", [](AppState& s) { s.config.Options->Option1705 = 5; }, {"Options  Squelch level  0 \u2192 5"}},
      {"option check box", [](AppState& s) { s.config.Options->TailToneElimination = true; },
       {"Options  Tail tone elimination  OFF \u2192 ON"}},
      {"option text", [](AppState& s) { s.config.Options->PowerOnMessage = FixedText<7>::From("Hello  "); },
       {"Options  Power-on message  Welcome \u2192 Hello  "}},
      {"hidden option", [](AppState& s) { s.config.Options->Option1706 = 4; }, {"Other  Options  Option1706  0 \u2192 4"}},
      {"option value its list cannot show", [](AppState& s) { s.config.Options->Option1705 = 40; },
       {"Other  Options  Option1705  0 \u2192 40"}},
      {"scan mode", [](AppState& s) { s.config.Scan->ScanMode = ScanModeSetting::On; },
       {"Scan  Scan mode  Off \u2192 On"}},
      {"hidden scan number", [](AppState& s) { s.config.Scan->PriorityGroup1 = 3; },
       {"Other  Scan  PriorityGroup1  0 \u2192 3"}},
      {"alert box", [](AppState& s) { s.config.Alert->LoneWorker = true; },
       {"Emergency alert  Lone worker on  OFF \u2192 ON"}},
      {"DTMF setting with a unit", [](AppState& s) { s.config.Dtmf.FirstDigitDelay = 30; },
       {"DTMF  First digit delay  200 ms \u2192 300 ms"}},
      {"2-Tone entry", [](AppState& s) { s.config.TwoTone.Entry[2].Tone2 = 13000; },
       {"2-Tone  2  Decode table  1000.0 / 1200.0 \u2192 1000.0 / 1300.0"}},
      {"5-Tone decode time (kept beside the 5-Tone record)", [](AppState& s) { s.config.DecodeTime = 5; },
       {"5-Tone  Decode time (ms)  20 \u2192 50"}},
      {"2-Tone stored value no cell shows", [](AppState& s) { s.config.TwoTone.Entry[2].Count1 = 601; },
       {"Other  2-Tone  stored values"}},
  };
  // Each case starts from a fresh copy of the base. A change can therefore never leak into the
  // next case.
  for (const Case& c : cases) {
    AppState changed = base;
    c.change(changed);
    EXPECT_EQ(Lines(changed), c.lines) << c.what;
  }
}

// Sections come in the report's order, Other last; the direction follows
// the order of the arguments.
TEST_F(ConfigurationDiffTest, SectionsInReportOrderOtherLast) {
  // The four changes are made out of report order. Each gives one line in a different section, so
  // the order of the result shows the sorting.
  AppState changed = base;
  changed.config.Alert->AlarmCycle = 2;
  // Option1706 is shown by no editor, which puts it in "Other". Option1714 supplies the "Options"
  // line.
  changed.config.Options->Option1706 = 1;
  Ten(changed).StepIndex = 1;
  changed.config.Options->Option1714 = 1;
  std::vector<std::string> sections;
  for (const auto& d : CompareConfigurations(base, changed, en)) sections.push_back(d.section);
  EXPECT_EQ(sections, (std::vector<std::string>{"Channels", "Options", "Emergency alert", "Other"}));

  // Swapping the arguments swaps the sides: the reverse comparison's first `after` equals the
  // forward comparison's first `before`.
  const auto back = CompareConfigurations(changed, base, en);
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back.front().after, CompareConfigurations(base, changed, en).front().before);
}

}  // namespace
}  // namespace tolvaro
