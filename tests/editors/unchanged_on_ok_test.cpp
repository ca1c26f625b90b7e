// Nothing changes unless the user changed it: opening an editor and
// confirming it with no edit writes the radio the bytes it held.
//
// Random memory images are read as a read reads them (decode, encode, decode:
// the configuration a read gives and the image a write of it sends), with
// every signalling feature on and with all of them off. Each editor's form is
// then opened on that configuration and confirmed, once as it opens and once
// after every list's shown item was picked again (and, in the book, every
// cell visited). The image written afterwards must be the image written
// before, byte for byte, except for the repairs of out-of-range values each
// editor makes on OK, named in its `repair` below. Printing every section
// changes nothing at all.

#include <gtest/gtest.h>

#include <iomanip>
#include <optional>
#include <random>
#include <sstream>

#include "config/configuration_check.h"
#include "config/problem_text.h"
#include "config/regions.h"
#include "core/alert_settings.h"
#include "core/options.h"
#include "core/scan_settings.h"
#include "editors/alert_editor.h"
#include "editors/channel_editor.h"
#include "editors/comm_book_editor.h"
#include "editors/dtmf_editor.h"
#include "editors/five_tone_editor.h"
#include "editors/option_editor.h"
#include "editors/record_fields.h"
#include "editors/scan_editor.h"
#include "editors/two_tone_editor.h"
#include "print/report_layout.h"
#include "signalling/signal_references.h"
#include "support/random_image.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

const Language& English() {
  static const Language language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  return language;
}

// The image a write of the configuration sends; nothing when an encoder
// refuses a value.
std::optional<RadioImage> Written(AppState state) {
  ScriptedPrompt prompt;
  ClearRadioImage(state.image);
  if (!EncodeAllRegions(state, prompt)) return std::nullopt;
  return state.image;
}

// The configuration a read gives of a radio that holds what a write sent:
// the random image is read and written once, and a read of what was written
// must write the same bytes again (nothing when an encoder refuses a value or
// the bytes do not hold).
std::optional<AppState> Read(const RadioImage& image, bool featuresOn) {
  AppState state;
  state.features.DtmfEnabled = featuresOn;
  state.features.TwoToneEnabled = featuresOn;
  state.features.FiveToneEnabled = featuresOn;
  state.image = image;
  DecodeAllRegions(state);
  const auto written = Written(state);
  if (!written) return std::nullopt;
  state.image = *written;
  DecodeAllRegions(state);
  const auto again = Written(state);
  if (!again || *again != *written) return std::nullopt;
  return state;
}

std::string Differences(const RadioImage& expected, const RadioImage& actual) {
  std::ostringstream out;
  int count = 0;
  for (std::size_t i = 0; i < kImageSize; ++i) {
    if (expected.All()[i] == actual.All()[i]) continue;
    if (count++ < 8)
      out << std::hex << std::setfill('0') << "0x" << std::setw(4) << i << ": " << std::setw(2)
          << int{expected.All()[i]} << " -> " << std::setw(2) << int{actual.All()[i]} << std::dec << '\n';
  }
  out << count << " bytes differ";
  return out.str();
}

// ---- The editors: open, (re-pick,) OK ----

void ConfirmChannels(AppState& state, bool repick) {
  ScriptedPrompt prompt;
  std::vector<int> rows;
  for (int i = 0; i < state.channels.count; ++i) rows.push_back(state.channels.records[static_cast<std::size_t>(i)].Number);
  for (const int row : rows) {
    ChannelEditorForm form(state, English(), row, prompt);
    if (repick) {
      form.ChooseSignal(form.signal.position);
      for (ToneSide* side : {&form.tx, &form.rx}) {
        form.ChooseToneType(*side, side->type.position);
        side->ctcss.Pick(side->ctcss.position);
        side->dcs.Pick(side->dcs.position);
      }
      form.ChooseDtmfPttId(form.dtmfPttId.position);
      form.ChooseFiveTonePttId(form.fiveTonePttId.position);
      for (EditorList* list : {&form.step, &form.bandwidth, &form.power, &form.squelch, &form.scrambler,
                               &form.busyLock, &form.dtmfCode, &form.twoToneCode, &form.fiveToneCode,
                               &form.extraDisplay})
        list->Pick(list->position);
    }
    form.Accept(state, prompt);
  }
}

