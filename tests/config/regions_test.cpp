#include "config/regions.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/alert_settings.h"
#include "core/comm_book.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "support/random_signalling.h"
#include "support/settled_texts.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

// A state whose every group leaves a recognisable byte in the image.
std::unique_ptr<AppState> MarkedState() {
  auto state = std::make_unique<AppState>();
  auto& c = state->config;
  c.Scan->ScanMode = ScanModeSetting::On;
  c.Alert->AlarmMode = 2;
  ChannelRecord ch;
  ch.Number = 1;
  ch.InUse = ChannelUse::Defined;
  ch.RxFreq = FixedText<9>::From("014502500");
  state->channels.records[0] = ch;
  state->channels.count = 1;
  c.Book[0].CallId = FixedText<5>::WithNul("123");
  return state;
}

struct GroupMark {
  const char* group;
  std::size_t address;
  std::uint8_t written;  // the byte the marked state leaves there
};
// In the order of the whole-image encode.
const GroupMark kMarks[] = {
    {"scan", 944, 1},        {"alert", 928, 2},       {"channels", 256, 0xFE}, {"options", 992, 'W'},
    {"5-Tone", 804, 7},      {"2-Tone", 2816, 0x48},  {"DTMF", 736, 14},       {"book", 6528, '1'},
};

