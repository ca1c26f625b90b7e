// The check of a whole configuration: each configuration of the table gives
// exactly its problems, with level, section, item and field; the texts read
// in both languages; and the item references mean the same both ways.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/configuration_check.h"
#include "config/item_reference.h"
#include "config/problem_text.h"
#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "files/default_data.h"
#include "support/channel_records.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

// Takes the helper's in-use channel for the number and receive frequency and only then sets the
// name, which is seven characters wide; "CHARLIE" fills it exactly.
ChannelRecord Channel(int number, std::string_view rx, std::string_view name) {
  ChannelRecord r = test::ChannelInUse(number, rx);
  r.Name = FixedText<7>::From(name);
  return r;
}

// A configuration with nothing to say about it: three memory channels with
// their own names and frequencies, the VFO, all features on, PTT-ID codes
// and one entry of each signalling table filled.
AppState Clean() {
  AppState state;
  state.band.SetDataBand(49);  // 400 to 489.995 MHz
  // Runs before the assignments that follow, so the features, channels, codes and book entry set
  // below are the values every case starts from.
  SetDefaultData(state.config);
  // All three switches start on, so no FeatureOff problem appears; the case that switches 2-Tone
  // and DTMF off needs them on here to make a difference.
  state.features.DtmfEnabled = true;
  state.features.TwoToneEnabled = true;
  state.features.FiveToneEnabled = true;
  // The receive frequencies read as 430.00000, 431.00000 and 432.00000 MHz, the same way
  // "014500000" is shown as 145.00000 MHz in the English line test, so all three lie inside band
  // 49 and none repeats another.
  test::AddChannel(state, Channel(1, "043000000", "ALPHA"));
  test::AddChannel(state, Channel(2, "043100000", "BRAVO"));
  test::AddChannel(state, Channel(3, "043200000", "CHARLIE"));
  // The VFO is built from the band's limits; the clean test shows it raises nothing.
  test::AddChannel(state, DefaultVfoChannel(state.band.Limits));
  auto& c = state.config;
  // Each length matches its digits, three for "123"; M1 is the only memory filled, so the stored
  // DTMF codes 9 and 10 (M10, M11) in the cases below point at empty memories.
  c.Dtmf.BeginCode = FixedText<24>::WithNul("123");
  c.Dtmf.BeginLen = 3;
  c.Dtmf.EndCode = FixedText<24>::WithNul("456");
  c.Dtmf.EndLen = 3;
  c.Dtmf.Memory[0].Code = FixedText<24>::WithNul("789");
  c.Dtmf.Memory[0].Len = 3;
  // Begin, end and entry 0 are marked in use with the five digits "12345"; the features-off case
  // later sets the end code's length to zero to get an empty PTT-ID code.
  for (ToneCodeEntry* e : {&c.FiveTone.BeginCode, &c.FiveTone.EndCode, &c.FiveTone.Entry[0]}) {
    e->Free = false;
    e->Code = FixedText<40>::From("12345");
    e->Len = 5;
  }
  // Entry 1 copies entry 0 but takes a different code, so both are in use without a DuplicateCode
  // note until the duplicates case copies the code across.
  c.FiveTone.Entry[1] = c.FiveTone.Entry[0];
  c.FiveTone.Entry[1].Code = FixedText<40>::From("54321");
  // Book entry 0 gets an all-digit call ID; entry 1 stays as the defaults give it, and the
  // item-reference test expects it not to exist.
  c.Book[0].CallId = FixedText<5>::WithNul("101");
  c.Book[0].Name = FixedText<7>::WithNul("BASE");
  return state;
}

// Finds the record by channel number rather than position and returns a reference, so each case
// changes Clean's record in place; every call here uses channel 1, 2 or 3, which Clean adds.
ChannelRecord& Ch(AppState& state, int number) {
  return state.channels.records[static_cast<std::size_t>(FindChannelIndex(state.channels, number))];
}

constexpr ItemRef kCh1{ItemKind::Channel, 1}, kCh2{ItemKind::Channel, 2};

// The five parts of a Problem that the cases compare; the test copies each reported problem into
// this shape.
struct Expected {
  ProblemLevel level;
  ProblemArea area;
  std::optional<ItemRef> item;
  std::string_view field;
  ProblemText text;
};

// The change is applied to a fresh Clean(), and problems lists what the check must report in the
// order it reports them, since the comparison goes index by index.
struct Case {
  const char* name;
  std::function<void(AppState&)> change;
  std::vector<Expected> problems;
};