// Frequencies are fitted to the band and its raster (the offset and its
// direction follow); a stored power 3 shows and stores as the third item; an
// extra display of 3 stores 0; the name is what its seven boxes show (the
// text up to its first NUL, space padded); the option, scan and alert
// channels are re-pointed at channels that exist.
void RepairChannels(AppState& before, const AppState& after) {
  for (int i = 0; i < before.channels.count; ++i) {
    ChannelRecord& b = before.channels.records[static_cast<std::size_t>(i)];
    const int j = FindChannelIndex(after.channels, b.Number);
    if (j < 0) continue;  // deleted: the images differ
    const ChannelRecord& a = after.channels.records[static_cast<std::size_t>(j)];
    b.RxFreq = a.RxFreq;
    b.TxOffset = a.TxOffset;
    b.OffsetDirection = a.OffsetDirection;
    if (FieldValue(b.TxPower) == 3) SetField(b.TxPower, 2);
    if (FieldValue(b.ExtraDisplay) == 3) SetField(b.ExtraDisplay, 0);
    std::string name = TrimAtNul(b.Name.View());
    name.resize(kChannelNameBoxes, ' ');
    b.Name = FixedText<kChannelNameBoxes>::From(name);
  }
  RevalidateChannelRefs(before.config.Options, before.config.Scan, before.config.Alert, before.channels);
}

void ConfirmOptions(AppState& state, bool repick) {
  OptionEditorForm form(state, English());
  if (repick)
    for (int i = 0; i < kOptionListCount; ++i) form.Choose(i, form.lists[static_cast<std::size_t>(i)].position);
  form.Accept(state);
}

void ConfirmScan(AppState& state, bool repick) {
  ScanEditorForm form(state, English());
  if (repick)
    for (int i = 0; i < kScanListCount; ++i) form.Choose(i, form.lists[static_cast<std::size_t>(i)].position);
  form.Accept(state);
}

// The scan entry tone above 1 reads as 0; a revert channel the priority mode
// does not offer is kept, as the user did not pick a revert item.
void RepairScan(AppState& before, const AppState&) {
  ScanSettings& scan = before.config.Scan;
  if (scan.ScanEntryTone > 1) scan.ScanEntryTone = 0;
}

void ConfirmAlert(AppState& state, bool repick) {
  AlertEditorForm form(state, English());
  if (repick) {
    for (int i = 0; i < kAlertListCount; ++i) form.Choose(i, form.lists[static_cast<std::size_t>(i)].position);
    for (EditorList& list : form.loneWorkerLists) list.Pick(list.position);
  }
  form.Accept(state);
}

// The lone-worker switch above 1 reads as off.
void RepairAlert(AppState& before, const AppState&) {
  if (before.config.Alert->LoneWorker.Stored() > 1) before.config.Alert->LoneWorker = false;
}

// The book's cells are all visited: a visit is no edit.
void ConfirmBook(AppState& state, bool) {
  CommBookForm form(state, English());
  for (int row = 1; row <= kBookRows; ++row)
    for (int column : {0, 1, 2}) form.EnterCell(row, column);
  form.Accept(state);
  CommBookForm::Close(state);
}

// Showing the DTMF record repairs it in place: the ANI switch above 1, a send
// time above 5, a PTT ID mode above 3, a decode response above 2, a first
// digit delay above 250 and a side tone above 1 become 0; the identity is its
// digits completed with "0" to three ("000" when not numeric); a separator
// outside A..# becomes "*" (14); a group code outside A..# is off (255); a
// pause time up to 4 is off (0).
void RepairDtmf(AppState& before, const AppState&) {
  DtmfSettings& d = before.config.Dtmf;
  const auto zeroAbove = [](std::int16_t& member, int high) {
    if (member < 0 || member > high) member = 0;
  };
  zeroAbove(d.AniEnabled, 1);
  zeroAbove(d.SendTimeIndex, 5);
  zeroAbove(d.PttIdMode, 3);
  zeroAbove(d.DecodeResponse, 2);
  zeroAbove(d.FirstDigitDelay, 250);
  zeroAbove(d.SideTone, 1);
  d.SelfId = FixedText<3>::From(DtmfSelfIdDigits(d.SelfId.TextView()));
  if (d.Separator < 10 || d.Separator > 15) d.Separator = 14;
  if (d.GroupCode < 10 || d.GroupCode > 15) d.GroupCode = kDtmfGroupCodeOff;
  if (d.PauseTime <= 4) d.PauseTime = 0;
}

void ConfirmDtmf(AppState& state, bool) {
  ScriptedPrompt prompt;
  DtmfEditorForm form(state.config.Dtmf);
  form.Accept(prompt, English());
}

