// CSV files as the common programming tools write and read them: power in
// watts, rows with a trailing comma, a byte-order mark, every line end, TSQL
// with one tone column, long names, signed offsets, every reason of a row,
// reasons in the chosen language, an export those tools load, names a
// spreadsheet would run as formulas, and the same layout pasted from a
// spreadsheet. The fixtures are small files written for these rules.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/channels.h"
#include "core/value_tables.h"
#include "editors/channel_csv.h"
#include "editors/grid_paste.h"

namespace tolvaro {
namespace {

class CsvInteropTest : public ::testing::Test {
 protected:
  CsvInteropTest() { UseBand(3); }  // 136 - 174 MHz, 2.5 kHz raster

  void UseBand(std::int16_t code) {
    state.band.SetDataBand(code);
    state.channels.count = 0;
  }
  const ChannelRecord* Find(int number) const {
    const int i = FindChannelIndex(state.channels, number);
    return i < 0 ? nullptr : &state.channels.records[static_cast<std::size_t>(i)];
  }
  CsvImportResult Import(const std::string& csv) { return ImportChannelsCsv(state, en, csv); }

  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

TEST_F(CsvInteropTest, PowerInWattsGoesToTheNearestLevelAndLevelWordsStillRead) {
  struct Case {
    const char* power;
    TxPowerLevel level;
  };
  for (const Case& c : {Case{"5.0W", TxPowerLevel::High}, Case{"25W", TxPowerLevel::High},
                        Case{"8.0W", TxPowerLevel::High}, Case{"4.0W", TxPowerLevel::High},
                        Case{"2.0W", TxPowerLevel::Middle}, Case{"2.5w", TxPowerLevel::Middle},
                        Case{"0.5W", TxPowerLevel::Low}, Case{"1", TxPowerLevel::Low},
                        Case{"1.5W", TxPowerLevel::Middle}, Case{"3.9W", TxPowerLevel::High},
                        Case{"3.9", TxPowerLevel::High}, Case{"0.9w", TxPowerLevel::Low},
                        Case{"Low", TxPowerLevel::Low}, Case{"Mid", TxPowerLevel::Middle},
                        Case{"High", TxPowerLevel::High}}) {
    SCOPED_TRACE(c.power);
    state.channels.count = 0;
    const auto result = Import(std::string("Location,Frequency,Power\n0,145.5,") + c.power + "\n");
    ASSERT_TRUE(result.refused.empty()) << CsvProblemText(result.refused.front());
    ASSERT_NE(Find(1), nullptr);
    EXPECT_EQ(Find(1)->TxPower, c.level);
  }
  for (const char* bad : {"W", "-3W", "lots"}) {
    state.channels.count = 0;
    const auto result = Import(std::string("Location,Frequency,Power\n0,145.5,") + bad + "\n");
    ASSERT_EQ(result.refused.size(), 1u) << bad;
    EXPECT_NE(result.refused[0].reason.find("Power"), std::string::npos) << result.refused[0].reason;
    EXPECT_EQ(Find(1), nullptr);
  }
}

// The form of a file: byte-order mark, line ends, rows longer or shorter
// than the header. Each file holds two good rows and, where given, a bad one
// whose line number must be right.
TEST_F(CsvInteropTest, FileFormsThatCommonToolsWrite) {
  struct Case {
    const char* what;
    std::string csv;
    int stored;
    int refusedLine;  // 0: none refused
  };
  const Case cases[] = {
      {"CRLF", "Location,Frequency\r\n0,145.5\r\n1,146.5\r\n", 2, 0},
      {"LF", "Location,Frequency\n0,145.5\n1,146.5\n", 2, 0},
      {"bare CR", "Location,Frequency\r0,145.5\r1,146.5\r2,530\r", 2, 4},
      {"mixed", "Location,Frequency\r\n0,145.5\r1,146.5\n2,530", 2, 4},
      {"byte-order mark", "\xEF\xBB\xBFLocation,Frequency\r\n0,145.5\r\n1,146.5\r\n", 2, 0},
      {"trailing commas", "Location,Frequency,Name\n0,145.5,A,\n1,146.5,B,,extra\n", 2, 0},
      {"shorter row", "Location,Frequency,Name\n0,145.5,A\n1,146.5,B\n2,147.5\n", 2, 4},
      {"a line break inside a quoted field",
       "Location,Name,Frequency,Comment\r0,A,145.5,\"two\rlines\"\r1,C,146.5,\r2,D,x,\r", 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.channels.count = 0;
    const auto result = Import(c.csv);
    EXPECT_EQ(result.stored, c.stored);
    if (c.refusedLine == 0) {
      EXPECT_TRUE(result.refused.empty()) << CsvProblemText(result.refused.front());
    } else {
      ASSERT_EQ(result.refused.size(), 1u);
      EXPECT_EQ(result.refused[0].line, c.refusedLine) << result.refused[0].reason;
    }
  }
}

TEST_F(CsvInteropTest, TonesNamesAndOffsetsAsCommonFilesHoldThem) {
  struct Case {
    const char* what;
    std::string row;  // after the header below
    std::function<void(const ChannelRecord&)> expect;
    const char* notice = nullptr;  // words of the notice
  };
  const std::string header = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq\n";
  const Case cases[] = {
      {"TSQL with only the transmit tone column", "0,RPT,145.5,,0,TSQL,100.0",
       [](const ChannelRecord& r) {
         EXPECT_EQ(r.TxToneMode, ToneMode::Ctcss);
         EXPECT_EQ(r.RxToneMode, ToneMode::Ctcss);
         EXPECT_EQ(CtcssToneText(r.TxCtcssIndex), "100.0");
         EXPECT_EQ(CtcssToneText(r.RxCtcssIndex), "100.0");
       }},
      {"a name of 7 characters is whole, with no notice", "0,SEVENCH,145.5,,0,,",
       [](const ChannelRecord& r) { EXPECT_EQ(r.Name.Text(), "SEVENCH"); }},
      {"a name longer than 7 characters is cut", "0,KANEPOPO,145.5,,0,,",
       [](const ChannelRecord& r) { EXPECT_EQ(r.Name.Text(), "KANEPOP"); },
       "name \"KANEPOPO\" was cut to \"KANEPOP\""},
      {"a negative offset counts by its magnitude in the Duplex direction", "0,A,145.5,-,-0.6,,",
       [](const ChannelRecord& r) {
         EXPECT_EQ(r.OffsetDirection, OffsetSign::Minus);
         EXPECT_EQ(r.TxOffset.Text(), "000060000");
       }},
      {"and never turns + into -", "0,A,145.5,+,-0.6,,",
       [](const ChannelRecord& r) {
         EXPECT_EQ(r.OffsetDirection, OffsetSign::Plus);
         EXPECT_EQ(r.TxOffset.Text(), "000060000");
       }},
      {"a frequency off the raster is moved, with a notice", "0,A,145.5013,,0,,",
       [](const ChannelRecord& r) { EXPECT_EQ(r.RxFreq.Text(), "014550000"); },
       "receive 145.5013 MHz was moved to 145.50000 MHz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.channels.count = 0;
    const auto result = Import(header + c.row + "\n");
    ASSERT_TRUE(result.refused.empty()) << CsvProblemText(result.refused.front());
    ASSERT_NE(Find(1), nullptr);
    c.expect(*Find(1));
    if (c.notice != nullptr) {
      ASSERT_EQ(result.notices.size(), 1u);
      EXPECT_NE(result.notices[0].reason.find(c.notice), std::string::npos) << result.notices[0].reason;
    } else {
      EXPECT_TRUE(result.notices.empty()) << result.notices.front().reason;
    }
  }

  state.channels.count = 0;
  const auto steps = Import("Location,Frequency,TStep\n0,145.5,15.00\n");
  ASSERT_EQ(steps.stored, 1);
  ASSERT_EQ(steps.notices.size(), 1u);
  EXPECT_NE(steps.notices[0].reason.find("TStep 15.00 kHz"), std::string::npos) << steps.notices[0].reason;
}

// PMR446 in a UHF band with a 5 kHz raster: "446.00625" is kept, the
// 6.25 kHz raster being one the radio holds; "446.003" moves to the raster.
TEST_F(CsvInteropTest, UhfRasterNotice) {
  UseBand(49);
  const auto result = Import("Location,Frequency\n0,446.00625\n1,446.003\n");
  ASSERT_TRUE(result.refused.empty()) << CsvProblemText(result.refused.front());
  ASSERT_NE(Find(1), nullptr);
  EXPECT_EQ(Find(1)->RxFreq.Text(), "044600625");
  ASSERT_EQ(result.notices.size(), 1u);
  EXPECT_EQ(result.notices[0].line, 3);
  EXPECT_NE(result.notices[0].reason.find("446.003 MHz was moved to 446.00000 MHz"), std::string::npos)
      << result.notices[0].reason;
}

TEST_F(CsvInteropTest, ARowIsRefusedWithAllItsReasons) {
  const auto result = Import(
      "Location,Frequency,Duplex,Offset,Tone,rToneFreq,Mode,Skip,Power\n"
      "0,530,x,0,Tone,99.9,AM,Q,lots\n");
  ASSERT_EQ(result.refused.size(), 1u);
  const std::string& reason = result.refused[0].reason;
  for (const char* words : {"Duplex \"x\"", "rToneFreq 99.9 Hz", "Mode \"AM\"", "Skip \"Q\"", "Power \"lots\""})
    EXPECT_NE(reason.find(words), std::string::npos) << words << " in " << reason;
  // With the row's own values read, the band check adds its reason too.
  const auto band = Import("Location,Frequency,Mode\n0,530,AM\n");
  ASSERT_EQ(band.refused.size(), 1u);
  EXPECT_NE(band.refused[0].reason.find("Mode \"AM\""), std::string::npos) << band.refused[0].reason;
  EXPECT_NE(band.refused[0].reason.find("receive 530 MHz is outside the band"), std::string::npos)
      << band.refused[0].reason;
  EXPECT_EQ(state.channels.count, 0);
}

TEST_F(CsvInteropTest, ReasonsFollowTheChosenLanguage) {
  const Language zh = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::Chinese);
  const auto result = ImportChannelsCsv(state, zh, "Location,Frequency,Mode\n0,530,AM\n");
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_NE(result.refused[0].reason.find("本机不支持 Mode \"AM\""), std::string::npos) << result.refused[0].reason;
  EXPECT_NE(result.refused[0].reason.find("超出频段"), std::string::npos) << result.refused[0].reason;
  EXPECT_EQ(CsvProblemText(result.refused[0], LanguageIndex::Chinese).rfind("第 2 行：", 0), 0u);
}

// Values from the file are quoted short and with their control characters
// escaped: a 50 MB name never makes a 50 MB message.
TEST_F(CsvInteropTest, ReasonsQuoteAFewDozenCharactersWithoutControls) {
  const std::string longMode(100000, 'M');
  const auto result = Import("Location,Frequency,Mode,Name\n0,145.5," + longMode.substr(0, 900) +
                             ",\"\x1B[2J\"\n1,145.5," + longMode + ",A\n");
  ASSERT_EQ(result.refused.size(), 2u);
  const std::string& first = result.refused[0].reason;
  EXPECT_LT(first.size(), 300u) << first;
  EXPECT_NE(first.find("MMM...\""), std::string::npos) << first;
  EXPECT_NE(first.find("\\x1B[2J"), std::string::npos) << first;
  EXPECT_EQ(first.find('\x1B'), std::string::npos);
  EXPECT_NE(result.refused[1].reason.find("longer than 1024"), std::string::npos) << result.refused[1].reason;
}

TEST_F(CsvInteropTest, ExportIsReadByTheCommonReaderRulesAndComesBackExactly) {
  ChannelRecord high = BlankChannel(1);
  high.InUse = ChannelUse::Defined;
  high.RxFreq = FixedText<9>::From("014550000");
  high.Name = FixedText<7>::From("=SUM(A)");
  ChannelRecord middle = high;
  middle.Number = 2;
  middle.TxPower = TxPowerLevel::Middle;
  middle.Name = FixedText<7>::From("'QUOTE ");
  middle.OffsetDirection = OffsetSign::Minus;
  middle.TxOffset = FixedText<9>::From("000060000");
  middle.TxToneMode = middle.RxToneMode = ToneMode::Dcs;
  middle.TxDcsCode = middle.RxDcsCode = 0754;
  middle.RxDcsInverted = true;
  ChannelRecord low = high;
  low.Number = 3;
  low.TxPower = TxPowerLevel::Low;
  low.Name = FixedText<7>::From("@home  ");
  low.Bandwidth = ChannelBandwidth::Khz12_5;
  for (const auto& r : {high, middle, low}) state.channels.records[static_cast<std::size_t>(state.channels.count++)] = r;

  const std::string exported = ExportChannelsCsv(state);
  const std::string expected =
      std::string(kChannelCsvHeader) + "\r\n" +
      "0,'=SUM(A),145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,2.50,,5.0W,,,,,\r\n"
      "1,''QUOTE,145.500000,-,0.600000,DTCS,88.5,88.5,754,NR,754,Tone->Tone,FM,2.50,,2.0W,,,,,\r\n"
      "2,'@home,145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,2.50,,0.5W,,,,,\r\n";
  EXPECT_EQ(exported, expected);

  // Into an empty configuration: every carried field, names without the guard.
  const ChannelList original = state.channels;
  state.channels.count = 0;
  const auto result = Import(exported);
  EXPECT_TRUE(result.refused.empty()) << CsvProblemText(result.refused.front());
  EXPECT_EQ(result.stored, 3);
  for (int number : {1, 2, 3}) {
    SCOPED_TRACE(number);
    const auto& before = original.records[static_cast<std::size_t>(number - 1)];
    ASSERT_NE(Find(number), nullptr);
    EXPECT_EQ(Find(number)->Name, before.Name);
    EXPECT_EQ(Find(number)->TxPower, before.TxPower);
    EXPECT_EQ(Find(number)->TxOffset, before.TxOffset);
    EXPECT_EQ(Find(number)->OffsetDirection, before.OffsetDirection);
    EXPECT_EQ(Find(number)->RxDcsInverted, before.RxDcsInverted);
  }
  EXPECT_EQ(ExportChannelsCsv(state), exported);

  // A stored power outside the three levels is written as the level the
  // editor shows, and the same configuration keeps its value on import.
  state.channels.records[0].TxPower = FromStoredValue<TxPowerLevel>(3);
  state.channels.records[1].TxPower = FromStoredValue<TxPowerLevel>(7);
  const std::string odd = ExportChannelsCsv(state);
  EXPECT_NE(odd.find(",FM,2.50,,0.5W,"), std::string::npos) << odd;
  EXPECT_NE(odd.find(",DTCS,88.5,88.5,754,NR,754,Tone->Tone,FM,2.50,,5.0W,"), std::string::npos) << odd;
  const ChannelList held = state.channels;
  EXPECT_TRUE(Import(odd).refused.empty());
  EXPECT_EQ(state.channels.records[0], held.records[0]);
  EXPECT_EQ(state.channels.records[1], held.records[1]);
}

// Every name a spreadsheet would run as a formula is written after an
// apostrophe (as is a name starting with one), and import drops it again.
TEST_F(CsvInteropTest, NamesThatLookLikeFormulasAreGuarded) {
  const std::pair<const char*, const char*> cases[] = {
      {"+5DB", "'+5DB"}, {"-3DB", "'-3DB"}, {"=A1", "'=A1"}, {"@HOME", "'@HOME"},
      {"'Q", "''Q"},     {"A+B", "A+B"},    {"PLAIN", "PLAIN"}};
  for (const auto& [name, written] : cases) {
    SCOPED_TRACE(name);
    state.channels.count = 0;
    ChannelRecord r = BlankChannel(1);
    r.InUse = ChannelUse::Defined;
    r.RxFreq = FixedText<9>::From("014550000");
    r.Name = FixedText<7>::From(std::string(name) + std::string(7 - std::strlen(name), ' '));
    state.channels.records[0] = r;
    state.channels.count = 1;
    const std::string exported = ExportChannelsCsv(state);
    EXPECT_NE(exported.find(std::string("\r\n0,") + written + ",145.500000,"), std::string::npos) << exported;
    state.channels.count = 0;
    EXPECT_TRUE(Import(exported).refused.empty());
    ASSERT_NE(Find(1), nullptr);
    EXPECT_EQ(Find(1)->Name, r.Name);
  }
}

// "TSQL-R" and "DTCS-R" are a tone the channel decodes and does not send:
// they import as a receive tone alone, and export writes them for such a
// channel (the tone in both tone columns, the code in both code columns).
TEST_F(CsvInteropTest, DecodeOnlyTonesImportAndExport) {
  struct Case {
    const char* row;  // Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode
    const char* receive;
  };
  const Case cases[] = {
      {"TSQL-R,88.5,100.0,023,NN,023", "100.0"},
      {"TSQL-R,131.8,,023,NN,023", "131.8"},  // only one tone column filled
      {"DTCS-R,88.5,88.5,754,NN,023", "D754N"},
      {"DTCS-R,88.5,88.5,754,NR,023", "D754I"},
  };
  const std::string header = "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    state.channels.count = 0;
    const auto result = Import(header + "0,145.5," + c.row + "\n");
    ASSERT_TRUE(result.refused.empty()) << CsvProblemText(result.refused.front());
    ASSERT_NE(Find(1), nullptr);
    const ChannelRecord& r = *Find(1);
    EXPECT_EQ(r.TxToneMode, ToneMode::None);
    const std::string shown = r.RxToneMode == ToneMode::Ctcss ? CtcssToneText(r.RxCtcssIndex)
                              : r.RxToneMode == ToneMode::Dcs ? DcsDisplayText(r.RxDcsCode, r.RxDcsInverted.On())
                                                              : std::string("none");
    EXPECT_EQ(shown, c.receive);
  }
  const auto bad = Import(header + "0,145.5,DTCS-R,88.5,88.5,789,NN,023\n");
  ASSERT_EQ(bad.refused.size(), 1u);
  EXPECT_NE(bad.refused[0].reason.find("DtcsCode \"789\""), std::string::npos) << bad.refused[0].reason;

  state.channels.count = 0;
  ASSERT_TRUE(Import(header + "0,145.5,TSQL-R,88.5,100.0,023,NN,023\n1,146.5,DTCS-R,88.5,88.5,754,NR,023\n")
                  .refused.empty());
  const std::string exported = ExportChannelsCsv(state);
  EXPECT_NE(exported.find("\r\n0,,145.500000,,0.000000,TSQL-R,100.0,100.0,023,NN,023,"), std::string::npos)
      << exported;
  EXPECT_NE(exported.find("\r\n1,,146.500000,,0.000000,DTCS-R,88.5,88.5,754,NR,754,"), std::string::npos)
      << exported;
  const ChannelList held = state.channels;
  state.channels.count = 0;
  ASSERT_TRUE(Import(exported).refused.empty());
  EXPECT_EQ(state.channels, held);
}

// Cells copied from a spreadsheet that holds the CSV layout, header first,
// paste by the header's names; a block without one keeps the grid's order.
TEST_F(CsvInteropTest, SpreadsheetBlockWithTheHeaderPastesByColumnName) {
  const std::string block =
      "Frequency\tLocation\tName\tPower\tTone\trToneFreq\n"
      "146.52\t4\tCALL\t0.5W\tTone\t100.0\n"
      "530\t5\tFAR\tHigh\t\t\n"
      "147.1\t6\tLONGNAME\t5W\t\t\n";
  const auto problems = PasteTsv(state, en, block, 1, 1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("line 3: receive 530 MHz is outside the band"), std::string::npos) << problems[0];
  ASSERT_NE(Find(5), nullptr);  // Location 4 is channel 5, wherever the cursor is
  EXPECT_EQ(Find(5)->Name.Text(), "CALL");
  EXPECT_EQ(Find(5)->TxPower, TxPowerLevel::Low);
  EXPECT_EQ(CtcssToneText(Find(5)->TxCtcssIndex), "100.0");
  EXPECT_EQ(Find(6), nullptr);
  ASSERT_NE(Find(7), nullptr);
  EXPECT_EQ(Find(7)->Name.Text(), "LONGNAM");
  EXPECT_EQ(Find(1), nullptr);

  // Without a header the cells go by the grid's columns from the cursor.
  EXPECT_TRUE(PasteTsv(state, en, "145.5\t\tPLAIN", 1, 1).empty());
  ASSERT_NE(Find(1), nullptr);
  EXPECT_EQ(Find(1)->Name.Text(), "PLAIN");
}

// Pasted text of any size gives a few short lines: cells beyond the last
// column are counted per row, rows beyond the grid make one line.
TEST_F(CsvInteropTest, AHugePasteGivesAFewShortLines) {
  const auto wide = PasteTsv(state, en, "145.5" + std::string(1000000, '\t') + "\n", 1, 1);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_NE(wide[0].find(": 999992 cells beyond the last column"), std::string::npos) << wide[0];
  ASSERT_NE(Find(1), nullptr);  // the cells that fit are stored

  const auto tall = PasteTsv(state, en, "146.5\n" + std::string(500000, '\n') + std::string(100000, 'x'), 200, 1);
  ASSERT_EQ(tall.size(), 1u);
  EXPECT_NE(tall[0].find(" after it: beyond the last row of the grid"), std::string::npos) << tall[0];
  ASSERT_NE(Find(200), nullptr);

  const auto longCell = PasteTsv(state, en, std::string(100000, '9'), 1, 1);
  ASSERT_EQ(longCell.size(), 1u);
  EXPECT_LT(longCell[0].size(), 200u) << longCell[0];
}

}  // namespace
}  // namespace tolvaro