using L = ProblemLevel;
using A = ProblemArea;
using T = ProblemText;

// Built once on first use and shared by every later call.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"A priority channel that does not exist",
       [](AppState& s) {
         // Scan on and priority on channel 1 make the priority channel count; stored 50 names
         // channel 49 (channel references are stored one higher than their label), which Clean
         // does not have.
         s.config.Scan->ScanMode = ScanModeSetting::On;
         s.config.Scan->PriorityMode = PriorityScan::Channel1;
         s.config.Scan->PriorityChannel1 = 50;
       },
       {{L::Warning, A::Scan, {}, "PriorityChannel1", T::NoSuchChannel}}},
      {"B 5-Tone entry 50, free",
       [](AppState& s) {
         // The 5-Tone code only matters while the channel's optional signalling is 5-Tone; entry
         // 50 is one Clean leaves free.
         Ch(s, 1).OptionalSignal = OptionalSignalling::FiveTone;
         Ch(s, 1).FiveToneCode = 50;
       },
       {{L::Warning, A::Channels, kCh1, "FiveToneCode", T::FreeFiveToneEntry}}},
      {"C 2-Tone entry 20, free",
       [](AppState& s) {
         // Same pattern for 2-Tone: Clean has no entry 20 in use.
         Ch(s, 1).OptionalSignal = OptionalSignalling::TwoTone;
         Ch(s, 1).TwoToneCode = 20;
       },
       {{L::Warning, A::Channels, kCh1, "TwoToneCode", T::FreeTwoToneEntry}}},
      {"D DTMF M11, empty",
       [](AppState& s) {
         // Stored 10 is memory M11, and only M1 holds a code.
         Ch(s, 1).OptionalSignal = OptionalSignalling::Dtmf;
         Ch(s, 1).DtmfCode = 10;
       },
       {{L::Warning, A::Channels, kCh1, "DtmfCode", T::EmptyDtmfMemory}}},
      {"E book call ID 12A",
       [](AppState& s) { s.config.Book[0].CallId = FixedText<5>::WithNul("12A"); },
       {{L::Error, A::CommBook, ItemRef{ItemKind::BookEntry, 0}, "CallId", T::CallIdNotDigits}}},
      {"F power-on channel 150",
       [](AppState& s) { s.config.Options->OptionChannel = 150; },
       {{L::Warning, A::Options, {}, "OptionChannel", T::NoSuchChannel}}},
      {"G alarm identification M10 and channel 77",
       [](AppState& s) {
         // Alarm mode 1 and a DTMF identification make the code matter; stored 9 is M10, which is
         // empty, and channel 77 is not one of Clean's. The warnings come code first, then
         // channel.
         s.config.Alert->AlarmMode = 1;
         s.config.Alert->AlarmIdType = AlarmIdKind::Dtmf;
         s.config.Alert->AlarmIdCode = 9;
         s.config.Alert->AlarmChannel = 77;
       },
       {{L::Warning, A::Alert, {}, "AlarmIdCode", T::EmptyDtmfMemory},
        {L::Warning, A::Alert, {}, "AlarmChannel", T::NoSuchChannel}}},
      {"H 145 MHz in the 400 MHz band",
       [](AppState& s) { Ch(s, 2).RxFreq = FixedText<9>::From("014500000"); },
       {{L::Warning, A::Channels, kCh2, "RxFreq", T::OutsideBand}}},
      {"I channel 2 repeats channel 1",
       [](AppState& s) {
         // Copying both receive frequency and name makes channel 2 the repeat; both notes land on
         // the later channel, the name note before the frequency note.
         Ch(s, 2).RxFreq = Ch(s, 1).RxFreq;
         Ch(s, 2).Name = Ch(s, 1).Name;
       },
       {{L::Note, A::Channels, kCh2, "Name", T::DuplicateName},
        {L::Note, A::Channels, kCh2, "RxFreq", T::DuplicateChannel}}},
      {"K Reverse and Talk around",
       [](AppState& s) {
         // The pair gives a single warning, filed on Reverse rather than on both fields.
         Ch(s, 1).Reverse = true;
         Ch(s, 1).TalkAround = true;
       },
       {{L::Warning, A::Channels, kCh1, "Reverse", T::ReverseAndTalkAround}}},
      {"L DTMF and 5-Tone PTT-ID",
       [](AppState& s) {
         // Setting both PTT-ID fields gives a single warning, filed on the DTMF field.
         Ch(s, 1).DtmfPttId = 1;
         Ch(s, 1).FiveTonePttId = 3;
       },
       {{L::Warning, A::Channels, kCh1, "DtmfPttId", T::BothPttIds}}},
      // The other rules, one configuration each.
      {"a value wider than its bits",
       [](AppState& s) { Ch(s, 1).TxPower = static_cast<TxPowerLevel>(7); },
       {{L::Error, A::Channels, kCh1, "TxPower", T::ValueDoesNotFit}}},
      {"a receive frequency that is not digits",
       [](AppState& s) { Ch(s, 2).RxFreq = FixedText<9>::From("0431X0000"); },
       {{L::Error, A::Channels, kCh2, "RxFreq", T::NotAFrequency}}},
      {"a step and a power the band and editor do not offer",
       [](AppState& s) {
         // Step index 9 is not in the step list that band 49 gives, and power 3 is a level the
         // editor does not offer; both are warnings, unlike power 7 in the case before, which does
         // not fit its bits and is an error.
         Ch(s, 1).StepIndex = 9;
         Ch(s, 2).TxPower = static_cast<TxPowerLevel>(3);
       },
       {{L::Warning, A::Channels, kCh1, "StepIndex", T::StepNotOffered},
        {L::Warning, A::Channels, kCh2, "TxPower", T::NotOffered}}},
      {"an option that does not fit its byte or bit",
       [](AppState& s) {
         // 300 does not fit a byte (0 to 255) and 2 does not fit a single bit, so both are errors
         // rather than warnings.
         s.config.Options->Option1705 = 300;
         s.config.Options->Option1716 = 2;
       },
       {{L::Error, A::Options, {}, "Option1705", T::ValueDoesNotFit},
        {L::Error, A::Options, {}, "Option1716", T::ValueDoesNotFit}}},
      {"DTMF codes: a symbol the radio cannot send, a length beyond the slot",
       [](AppState& s) {
         // "G" is not a symbol the radio can send, and a kill length of 15 goes beyond its slot;
         // the kill code, which belongs to no item, is reported before memory 3.
         s.config.Dtmf.Memory[3].Code = FixedText<24>::WithNul("12G");
         s.config.Dtmf.Memory[3].Len = 3;
         s.config.Dtmf.KillLen = 15;
       },
       {{L::Error, A::Dtmf, {}, "KillCode", T::CodeTooLong},
        {L::Error, A::Dtmf, ItemRef{ItemKind::DtmfMemory, 3}, "Code", T::CodeBadSymbol}}},
      {"a 5-Tone code longer than its slot",
       [](AppState& s) { s.config.FiveTone.Entry[1].Len = 41; },
       {{L::Error, A::FiveTone, ItemRef{ItemKind::FiveToneEntry, 1}, "Code", T::CodeTooLong}}},
      {"signalling and PTT-ID of features switched off, PTT-ID codes empty",
       [](AppState& s) {
         // With 2-Tone and DTMF off, channel 1's 2-Tone signalling and channel 2's DTMF PTT-ID
         // give FeatureOff; channel 3's 5-Tone PTT-ID, whose feature stays on, is reported instead
         // because the end code's length is set to zero.
         s.features.TwoToneEnabled = false;
         s.features.DtmfEnabled = false;
         Ch(s, 1).OptionalSignal = OptionalSignalling::TwoTone;
         Ch(s, 2).DtmfPttId = 1;
         Ch(s, 3).FiveTonePttId = 2;
         s.config.FiveTone.EndCode.Len = 0;
       },
       {{L::Warning, A::Channels, kCh1, "OptionalSignal", T::FeatureOff},
        {L::Warning, A::Channels, kCh2, "DtmfPttId", T::FeatureOff},
        {L::Warning, A::Channels, ItemRef{ItemKind::Channel, 3}, "FiveTonePttId", T::PttIdCodeEmpty}}},
      {"a squelch mode the tones and signalling do not offer",
       [](AppState& s) {
         Ch(s, 1).SquelchMode = SquelchType::Tone;  // no decode tone
         Ch(s, 2).Reverse = true;                   // decodes on its transmit tone
         // This gives channel 2 a tone to decode, so the single expected warning is channel 1's.
         Ch(s, 2).TxToneMode = ToneMode::Ctcss;
         Ch(s, 2).SquelchMode = SquelchType::Tone;
       },
       {{L::Warning, A::Channels, kCh1, "SquelchMode", T::SquelchNotOffered}}},
      {"a power-on password that is empty",
       [](AppState& s) { s.config.Options->PowerOnPasswordEnabled = true; },
       {{L::Warning, A::Options, {}, "PowerOnPassword", T::PasswordEmpty}}},
      {"duplicates among book, 5-Tone and 2-Tone entries; a priority channel while scan is off",
       [](AppState& s) {
         // Copying book entry 0 repeats call ID 101 and copying 2-Tone entry 0 repeats its tone
         // pair; each note lands on entry 1. The priority channel is set while scan keeps Clean's
         // mode, which gives a note instead of case A's warning. Problems come scan, 2-Tone,
         // 5-Tone, book, not in the order of these lines.
         s.config.Book[1] = s.config.Book[0];
         s.config.FiveTone.Entry[1].Code = s.config.FiveTone.Entry[0].Code;
         s.config.TwoTone.Entry[1] = s.config.TwoTone.Entry[0];
         s.config.Scan->PriorityChannel1 = 1;
       },
       {{L::Note, A::Scan, {}, "PriorityChannel1", T::InactiveSetting},
        {L::Note, A::TwoTone, ItemRef{ItemKind::TwoToneEntry, 1}, "Tone1", T::DuplicateTonePair},
        {L::Note, A::FiveTone, ItemRef{ItemKind::FiveToneEntry, 1}, "Code", T::DuplicateCode},
        {L::Note, A::CommBook, ItemRef{ItemKind::BookEntry, 1}, "CallId", T::DuplicateCallId}}},
  };
  return cases;
}