// OK computes the own code (the first and second tone and their generator
// counts) from the tone fields and the sequence type; a tone field whose high
// byte is 0x00 or 0xFF shows its default tone, and one outside 280..3116 Hz
// is limited; a side tone above 1 is off.
void RepairTwoTone(AppState& before, const AppState& after) {
  TwoToneSettings& b = before.config.TwoTone;
  const TwoToneSettings& a = after.config.TwoTone;
  b.FirstTone = a.FirstTone;
  b.FirstToneCount = a.FirstToneCount;
  b.SecondTone = a.SecondTone;
  b.SecondToneCount = a.SecondToneCount;
  const std::array<std::uint16_t*, 4> tones{&b.ToneA, &b.ToneB, &b.ToneC, &b.ToneD};
  const std::array<std::uint16_t, 4> repaired{a.ToneA, a.ToneB, a.ToneC, a.ToneD};
  for (std::size_t i = 0; i < 4; ++i) {
    const unsigned high = *tones[i] >> 8U;
    if (high == 0 || high == 0xFF || *tones[i] < 2800 || *tones[i] > 31160) *tones[i] = repaired[i];
  }
  if (b.SideTone > 1) b.SideTone = 0;
  // Channels pointing at a free 2-Tone or 5-Tone entry are re-pointed at one in use.
  RepairSignalReferences(before.channels, b, before.config.FiveTone);
}

// The decode table's cells are all visited, each editor opening with its
// cell's text: a visit is no edit.
void ConfirmTwoTone(AppState& state, bool repick) {
  TwoToneEditorForm form(state.config);
  const auto openText = [&form] { return form.Cell(form.OpenCell().row, form.OpenCell().column); };
  for (int row = 1; row < kTwoToneGridRows; ++row)
    for (int column : {1, 2, 3}) form.EnterCell({row, column}, openText());
  if (repick)
    for (StoredChoice* choice : {&form.sequence, &form.timing1, &form.timing2, &form.timing3, &form.timing4,
                                 &form.resetTime, &form.decodeResponse})
      choice->Pick(choice->position);
  form.Accept(openText(), form.ToneTexts(), state.config, state.channels);
}

// OK refuses an identity that is not five digits and information codes that
// fail their check. Where the read data has either, the edit OK asks for is
// made first, on both sides: the identity becomes 12345, the information
// codes' functions none. Data that passes is confirmed as read.
void MakeFiveToneAcceptable(AppState& state) {
  FiveToneSettings& tones = state.config.FiveTone;
  if (tones.SelfId.Text().size() != kFiveToneSelfIdDigits) {
    tones.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("12345");
    tones.IdLen = 5;
  }
  ScriptedPrompt prompt;
  if (!CheckInfoCodes(tones.InfoCode, prompt, English()))
    for (InfoCodeEntry& info : tones.InfoCode) info.Function = InfoFunction::None;
}

// The first OK is checked; with `visit`, every decode-table cell is entered
// first, each editor opening with its cell's text: a visit is no edit.
void ConfirmFiveTone(AppState& state, bool visit) {
  MakeFiveToneAcceptable(state);
  ScriptedPrompt prompt;
  FiveToneEditorForm form(state.config, English());
  const auto openText = [&form] { return form.Cell(form.OpenCell().row, form.OpenCell().column); };
  if (visit)
    for (int row = 1; row < kFiveToneGridRows; ++row)
      for (int column = kCodeColumn; column <= kNameColumn; ++column) form.EnterCell({row, column}, openText());
  ASSERT_TRUE(form.Accept(openText(), prompt, state.config, state.channels)) << ::testing::PrintToString(prompt.Texts());
}

