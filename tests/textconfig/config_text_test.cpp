// The configuration as a text file: every byte of the data file pair comes
// back from the text, the text of a configuration is always the same, and a
// hand-edited text is refused with the line and column of each problem.

#include "textconfig/config_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

#include "config/regions.h"
#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "files/data_file_format.h"
#include "files/default_data.h"
#include "link/demo_radio.h"
#include "support/random_image.h"

namespace tolvaro {
namespace {

struct Pair {
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> channels;
};

Pair PairOf(const TextConfiguration& c) {
  return {DataFileBytes(c.config, c.channels.count), ChannelFileBytes(c.channels)};
}

// The text of a configuration, and what reading it gives.
TextConfiguration ThroughText(const TextConfiguration& c, std::string& text) {
  text = ConfigurationText(c.config, c.channels);
  const ReadTextResult read = ReadConfigurationText(text);
  EXPECT_TRUE(read.Ok()) << ProblemLines("written.yaml", read.problems) << text;
  return read.configuration;
}

// Pair -> text -> pair gives the same bytes, and text -> pair -> text the same text.
void ExpectExact(const TextConfiguration& c, const std::string& what) {
  std::string text;
  const TextConfiguration back = ThroughText(c, text);
  const Pair before = PairOf(c), after = PairOf(back);
  EXPECT_EQ(after.data, before.data) << what << ": data file\n" << text;
  EXPECT_EQ(after.channels, before.channels) << what << ": channel file\n" << text;
  EXPECT_EQ(ConfigurationText(back.config, back.channels), text) << what;
}

// Bytes biased towards those that end or cut fields, as the random images.
std::uint8_t RandomByte(std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 9), any(0, 255), digit('0', '9');
  switch (kind(rng)) {
    case 0: return 0x00;
    case 1: return 0xFF;
    case 2: case 3: return static_cast<std::uint8_t>(digit(rng));
    case 4: return ' ';
    default: return static_cast<std::uint8_t>(any(rng));
  }
}

// A data file pair of random bytes: every field, reserved ones included,
// holds whatever a damaged or foreign file could; only the channel count and
// the channel Numbers are what a file must hold to be opened at all.
TextConfiguration RandomPair(std::mt19937& rng) {
  std::vector<std::uint8_t> data(kDataFileSize);
  for (auto& b : data) b = RandomByte(rng);
  const int count = std::uniform_int_distribution<int>(0, kSlotCount)(rng);
  data[6791] = static_cast<std::uint8_t>(count);
  data[6792] = 0;
  std::vector<int> numbers(kSlotCount);
  std::iota(numbers.begin(), numbers.end(), 1);
  std::shuffle(numbers.begin(), numbers.end(), rng);
  std::vector<std::uint8_t> channels(static_cast<std::size_t>(count) * kChannelFileRecordSize);
  for (auto& b : channels) b = RandomByte(rng);
  for (int i = 0; i < count; ++i) {
    channels[static_cast<std::size_t>(i) * kChannelFileRecordSize] = static_cast<std::uint8_t>(numbers[i]);
    channels[static_cast<std::size_t>(i) * kChannelFileRecordSize + 1] = 0;
  }
  TextConfiguration c;
  std::int16_t parsedCount = 0;
  EXPECT_TRUE(ParseDataFile(data, c.config, parsedCount));
  EXPECT_TRUE(ParseChannelFile(channels, parsedCount, c.channels));
  EXPECT_EQ(PairOf(c).data, data) << "the data file's own round trip";
  return c;
}

TextConfiguration Decoded(const RadioImage& image, std::int16_t band) {
  AppState state;
  SetDefaultData(state.config);
  state.band.SetDataBand(band);
  state.config.DataBandCode = band;
  state.image = image;
  DecodeAllRegions(state);
  return {state.config, state.channels};
}

// Each pair fills every field of up to 203 channels and every entry with
// random bytes, so fewer rounds than the images cover as much.
TEST(ConfigText, RandomPairsComeBackByteForByte) {
  std::mt19937 rng(33);
  for (int round = 0; round < 60; ++round) {
    ExpectExact(RandomPair(rng), "random pair " + std::to_string(round));
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(ConfigText, ConfigurationsReadFromRandomImagesComeBack) {
  std::mt19937 rng(3333);
  for (int round = 0; round < 200; ++round) {
    ExpectExact(Decoded(testing::RandomImage(rng), round % 2 ? 0x31 : 0x22), "random image " + std::to_string(round));
    if (::testing::Test::HasFailure()) return;
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The demo radio of each model: the text people review and keep.
TEST(ConfigText, DemoConfigurationsMatchTheirSavedText) {
  for (const auto& [band, name] : {std::pair{0x31, "demo_uhf.yaml"}, std::pair{0x22, "demo_vhf.yaml"}}) {
    const TextConfiguration demo = Decoded(DemoRadioImage(static_cast<std::uint8_t>(band)), band);
    const std::string text = ConfigurationText(demo.config, demo.channels);
    const std::string path = std::string(TOLVARO_TEXT_GOLDEN_DIR) + "/" + name;
    if (text != ReadFile(path)) {
      std::ofstream(path + ".actual", std::ios::binary) << text;
      ADD_FAILURE() << name << " differs from the saved text; the new text is in " << path << ".actual";
    }
    ExpectExact(demo, name);
  }
}

// A text that names only the format is a new configuration: the record
// defaults and the VFO channel in the middle of the band.
TEST(ConfigText, KeysLeftOutHaveTheValuesOfANewConfiguration) {
  const ReadTextResult read = ReadConfigurationText("# kept in git\nformat: 1   # the first format\n");
  ASSERT_TRUE(read.Ok()) << ProblemLines("t.yaml", read.problems);
  AppState fresh;
  NewConfiguration(fresh, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = ""});
  EXPECT_EQ(read.configuration.config, fresh.config);
  EXPECT_EQ(read.configuration.channels, fresh.channels);

  // In a channel, a key left out is a new record's value.
  const ReadTextResult one = ReadConfigurationText("format: 1\nchannels:\n  - Number: PA\n    RxFreq: 438.5\n");
  ASSERT_TRUE(one.Ok()) << ProblemLines("t.yaml", one.problems);
  ChannelRecord expected;
  expected.Number = kSlotPA + 1;
  expected.RxFreq = FixedText<9>::From("043850000");
  ASSERT_EQ(one.configuration.channels.count, 1);
  EXPECT_EQ(one.configuration.channels.records[0], expected);
}

// Values are read as text by the program's own conversions: an unquoted DCS
// code with a leading zero is the code D023 (stored 19), not octal or decimal
// 23; references are the radio's own keys.
TEST(ConfigText, ValuesAreReadAsTheEditorsShowThem) {
  const ReadTextResult read = ReadConfigurationText(
      "format: 1\n"
      "channels:\n"
      "  - Number: 199\n"
      "    InUse: 1\n"
      "    RxFreq: 145.025\n"
      "    RxToneMode: DCS\n"
      "    RxDcsCode: 023\n"
      "    TxCtcssIndex: 88.5\n"
      "    DtmfCode: M16\n"
      "    FiveToneCode: 100\n"
      "    Name: Caf\xC3\xA9\n"
      "scan: {PriorityChannel1: VFO, PriorityChannel2: none}\n"
      "alert: {AlarmIdType: 1, AlarmIdCode: M4}\n");
  ASSERT_TRUE(read.Ok()) << ProblemLines("t.yaml", read.problems);
  const ChannelRecord& c = read.configuration.channels.records[0];
  EXPECT_EQ(c.Number, 200);
  EXPECT_EQ(c.RxFreq.View(), "014502500");
  EXPECT_EQ(c.RxToneMode, ToneMode::Dcs);
  EXPECT_EQ(c.RxDcsCode, 19);
  EXPECT_EQ(c.TxCtcssIndex, 9);
  EXPECT_EQ(c.DtmfCode, 15);
  EXPECT_EQ(c.FiveToneCode, 99);
  EXPECT_EQ(c.Name.View(), "Caf\xE9   ");
  EXPECT_EQ(read.configuration.config.Scan->PriorityChannel1, kSlotVFO + 1);
  EXPECT_EQ(read.configuration.config.Scan->PriorityChannel2, 0);
  EXPECT_EQ(read.configuration.config.Alert->AlarmIdCode, 3);
}

struct Refusal {
  const char* what;
  std::string text;
  int line;
  int column;
  const char* message;  // a part of the message
};

TEST(ConfigText, RefusesHandWrittenMistakesWithLineAndColumn) {
  const std::string channel = "format: 1\nchannels:\n  - Number: 0\n";
  const Refusal refusals[] = {
      {"duplicate key", "format: 1\nband: 49\nband: 50\n", 3, 1, "\"band\" is given twice"},
      {"unknown key", "format: 1\noptions:\n  Colour: 3\n", 3, 3, "unknown key \"Colour\""},
      {"newer format", "format: 99\nband: 49\n", 1, 9, "format: 99 is newer than this program reads"},
      {"no format", "band: 49\n", 1, 1, "format: missing"},
      {"DTMF memory M17", channel + "    DtmfCode: M17\n", 4, 15, "\"M17\" is not a DTMF memory (M1..M16)"},
      {"9-character name", channel + "    Name: \"ABCDEFGHI\"\n", 4, 11, "9 characters where the field holds at most 7"},
      {"bytes 0xFF written as characters", channel + "    Name: \"AB\xFF\"\n", 4, 11, "Name:"},
      {"a control character", channel + "    Name: \"A\\tB\"\n", 4, 11, "control character"},
      {"octal DCS out of the list", channel + "    RxDcsCode: 089\n", 4, 16, "not a DCS code"},
      {"channel reference of the wrong kind", "format: 1\nscan:\n  PriorityChannel1: M3\n", 3, 21,
       "\"M3\" is not a channel"},
      {"5-Tone entry where the type is 5-Tone", "format: 1\nalert:\n  AlarmIdType: 2\n  AlarmIdCode: M3\n", 4, 16,
       "\"M3\" is not a 5-Tone entry (1..100)"},
      {"out of range", "format: 1\nscan:\n  ScanWaitTime: 256\n", 3, 17, "256 is out of range 0..255"},
      {"list item", channel + "    Bandwidth: 15K\n", 4, 16, "\"15K\" is not an item of the list"},
      {"frequency finer than 10 Hz", channel + "    RxFreq: 145.000001\n", 4, 13, "not a frequency"},
      {"hex of the wrong width", channel + "    Name: !hex 41 42\n", 4, 11, "holds 2 bytes where the field has 7"},
      {"channel twice", channel + "  - Number: 0\n", 4, 5, "channel 0 is listed twice"},
      {"channel without Number", "format: 1\nchannels:\n  - InUse: 1\n", 3, 5, "Number"},
      {"entry that does not exist", "format: 1\ntwoTone:\n  Entry:\n    32: {Free: 0}\n", 4, 5,
       "\"32\" is not a 2-Tone entry (0..31)"},
      {"unknown tag", "format: 1\nband: !int 49\n", 2, 7, "unknown tag"},
      {"not YAML", "format: 1\nchannels: [\n", 3, 1, ""},
      {"an empty value, placed at its key", channel + "    Name:\n    InUse: 1\n", 4, 5, "Name: a value is expected"},
      {"a second document", "format: 1\n---\nformat: 1\n", 3, 1, "one document"},
  };
  for (const Refusal& r : refusals) {
    const ReadTextResult read = ReadConfigurationText(r.text);
    ASSERT_FALSE(read.Ok()) << r.what;
    const TextProblem& p = read.problems.front();
    EXPECT_EQ(std::pair(p.line, p.column), std::pair(r.line, r.column)) << r.what << ": " << p.message;
    EXPECT_NE(p.message.find(r.message), std::string::npos) << r.what << ": " << p.message;
  }
}

// Every problem of a text is listed, in the order of the text, as FILE:LINE:COLUMN.
TEST(ConfigText, ListsEveryProblem) {
  const ReadTextResult read = ReadConfigurationText(
      "format: 1\n"
      "scan:\n"
      "  ScanWaitTime: -1\n"
      "  Nonsense: 1\n"
      "channels:\n"
      "  - Number: 7\n"
      "    TxPower: Huge\n"
      "scan:\n"
      "  ScanMode: 1\n");
  EXPECT_EQ(ProblemLines("radio.yaml", read.problems),
            "radio.yaml:3:17: ScanWaitTime: -1 is out of range 0..255\n"
            "radio.yaml:4:3: scan: unknown key \"Nonsense\"\n"
            "radio.yaml:7:14: TxPower: \"Huge\" is not an item of the list (\"High\", \"Middle\", \"Low\")\n"
            "radio.yaml:8:1: configuration: key \"scan\" is given twice\n");
}

// Stored values no list names and texts that characters would not give back
// are written so that they come back: `!raw` and `!hex`.
TEST(ConfigText, WritesOddValuesExactly) {
  TextConfiguration c;
  SetDefaultData(c.config);
  ChannelRecord r;
  r.Number = 5;
  r.InUse = ChannelUse::Defined;
  r.RxFreq = FixedText<9>::From("04A550000");
  r.Name = FixedText<7>::WithNul("AB");
  r.RxCtcssIndex = 60;
  r.DtmfCode = 16;
  r.AuxMode = 3;
  c.channels.records[0] = r;
  c.channels.count = 1;
  c.config.Options->PowerOnMessage = FixedText<7>::From("Hi");
  std::string text;
  ThroughText(c, text);
  for (const char* line : {"RxFreq: !hex 30 34 41 35 35 30 30 30 30", "Name: !hex 41 42 00 20 20 20 20",
                           "RxCtcssIndex: !raw 60", "DtmfCode: !raw 16", "keep:\n      AuxMode: 3",
                           "PowerOnMessage: \"Hi\""}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  ExpectExact(c, "odd values");
}

TEST(ConfigText, KnowsItsFileNames) {
  EXPECT_TRUE(IsConfigurationTextName("radio.yaml"));
  EXPECT_TRUE(IsConfigurationTextName("/a/b/RADIO.YAML"));
  EXPECT_FALSE(IsConfigurationTextName("radio.dat"));
  EXPECT_FALSE(IsConfigurationTextName(".yaml"));
}

}  // namespace
}  // namespace tolvaro