// Any problem at all fails the test, each printed as its English line so the failure names it.
TEST(ConfigurationCheck, TheCleanConfigurationHasNoProblem) {
  const auto problems = CheckConfiguration(Clean());
  const Language english = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  for (const Problem& p : problems) ADD_FAILURE() << ProblemLine(p, english);
}

TEST(ConfigurationCheck, EachConfigurationGivesExactlyItsProblems) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own fresh Clean(), so no change carries into the next case.
    AppState state = Clean();
    c.change(state);
    const auto problems = CheckConfiguration(state);
    std::vector<Expected> got;
    for (const Problem& p : problems) got.push_back({p.level, p.area, p.item, p.field, p.text});
    // ASSERT stops the case before the loop below, which indexes both vectors with the same i.
    ASSERT_EQ(got.size(), c.problems.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // Streaming i names which problem of the case differs.
      EXPECT_EQ(got[i].level, c.problems[i].level) << i;
      EXPECT_EQ(got[i].area, c.problems[i].area) << i;
      EXPECT_EQ(got[i].item, c.problems[i].item) << i;
      EXPECT_EQ(got[i].field, c.problems[i].field) << i;
      EXPECT_EQ(got[i].text, c.problems[i].text) << i;
    }
  }
}

TEST(ConfigurationCheck, LinesNameLevelSectionItemFieldAndValuesInBothLanguages) {
  // Combines cases A, E and H; the check reports the channel problem first, then scan, then book,
  // whatever order they were set in.
  AppState state = Clean();
  state.config.Scan->ScanMode = ScanModeSetting::On;
  state.config.Scan->PriorityMode = PriorityScan::Channel1;
  state.config.Scan->PriorityChannel1 = 50;
  state.config.Book[0].CallId = FixedText<5>::WithNul("12A");
  Ch(state, 2).RxFreq = FixedText<9>::From("014500000");
  const auto problems = CheckConfiguration(state);
  ASSERT_EQ(problems.size(), 3u);
  const Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  const Language zh = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::Chinese);
  EXPECT_EQ(ProblemLine(problems[0], en),
            "warning: Channels CH 1 RX frequency: 145.00000 MHz lies outside the band (400.00000 to 489.99500 MHz).");
  // Stored 50 is shown as channel 49.
  EXPECT_EQ(ProblemLine(problems[1], en), "warning: Scan Priority channel 1: Channel 49 does not exist.");
  EXPECT_EQ(ProblemLine(problems[2], en),
            "error: Communication book 0 Call ID: The call ID \"12A\" is not all digits: the radio would keep the "
            "entry without its call ID.");
  // The field name is taken from the Chinese language's own text, so only the level, section and
  // sentence are fixed here.
  EXPECT_EQ(ProblemLine(problems[1], zh), "警告: 扫描 " + zh.Text(TextKey::ScanPriorityChannel1) + ": 信道 49 不存在。");
  // One error (the call ID) and two warnings (frequency and priority channel).
  EXPECT_EQ(ProblemCountText(CountProblems(problems), en), "Errors: 1, warnings: 2, notes: 0");
}