// Showing the record repairs what its lists cannot show: a standard above 13
// and a decode response above 2 become 0, a tone length 0 becomes 7 (70 ms)
// and a pause time up to 4 is off (0); the information code shown first
// (number 1) gets function 0 for one above 6 and response 0 for one above 2;
// the begin and end codes and every decode entry get length 0 for one above
// 40 and standard 0 for one above 13. Channels and the emergency alert that
// point at a free entry are re-pointed at one in use.
void RepairFiveTone(AppState& before, const AppState&) {
  MakeFiveToneAcceptable(before);
  FiveToneSettings& t = before.config.FiveTone;
  if (t.Standard > 13) t.Standard = 0;
  if (t.DecodeResponse > 2) t.DecodeResponse = 0;
  if (t.ToneLength == 0) t.ToneLength = kFiveToneDefaultToneLength;
  if (t.PauseTime <= 4) t.PauseTime = 0;
  InfoCodeEntry& first = t.InfoCode[0];
  if (first.Function > kLastInfoFunction) first.Function = InfoFunction::None;
  if (first.Response > 2) first.Response = 0;
  const auto repairCode = [](ToneCodeEntry& e) {
    if (e.Len > kFiveToneCodeWidth) e.Len = 0;
    if (e.Standard > 13) e.Standard = 0;
  };
  repairCode(t.BeginCode);
  repairCode(t.EndCode);
  for (ToneCodeEntry& e : t.Entry) repairCode(e);
  RepairSignalReferences(before.channels, before.config.TwoTone, t);
  RevalidateAlertCode(before.config.Alert, t);
}

void NoRepair(AppState&, const AppState&) {}

struct Editor {
  const char* name;
  void (*confirm)(AppState&, bool repick);
  void (*repair)(AppState& before, const AppState& after);
};

constexpr Editor kEditors[] = {
    {"channel", ConfirmChannels, RepairChannels}, {"option", ConfirmOptions, NoRepair},
    {"scan", ConfirmScan, RepairScan},            {"alert", ConfirmAlert, RepairAlert},
    {"book", ConfirmBook, NoRepair},              {"DTMF", ConfirmDtmf, RepairDtmf},
    {"2-Tone", ConfirmTwoTone, RepairTwoTone},         {"5-Tone", ConfirmFiveTone, RepairFiveTone},
};

TEST(UnchangedOnOk, ConfirmingAnEditorWritesTheBytesItRead) {
  std::mt19937 rng(2323);
  int settled = 0;
  for (int round = 0; round < 200; ++round) {
    const RadioImage random = testing::RandomImage(rng);
    for (const bool featuresOn : {true, false}) {
      const auto read = Read(random, featuresOn);
      if (!read) continue;
      ++settled;
      for (const Editor& editor : kEditors) {
        for (const bool repick : {false, true}) {
          SCOPED_TRACE(::testing::Message() << "round " << round << ", features " << (featuresOn ? "on" : "off")
                                            << ", " << editor.name << " editor" << (repick ? ", re-picked" : ""));
          AppState after = *read;
          editor.confirm(after, repick);
          AppState expected = *read;
          editor.repair(expected, after);
          const auto want = Written(expected);
          const auto got = Written(after);
          ASSERT_TRUE(want && got);
          EXPECT_TRUE(*want == *got) << Differences(*want, *got);
        }
      }
    }
  }
  // Every random image reads back as it was written: the property is tested
  // on all of them.
  EXPECT_EQ(settled, 400);
}

// What a read gives and what every editor's OK makes of it is something the
// radio holds as it stands: the check finds no error in it.
TEST(UnchangedOnOk, ReadAndConfirmedConfigurationsCheckWithoutError) {
  std::mt19937 rng(3232);
  int checked = 0;
  for (int round = 0; round < 60; ++round) {
    const auto read = Read(testing::RandomImage(rng), round % 2 == 0);
    if (!read) continue;
    AppState state = *read;
    for (int step = 0; step <= static_cast<int>(std::size(kEditors)); ++step) {
      if (step > 0) kEditors[step - 1].confirm(state, round % 3 == 0);
      SCOPED_TRACE(::testing::Message() << "round " << round << (step > 0 ? ", after the " : ", as read")
                                        << (step > 0 ? kEditors[step - 1].name : "") << (step > 0 ? " editor" : ""));
      for (const Problem& p : CheckConfiguration(state))
        if (p.level == ProblemLevel::Error) ADD_FAILURE() << ProblemLine(p, English());
      ++checked;
    }
  }
  EXPECT_EQ(checked, 60 * static_cast<int>(std::size(kEditors) + 1));
}

TEST(UnchangedOnOk, PrintingEverySectionChangesNothing) {
  std::mt19937 rng(1717);
  for (int round = 0; round < 50; ++round) {
    const auto read = Read(testing::RandomImage(rng), round % 2 == 0);
    if (!read) continue;
    AppState state = *read;
    const Report report = BuildReport(state, English(), PrintSelection::All(), {});
    EXPECT_FALSE(report.pages.empty());
    EXPECT_EQ(state.config, read->config);
    EXPECT_EQ(state.channels, read->channels);
  }
}

}  // namespace
}  // namespace tolvaro