TEST(Regions, AFailingGroupStopsTheGroupsAfterIt) {
  struct Case {
    const char* what;
    void (*breakIt)(AppState&);
    int failing;  // index into kMarks, -1 = none
    const char* message;
    const char* details;  // where the encoder stopped
  };
  const Case cases[] = {
      {"nothing fails", [](AppState&) {}, -1, nullptr, nullptr},
      {"channel value beyond a byte", [](AppState& s) { s.channels.records[0].StepIndex = 300; }, 2,
       "SetCommDataByFrequencyError", "Region: channels\nItem: channel 0\nField: StepIndex"},
      {"channel tone mode beyond its bits", [](AppState& s) { s.channels.records[0].TxToneMode = ToneMode{4}; }, 2,
       "SetCommDataByFrequencyError", "Region: channels\nItem: channel 0\nField: TxToneMode"},
      {"option value beyond a byte", [](AppState& s) { s.config.Options->Option1702 = 300; }, 3,
       "SetCommDataByOptionError", "Region: options\nField: Option1702\nImage address: 0x0220"},
      {"option flag neither 0 nor 1", [](AppState& s) { s.config.Options->InitializationKey = CheckFlag::FromStored(2); }, 3,
       "SetCommDataByOptionError",
       "Region: options\nField: FunctionOperation, InternalFunctionOperation, InitializationKey\n"
       "Image address: 0x0233"},
      {"5-Tone value beyond a byte", [](AppState& s) { s.config.FiveTone.FirstDigitDelay = 256; }, 4,
       "SetCommDataBy5ToneError", "Region: 5-Tone\nField: FirstDigitDelay\nImage address: 0x032F"},
      {"5-Tone entry digit not hexadecimal",
       [](AppState& s) {
         auto& e = s.config.FiveTone.Entry[2];
         e.Len = 3;
         e.Code = FixedText<40>::From("12X");
       },
       4, "SetCommDataBy5ToneError", "Region: 5-Tone\nItem: entry 3\nField: Code\nImage address: 0x0D45"},
      {"DTMF symbol not hexadecimal",
       [](AppState& s) { s.config.Dtmf.Memory[0] = {FixedText<24>::WithNul("X"), 1}; }, 6,
       "SetCommDataByDTMFError", "Region: DTMF\nItem: memory 1\nField: Code\nImage address: 0x0400"},
      {"DTMF delay beyond a byte", [](AppState& s) { s.config.Dtmf.PostSendDelay = 256; }, 6,
       "SetCommDataByDTMFError", "Region: DTMF\nField: PostSendDelay\nImage address: 0x02EE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto state = MarkedState();
    c.breakIt(*state);
    ClearRadioImage(state->image);
    RadioImage cleared = state->image;
    ScriptedPrompt prompt;
    const bool ok = EncodeAllRegions(*state, prompt);
    EXPECT_EQ(ok, c.failing < 0);
    EXPECT_EQ(prompt.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    if (c.details != nullptr) {
      ASSERT_FALSE(prompt.Messages().empty());
      EXPECT_EQ(prompt.Messages().back().details, c.details);
    }
    for (int g = 0; g < static_cast<int>(std::size(kMarks)); ++g) {
      if (g == c.failing) continue;  // partly written
      const auto& m = kMarks[g];
      const bool expectWritten = c.failing < 0 || g < c.failing;
      EXPECT_EQ(state->image[m.address], expectWritten ? m.written : cleared[m.address])
          << m.group << (expectWritten ? " should be encoded" : " should be skipped");
    }
  }
}

TEST(Regions, DecodeCarriesTheOptionRegionsDtmfValuesAndIdentity) {
  auto state = std::make_unique<AppState>();
  ClearRadioImage(state->image);
  state->image[560] = 0x04;  // ANI on
  state->image[562] = 4;     // send time 300 ms
  state->image[820] = 150;   // decode time
  state->image[23] = 0x21;   // band code
  state->image[736] = 12;
  DecodeAllRegions(*state);
  EXPECT_EQ(state->config.Dtmf.AniEnabled, 1);
  EXPECT_EQ(state->config.Dtmf.SendTimeIndex, 4);
  EXPECT_EQ(state->config.Dtmf.Separator, 12);
  EXPECT_EQ(state->config.DecodeTime, 150);
  EXPECT_EQ(state->identity.BandCode, 0x21);

  // And the encode puts them back where they came from.
  ClearRadioImage(state->image);
  ScriptedPrompt prompt;
  ASSERT_TRUE(EncodeAllRegions(*state, prompt));
  EXPECT_EQ(state->image[560] & 0x04, 0x04);
  EXPECT_EQ(state->image[562], 4);
  EXPECT_EQ(state->image[820], 150);
}

TEST(Regions, RandomSignallingRecordsSurviveAWholeImageRoundTrip) {
  testing::SignallingRandom random(99);
  for (int round = 0; round < 20; ++round) {
    auto state = MarkedState();
    state->config.Dtmf = random.Dtmf();
    state->config.TwoTone = random.TwoTone();
    state->config.FiveTone = random.FiveTone();
    state->config.DecodeTime = random.Byte(0, 200);
    const ConfigRecord before = state->config;
    ClearRadioImage(state->image);
    ScriptedPrompt prompt;
    ASSERT_TRUE(EncodeAllRegions(*state, prompt));

    auto back = std::make_unique<AppState>();
    back->image = state->image;
    // Fields that the image does not hold come from the record decoded into.
    back->config.Dtmf.PttIdMode = before.Dtmf.PttIdMode;
    back->config.FiveTone = random.FiveTone();
    back->config.FiveTone.BeginCode.Free = before.FiveTone.BeginCode.Free;
    back->config.FiveTone.BeginCode.Spare = before.FiveTone.BeginCode.Spare;
    back->config.FiveTone.BeginCode.Name = before.FiveTone.BeginCode.Name;
    back->config.FiveTone.EndCode.Free = before.FiveTone.EndCode.Free;
    back->config.FiveTone.EndCode.Spare = before.FiveTone.EndCode.Spare;
    back->config.FiveTone.EndCode.Name = before.FiveTone.EndCode.Name;
    for (std::size_t j = 0; j < kFiveToneEntryCount; ++j)
      back->config.FiveTone.Entry[j].Spare = before.FiveTone.Entry[j].Spare;
    DecodeAllRegions(*back);
    ASSERT_EQ(back->config.Dtmf, before.Dtmf) << round;
    ASSERT_EQ(back->config.TwoTone, before.TwoTone) << round;
    ASSERT_EQ(back->config.FiveTone, before.FiveTone) << round;
    ASSERT_EQ(back->config.DecodeTime, before.DecodeTime) << round;
  }
}

// The book as readers see it: a name whose trailing spaces the encoder cut
// comes back NUL-terminated, which no reader can tell apart.
std::vector<std::string> VisibleBook(const CommBook& book) {
  std::vector<std::string> rows;
  for (const auto& e : book.entries)
    rows.push_back(std::to_string(e.Index) + "|" + e.CallId.Text() + "|" + e.Name.Text());
  return rows;
}

// Any 16 KiB the radio may send decodes; the records it gives encode without
// complaint, and decoding that image again gives the same records, the texts
// as readers see them (the book comes back in call-ID order, as its encoder
// sorts it). From then on a write and a read give the same bytes.
TEST(Regions, RandomImagesDecodeEncodeAndDecodeToTheSameRecords) {
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 40; ++round) {
    auto state = std::make_unique<AppState>();
    for (auto& b : state->image.All()) b = static_cast<std::uint8_t>(byte(rng));
    // Half the rounds look like a radio: mostly erased, with random islands.
    if (round % 2 == 1) {
      for (auto& b : state->image.All())
        if (byte(rng) < 160) b = byte(rng) < 128 ? 0x00 : 0xFF;
    }
    // A radio always has a VFO channel. (Without a valid one in the image the
    // first decode lists no VFO, and the cleared VFO slot of the re-encoded
    // image then decodes as a VFO at 000.00000 MHz.)
    for (std::size_t i = 0; i < 4; ++i) state->image[704 + i] = static_cast<std::uint8_t>(0x12 + 0x11 * i);
    DecodeAllRegions(*state);
    auto first = std::make_unique<AppState>(*state);
    SortCommBook(first->config.Book);

    ClearRadioImage(state->image);
    ScriptedPrompt prompt;
    ASSERT_TRUE(EncodeAllRegions(*state, prompt)) << "round " << round << ": " << ::testing::PrintToString(prompt.Texts());

    auto second = std::make_unique<AppState>(*state);
    DecodeAllRegions(*second);
    const ConfigRecord seen = testing::AsReadersSeeTexts(first->config);
    ASSERT_EQ(testing::AsReadersSeeTexts(second->config), seen) << round;
    ASSERT_EQ(VisibleBook(second->config.Book), VisibleBook(first->config.Book)) << round;
    ASSERT_EQ(second->config.Dtmf, first->config.Dtmf) << round;  // codes byte for byte
    ASSERT_EQ(second->config.FiveTone.Entry[0].Code, first->config.FiveTone.Entry[0].Code) << round;
    ASSERT_EQ(second->channels, first->channels) << round;

    // The bytes settle: a name of spaces before its NUL is written as seven
    // spaces, which read back as a full-width text and are then cut to an
    // empty name, so after two writes a write and a read change nothing.
    auto previous = std::move(second);
    for (int write = 2; write <= 3; ++write) {
      ClearRadioImage(previous->image);
      ASSERT_TRUE(EncodeAllRegions(*previous, prompt)) << round;
      auto next = std::make_unique<AppState>(*previous);
      DecodeAllRegions(*next);
      ASSERT_EQ(testing::AsReadersSeeTexts(next->config), seen) << round;
      if (write == 3) {
        ASSERT_EQ(next->config, previous->config) << round;
        ASSERT_EQ(next->channels, previous->channels) << round;
      }
      previous = std::move(next);
    }
  }
}

}  // namespace
}  // namespace tolvaro