// Each row takes a stored reference in one form to an item, its label and whether Clean has it:
// channel numbers are stored one higher than their label and 0 means none, slots are stored as
// labelled with 202 the VFO, and DTMF memories are labelled one higher (0 is M1).
TEST(ItemReference, StoredNumbersLabelsAndExistence) {
  const AppState state = Clean();
  struct Row {
    RefForm form;
    int stored;
    std::optional<std::string> label;  // none: the number means "none"
    bool exists;
  };
  const Row rows[] = {
      {RefForm::ChannelNumber, 0, std::nullopt, false},  {RefForm::ChannelNumber, 2, "1", true},
      {RefForm::ChannelNumber, 50, "49", false},         {RefForm::ChannelNumber, 250, "249", false},
      {RefForm::ChannelSlot, 0, "0", true},              {RefForm::ChannelSlot, 150, "150", false},
      {RefForm::ChannelSlot, 202, "VFO", true},          {RefForm::DtmfMemory, 0, "M1", true},
      {RefForm::DtmfMemory, 10, "M11", false},           {RefForm::TwoToneEntry, 0, "0", true},
      {RefForm::TwoToneEntry, 20, "20", false},          {RefForm::FiveToneEntry, 1, "1", true},
      {RefForm::FiveToneEntry, 50, "50", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(row.form) << " " << row.stored);
    const auto item = ReferencedItem(row.form, row.stored);
    // A row without a label must give no item, and the remaining checks are skipped for it.
    ASSERT_EQ(item.has_value(), row.label.has_value());
    if (!item) continue;
    EXPECT_EQ(ItemLabel(*item), *row.label);
    EXPECT_EQ(ItemExists(state, *item), row.exists);
    // Turning the item back into a stored number must give the row's value again.
    EXPECT_EQ(StoredReference(row.form, *item), row.stored);
    if (item->index <= kLastSlot + 1) {
      EXPECT_EQ(ParseItemLabel(item->kind, ItemLabel(*item)), item);
    }
  }
  // "PA" parses to channel kSlotPA + 1.
  EXPECT_EQ(ParseItemLabel(ItemKind::Channel, "PA"), (ItemRef{ItemKind::Channel, kSlotPA + 1}));
  // Labels past the ends of their lists are refused: M17, 5-Tone entry 100, channel 200.
  EXPECT_EQ(ParseItemLabel(ItemKind::DtmfMemory, "M17"), std::nullopt);
  EXPECT_EQ(ParseItemLabel(ItemKind::FiveToneEntry, "100"), std::nullopt);
  EXPECT_EQ(ParseItemLabel(ItemKind::Channel, "200"), std::nullopt);
  // Clean fills book entry 0 only.
  EXPECT_TRUE(ItemExists(state, {ItemKind::BookEntry, 0}));
  EXPECT_FALSE(ItemExists(state, {ItemKind::BookEntry, 1}));
}

}  // namespace
}  // namespace tolvaro

namespace tolvaro {
namespace {

// Without the feature switches (the command line reads data files, which do
// not hold them) nothing is said about features switched off; the rest stays.
TEST(ConfigurationCheck, FeatureSwitchesAreLeftOutWhereTheyAreNotKnown) {
  // Resetting the switches and the changes below give the known run its two FeatureOff problems;
  // the empty memory M11 of stored code 10 is reported either way.
  AppState state = Clean();
  state.features = {};
  Ch(state, 1).OptionalSignal = OptionalSignalling::Dtmf;
  Ch(state, 1).DtmfCode = 10;
  state.config.Alert->AlarmMode = 1;
  state.config.Alert->AlarmIdType = AlarmIdKind::FiveTone;
  const auto known = CheckConfiguration(state);
  // The call without options above treats the switches as known.
  const auto unknown = CheckConfiguration(state, {.featureSwitchesKnown = false});
  const auto count = [](const std::vector<Problem>& problems) {
    return std::count_if(problems.begin(), problems.end(), [](const Problem& p) { return p.text == ProblemText::FeatureOff; });
  };
  EXPECT_EQ(count(known), 2);
  EXPECT_EQ(count(unknown), 0);
  // Only those two problems drop out; every other problem is still reported.
  EXPECT_EQ(unknown.size(), known.size() - 2);
}

}  // namespace
}  // namespace tolvaro
