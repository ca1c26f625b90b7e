// Channels as CSV and as spreadsheet text: export then import gives back
// every field the CSV carries; a file written by hand in the common layout
// with every tone and duplex form imports; bad rows are refused with their
// line and reason while the good ones are stored; pasted cells are checked
// one by one.

#include "editors/channel_csv.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/channels.h"
#include "core/value_tables.h"
#include "editors/channel_editor.h"
#include "editors/channel_rows.h"
#include "editors/grid_paste.h"
#include "shell/grid_sheet.h"
#include "testing/scripted_prompt.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

class ChannelTableTest : public ::testing::Test {
 protected:
  ChannelTableTest() {
    state.band.SetDataBand(3);  // 136 - 174 MHz
    state.channels.count = 0;
  }

  const ChannelRecord* Find(int number) const {
    const int i = FindChannelIndex(state.channels, number);
    return i < 0 ? nullptr : &state.channels.records[static_cast<std::size_t>(i)];
  }

  // A channel made by the channel editor, as a user makes one.
  void Make(int number, const char* rx, const char* tx, const char* name, auto&& more) {
    ChannelEditorForm form(state, en, number, prompt);
    form.SetRxText(rx);
    form.txText = tx;
    for (std::size_t i = 0; i < 7; ++i) form.name[i] = i < std::strlen(name) ? std::string(1, name[i]) : "";
    more(form);
    ASSERT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Stored) << name;
  }

  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  ScriptedPrompt prompt;
};

// The fields a CSV row carries.
auto Carried(const ChannelRecord& r) {
  return std::make_tuple(r.Number, r.RxFreq, r.TxOffset, r.OffsetDirection, r.Name, r.TxInhibit, r.TxToneMode,
                         r.RxToneMode, r.TxToneMode == ToneMode::Ctcss ? r.TxCtcssIndex : -1,
                         r.RxToneMode == ToneMode::Ctcss ? r.RxCtcssIndex : -1,
                         r.TxToneMode == ToneMode::Dcs ? r.TxDcsCode : -1, r.RxToneMode == ToneMode::Dcs ? r.RxDcsCode : -1,
                         r.TxDcsInverted, r.RxDcsInverted, r.Bandwidth, r.StepIndex, r.ScanSkip, r.TxPower);
}

TEST_F(ChannelTableTest, ExportThenImportGivesBackEveryCarriedField) {
  Make(1, "145.500", "145.500", "SIMPLEX", [](auto&) {});
  Make(2, "145.150", "145.750", "RPT+", [](ChannelEditorForm& f) {
    f.ChooseToneType(f.tx, 1);
    f.tx.ctcss.Choose(13);  // 100.0
    f.power.Choose(2);
  });
  Make(3, "146.000", "145.400", "A,\"B\"", [](ChannelEditorForm& f) {
    f.ChooseToneType(f.tx, 1);
    f.ChooseToneType(f.rx, 1);
    f.tx.ctcss.Choose(19);
    f.rx.ctcss.Choose(19);
    f.bandwidth.Choose(2);
    f.scanSkip = true;
  });
  Make(10, "147.000", "147.000", "DCS", [](ChannelEditorForm& f) {
    f.ChooseToneType(f.tx, 2);
    f.ChooseToneType(f.rx, 2);
    f.tx.dcs.Choose(19);
    f.rx.dcs.Choose(19);
    f.rx.inverted = true;
    f.bandwidth.Choose(1);  // 20K stays 20K through "FM"
  });
  Make(11, "148.000", "148.000", "CROSS", [](ChannelEditorForm& f) {
    f.ChooseToneType(f.tx, 1);
    f.ChooseToneType(f.rx, 2);
    f.tx.ctcss.Choose(5);
    f.rx.dcs.Choose(492);
    f.step.Choose(3);
  });
  Make(200, "149.000", "149.000", "RXDCS", [](ChannelEditorForm& f) {
    f.ChooseToneType(f.rx, 2);
    f.rx.dcs.Choose(100);
    f.txInhibit = true;
  });
  Make(203, "150.000", "150.000", "VFO", [](auto&) {});  // "VFO" is not exported
  const ChannelList original = state.channels;
  const std::string exported = ExportChannelsCsv(state);
  EXPECT_TRUE(exported.starts_with(std::string(kChannelCsvHeader) + "\r\n"));
  EXPECT_NE(exported.find("\r\n2,\"A,\"\"B\"\"\",146.000000,-,0.600000,TSQL,"), std::string::npos) << exported;
  EXPECT_EQ(exported.find("150.000000"), std::string::npos);

  // Into an empty configuration and into the same one: the same channels.
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    if (empty) state.channels.count = 0;
    const auto result = ImportChannelsCsv(state, en, exported);
    EXPECT_TRUE(result.refused.empty()) << CsvProblemText(result.refused.front());
    EXPECT_EQ(result.stored, 6);
    for (int number : {1, 2, 3, 10, 11, 200}) {
      SCOPED_TRACE(number);
      ChannelRecord expected = original.records[static_cast<std::size_t>(FindChannelIndex(original, number))];
      // "FM" is the wide channel: a new channel takes 25K, an existing 20K one stays 20K.
      if (empty && expected.Bandwidth == ChannelBandwidth::Khz20) expected.Bandwidth = ChannelBandwidth::Khz25;
      ASSERT_NE(Find(number), nullptr);
      EXPECT_EQ(Carried(*Find(number)), Carried(expected));
    }
    EXPECT_EQ(ExportChannelsCsv(state), exported);
  }
}

// The file is UTF-8 and a name holds record bytes: a name with bytes from
// 0x80 up (0x81 is one no character of the code page stands for) is written
// as UTF-8 and comes back byte for byte, into the same configuration and into
// an empty one.
TEST_F(ChannelTableTest, NamesWithHighBytesTravelAsUtf8AndComeBackByteForByte) {
  Make(1, "145.500", "145.500", "X", [](auto&) {});
  state.channels.records[static_cast<std::size_t>(FindChannelIndex(state.channels, 1))].Name =
      FixedText<7>::From("Caf\xE9\x81\x80 ");
  const ChannelRecord original = *Find(1);
  const std::string exported = ExportChannelsCsv(state);
  EXPECT_NE(exported.find("\r\n0,Caf\xC3\xA9\xC2\x81\xE2\x82\xAC,145.500000,"), std::string::npos) << exported;

  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    if (empty) state.channels.count = 0;
    const auto result = ImportChannelsCsv(state, en, exported);
    EXPECT_TRUE(result.refused.empty()) << CsvProblemText(result.refused.front());
    ASSERT_NE(Find(1), nullptr);
    EXPECT_EQ(Find(1)->Name, original.Name);
  }
}

// A name is counted in characters after conversion; a character no record
// byte stands for (or a broken UTF-8 sequence) refuses the row.
TEST_F(ChannelTableTest, ImportedNamesAreCheckedAsCharacters) {
  struct Case {
    const char* name;
    const char* stored;   // the record's bytes; nullptr: refused
    const char* refusal;  // words of the reason
  };
  const Case cases[] = {
      {"Caf\xC3\xA9", "Caf\xE9   ", nullptr},
      {"Caf\xC3\xA9ria", "Caf\xE9ria", nullptr},
      {"Caf\xC3\xA9rias", "Caf\xE9ria", nullptr},  // cut, with a notice
      {"\xCE\xA9mega", nullptr, "Name \"?mega\" holds a character a channel name cannot hold"},
      {"Bad\xC3", nullptr, "Name \"Bad?\" holds a character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.channels.count = 0;
    const auto result = ImportChannelsCsv(state, en, std::string("Location,Frequency,Name\n0,145.5,") + c.name + "\n");
    if (c.stored != nullptr) {
      EXPECT_TRUE(result.refused.empty()) << CsvProblemText(result.refused.front());
      ASSERT_NE(Find(1), nullptr);
      EXPECT_EQ(Find(1)->Name.View(), c.stored);
    } else {
      ASSERT_EQ(result.refused.size(), 1u);
      EXPECT_NE(result.refused[0].reason.find(c.refusal), std::string::npos) << result.refused[0].reason;
      EXPECT_EQ(Find(1), nullptr);
    }
  }
}

TEST_F(ChannelTableTest, HandWrittenFileWithEveryToneAndDuplexFormAndBadRows) {
  state.channels.count = 0;
  // Columns in another order, an unknown column, quoted fields, a blank line.
  const std::string csv =
      "Frequency,Location,Name,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
      "CrossMode,Mode,TStep,Skip,Power,Comment,Bank\n"
      "146.520000,0,CALL,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,A\n"          // 2
      "145.150000,1,RPT-,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,NFM,12.50,S,Low,,A\n"  // 3
      "145.300000,2,\"TS,Q\",+,0.600000,TSQL,88.5,123.0,023,NN,023,Tone->Tone,FM,5.00,,Mid,,A\n" // 4
      "147.000000,3,DCS,,0.000000,DTCS,88.5,88.5,754,NR,023,Tone->Tone,FM,5.00,,High,,A\n"       // 5
      "\n"                                                                                       // 6
      "147.100000,4,X1,,0.000000,Cross,88.5,88.5,023,NN,754,Tone->DTCS,FM,5.00,,High,,A\n"       // 7
      "147.200000,5,X2,,0.000000,Cross,88.5,131.8,065,RN,023,DTCS->Tone,FM,5.00,,High,,A\n"      // 8
      "145.520000,6,SPLIT,split,147.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,A\n"  // 9
      "145.600000,7,NOTX,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,A\n"       // 10
      "446.000000,8,UHF,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,A\n"           // 11
      "145.000000,9,BADT,,0.000000,Tone,99.9,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,A\n"      // 12
      "145.000000,200,FAR,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,A\n"         // 13
      "145.000000,10,AM,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,High,,A\n"           // 14
      "145.000000,11,SHORT\n"                                                                   // 15
      "145.000000,12,OCT,,0.000000,DTCS,88.5,88.5,089,NN,023,Tone->Tone,FM,5.00,,High,,A\n"      // 16
      "145.000000,13,DUP,x,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,A\n"         // 17
      "145.000000,14,TOOLONGNAME,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,A\n"  // 18
      "144.000000,15,TXOUT,-,9.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,A\n";     // 19
  const auto result = ImportChannelsCsv(state, en, csv);
  EXPECT_EQ(result.stored, 9);

  struct Refusal {
    int line;
    const char* words;
  };
  const Refusal expected[] = {{11, "outside the band"}, {12, "99.9 Hz"},        {13, "Location \"200\""},
                              {14, "Mode \"AM\""},        {15, "3 fields"},       {16, "DtcsCode \"089\""},
                              {17, "Duplex \"x\""},       {19, "transmit 135"}};
  ASSERT_EQ(result.refused.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(result.refused[i].line, expected[i].line);
    EXPECT_NE(result.refused[i].reason.find(expected[i].words), std::string::npos) << CsvProblemText(result.refused[i]);
  }

  const auto* call = Find(1);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->RxFreq.Text(), "014652000");
  EXPECT_EQ(call->OffsetDirection, OffsetSign::Off);
  EXPECT_EQ(call->TxToneMode, ToneMode::None);

  const auto* minus = Find(2);
  ASSERT_NE(minus, nullptr);
  EXPECT_EQ(minus->OffsetDirection, OffsetSign::Minus);
  EXPECT_EQ(minus->TxOffset.Text(), "000060000");
  EXPECT_EQ(minus->TxToneMode, ToneMode::Ctcss);
  EXPECT_EQ(CtcssToneText(minus->TxCtcssIndex), "100.0");
  EXPECT_EQ(minus->RxToneMode, ToneMode::None);
  EXPECT_EQ(minus->Bandwidth, ChannelBandwidth::Khz12_5);
  EXPECT_EQ(minus->ScanSkip, CheckFlag(true));
  EXPECT_EQ(minus->TxPower, TxPowerLevel::Low);
  EXPECT_EQ(StepList(3)[static_cast<std::size_t>(minus->StepIndex)], "12.5K");

  const auto* tsql = Find(3);
  ASSERT_NE(tsql, nullptr);
  EXPECT_EQ(tsql->Name.Text(), "TS,Q");
  EXPECT_EQ(tsql->OffsetDirection, OffsetSign::Plus);
  EXPECT_EQ(CtcssToneText(tsql->TxCtcssIndex), "123.0");
  EXPECT_EQ(CtcssToneText(tsql->RxCtcssIndex), "123.0");
  EXPECT_EQ(tsql->RxToneMode, ToneMode::Ctcss);

  const auto* dcs = Find(4);
  ASSERT_NE(dcs, nullptr);
  EXPECT_EQ(DcsDisplayText(dcs->TxDcsCode, dcs->TxDcsInverted.On()), "D754N");
  EXPECT_EQ(DcsDisplayText(dcs->RxDcsCode, dcs->RxDcsInverted.On()), "D754I");

  const auto* toneToDcs = Find(5);
  ASSERT_NE(toneToDcs, nullptr);
  EXPECT_EQ(CtcssToneText(toneToDcs->TxCtcssIndex), "88.5");
  EXPECT_EQ(toneToDcs->RxToneMode, ToneMode::Dcs);
  EXPECT_EQ(DcsCodeText(toneToDcs->RxDcsCode), "754");

  const auto* dcsToTone = Find(6);
  ASSERT_NE(dcsToTone, nullptr);
  EXPECT_EQ(DcsDisplayText(dcsToTone->TxDcsCode, dcsToTone->TxDcsInverted.On()), "D065I");
  EXPECT_EQ(CtcssToneText(dcsToTone->RxCtcssIndex), "131.8");

  const auto* split = Find(7);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->OffsetDirection, OffsetSign::Plus);
  EXPECT_EQ(split->TxOffset.Text(), "000148000");

  const auto* off = Find(8);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->TxInhibit, CheckFlag(true));
  EXPECT_EQ(off->OffsetDirection, OffsetSign::Off);

  // A name longer than the radio's seven characters is cut, with a notice.
  const auto* cut = Find(15);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->Name.Text(), "TOOLONG");
  ASSERT_EQ(result.notices.size(), 1u);
  EXPECT_EQ(result.notices[0].line, 18);
  EXPECT_NE(result.notices[0].reason.find("\"TOOLONGNAME\" was cut to \"TOOLONG\""), std::string::npos)
      << result.notices[0].reason;

  // Refused rows left nothing behind.
  for (int number : {9, 10, 11, 12, 13, 14, 16}) EXPECT_EQ(Find(number), nullptr) << number;
}

TEST_F(ChannelTableTest, AFileWithoutTheNeededColumnsIsRefusedWhole) {
  const auto result = ImportChannelsCsv(state, en, "Name,Mode\nX,FM\n");
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_EQ(result.refused[0].line, 1);
  EXPECT_EQ(result.stored, 0);
  EXPECT_EQ(ImportChannelsCsv(state, en, "").refused.size(), 1u);
  EXPECT_EQ(ImportChannelsCsv(state, en, "Location,Frequency\n0,\"145.0\n").refused.front().reason,
            "a quoted field does not end");
}

TEST_F(ChannelTableTest, SpreadsheetRowsCopyAndPasteCellByCell) {
  state.features.DtmfEnabled = true;
  Make(1, "145.500", "144.900", "HOME", [](ChannelEditorForm& f) {
    f.ChooseToneType(f.tx, 1);
    f.tx.ctcss.Choose(9);
    f.ChooseToneType(f.rx, 2);
    f.rx.dcs.Choose(19);
    f.ChooseSignal(1);
    f.dtmfCode.Choose(2);
  });
  const GridContext context = MakeGridContext(state, en);
  const std::string copied = GridRowsAsTsv(state, 1, 2, context);
  EXPECT_EQ(copied, "145.50000\t144.90000\tHOME\t2.5K\t25K\tHigh\t88.5\tD023N\tDTMF M3\n\t\t\t\t\t\t\t\t\n");

  // Pasted two rows further down: the same cells; the empty row deletes.
  Make(4, "146.000", "146.000", "GONE", [](auto&) {});
  const auto none = PasteTsv(state, en, copied, 3, 1);
  EXPECT_TRUE(none.empty()) << none.front();
  EXPECT_EQ(GridRowTexts(state, 3, context), GridRowTexts(state, 1, context));
  EXPECT_EQ(Find(4), nullptr);

  // From a spreadsheet: three rows, some cells this radio cannot hold.
  const std::string sheet =
      "146.520\t\tSIMPLEX\t5K\t12.5K\tLow\tNone\tNone\tNone\r\n"
      "147.000\t147.600\tTOOLONGNAME\t7K\t25K\tHigh\t99.9\tD023I\tNone\r\n"
      "446.000\t\tUHF\t5K\t25K\tHigh\tNone\tNone\tNone\r\n";
  const auto problems = PasteTsv(state, en, sheet, 10, 1);
  const std::vector<std::string> expected = {
      "Row 10, " + en.Text(TextKey::ChannelName) + " \"TOOLONGNAME\": longer than 7 characters",
      "Row 10, " + en.Text(TextKey::Step) + " \"7K\": not a step of this band",
      "Row 10, " + en.Text(TextKey::CtcssDcs) + " " + en.Text(TextKey::Encode) +
          " \"99.9\": not a tone or code this radio can hold",
      "Row 11, " + en.Text(TextKey::RxFrequency) + " \"446.000\": outside the band 136-173.9975 MHz",
      "Row 11: no channel to change: its receive frequency is missing"};
  EXPECT_EQ(problems, expected);
  const auto* simplex = Find(10);
  ASSERT_NE(simplex, nullptr);
  EXPECT_EQ(simplex->Name.Text(), "SIMPLEX");
  EXPECT_EQ(simplex->Bandwidth, ChannelBandwidth::Khz12_5);
  EXPECT_EQ(simplex->TxPower, TxPowerLevel::Low);
  const auto* partly = Find(11);
  ASSERT_NE(partly, nullptr) << "the cells that could be stored were";
  EXPECT_EQ(partly->OffsetDirection, OffsetSign::Plus);
  EXPECT_EQ(DcsDisplayText(partly->RxDcsCode, partly->RxDcsInverted.On()), "D023I");
  EXPECT_EQ(Find(12), nullptr);

  // Starting at the name column, a single cell renames.
  EXPECT_TRUE(PasteTsv(state, en, "NEW", 10, 3).empty());
  EXPECT_EQ(Find(10)->Name.Text(), "NEW");
  EXPECT_EQ(Find(10)->RxFreq.Text(), "014652000");

  // A pasted cell is UTF-8, and a name is counted in characters: seven of them
  // with one the radio cannot show is refused for that character, not for
  // the eight bytes it takes in UTF-8.
  const std::string accented = "Caf\xC3\xA9rie";
  EXPECT_EQ(PasteTsv(state, en, accented, 10, 3),
            std::vector<std::string>{"Row 9, " + en.Text(TextKey::ChannelName) + " \"" + accented +
                                     "\": holds a character the radio cannot show"});
  EXPECT_EQ(Find(10)->Name.Text(), "NEW");
}

}  // namespace
}  // namespace tolvaro

namespace tolvaro {
namespace {

// A row makes a new channel in its Location: the settings the CSV has no
// column for (signalling, PTT-ID, scrambler, busy lock, squelch mode, ...)
// take a new channel's values, also when the row says exactly what the old
// channel's listed fields hold. Asked to keep them, the import keeps them,
// and a row that says what is held then changes no byte.
TEST_F(ChannelTableTest, ARowMakesANewChannelUnlessTheOtherSettingsAreKept) {
  state.features.DtmfEnabled = true;
  Make(1, "145.500", "145.500", "DCS", [](ChannelEditorForm& f) {
    f.ChooseToneType(f.tx, 2);
    f.ChooseToneType(f.rx, 2);
    f.tx.dcs.Choose(19);
    f.rx.dcs.Choose(19);
  });
  auto& held = state.channels.records[static_cast<std::size_t>(FindChannelIndex(state.channels, 1))];
  held.OptionalSignal = OptionalSignalling::Dtmf;
  held.DtmfCode = 0;
  held.SquelchMode = SquelchType::ToneAndSignalling;
  held.BusyLock = BusyLockMode::Busy;
  held.Scrambler = 3;
  held.DtmfPttId = 2;
  held.Compander = true;
  const ChannelRecord old = held;
  const std::string exported = ExportChannelsCsv(state);
  std::string renamed = exported;
  renamed.replace(renamed.find(",DCS,"), 5, ",NEW,");

  const auto hiddenOf = [](const ChannelRecord& r) {
    return std::make_tuple(r.OptionalSignal, r.DtmfCode, r.SquelchMode, r.BusyLock, r.Scrambler, r.DtmfPttId,
                           r.Compander);
  };
  const ChannelRecord blank = BlankChannel(1);
  for (const std::string& csv : {exported, renamed}) {
    SCOPED_TRACE(csv);
    state.channels.records[0] = old;
    state.channels.count = 1;
    ASSERT_TRUE(ImportChannelsCsv(state, en, csv).refused.empty());
    ASSERT_NE(Find(1), nullptr);
    EXPECT_EQ(hiddenOf(*Find(1)), hiddenOf(blank));
    ChannelRecord listed = old;
    listed.Name = Find(1)->Name;
    EXPECT_EQ(Carried(*Find(1)), Carried(listed));

    state.channels.records[0] = old;
    ASSERT_TRUE(ImportChannelsCsv(state, en, csv, {.keepOtherSettings = true}).refused.empty());
    EXPECT_EQ(hiddenOf(*Find(1)), hiddenOf(old));
    if (csv == exported) {
      EXPECT_EQ(*Find(1), old);
    }
  }

  // A row without a Duplex column makes a simplex channel, not one with the
  // old channel's offset; kept settings keep it.
  Make(2, "145.150", "145.750", "RPT", [](auto&) {});
  ASSERT_TRUE(ImportChannelsCsv(state, en, "Location,Frequency\n1,145.2\n").refused.empty());
  EXPECT_EQ(Find(2)->OffsetDirection, OffsetSign::Off);
  EXPECT_EQ(Find(2)->Name, BlankChannel(2).Name);
  Make(2, "145.150", "145.750", "RPT", [](auto&) {});
  ASSERT_TRUE(ImportChannelsCsv(state, en, "Location,Frequency\n1,145.2\n", {.keepOtherSettings = true})
                  .refused.empty());
  EXPECT_EQ(Find(2)->OffsetDirection, OffsetSign::Plus);
  EXPECT_EQ(Find(2)->TxOffset.Text(), "000060000");
  EXPECT_EQ(Find(2)->Name.Text(), "RPT");
}

// A refused row leaves the old channel of its Location between the imported
// ones: its reason says so, naming the row and the channel (by its name, or
// its frequency when it has none). A row for an empty Location says nothing
// of the kind.
TEST_F(ChannelTableTest, ARefusedRowSaysWhichOldChannelItLeaves) {
  Make(8, "145.500", "145.500", "5-TONE", [](auto&) {});
  Make(9, "146.000", "146.000", "", [](auto&) {});
  const auto result = ImportChannelsCsv(state, en,
                                        "Location,Frequency,Mode\n"
                                        "7,530,FM\n"
                                        "8,146.5,AM\n"
                                        "9,530,FM\n");
  ASSERT_EQ(result.refused.size(), 3u);
  EXPECT_EQ(CsvProblemText(result.refused[0]),
            "line 2: row 7 kept its old channel 5-TONE: receive 530 MHz is outside the band 136-173.9975 MHz");
  EXPECT_EQ(result.refused[1].reason.rfind("row 8 kept its old channel 146 MHz: ", 0), 0u) << result.refused[1].reason;
  EXPECT_EQ(result.refused[2].reason.find("kept"), std::string::npos) << result.refused[2].reason;
  EXPECT_EQ(Find(8)->Name.Text(), "5-TONE");

  const Language zh = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::Chinese);
  const auto chinese = ImportChannelsCsv(state, zh, "Location,Frequency\n7,530\n");
  ASSERT_EQ(chinese.refused.size(), 1u);
  EXPECT_EQ(chinese.refused[0].reason.rfind("第 7 号信道行保留了原信道 5-TONE：", 0), 0u) << chinese.refused[0].reason;
}

// "P" (a priority channel in other tools) is no skip: only "S" skips the
// channel in a scan.
TEST_F(ChannelTableTest, OnlySkipSMarksAChannelToSkip) {
  const std::string csv =
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip\n"
      "0,NONE,146.520000,,0.000000,,88.5,88.5,023,NN,FM,5.00,\n"
      "1,SKIP,146.540000,,0.000000,,88.5,88.5,023,NN,FM,5.00,S\n"
      "2,PRIO,146.560000,,0.000000,,88.5,88.5,023,NN,FM,5.00,P\n";
  const auto result = ImportChannelsCsv(state, en, csv);
  ASSERT_EQ(result.stored, 3);
  const std::pair<int, bool> expected[] = {{1, false}, {2, true}, {3, false}};
  for (const auto& [number, skip] : expected) {
    const auto* channel = Find(number);
    ASSERT_NE(channel, nullptr) << number;
    EXPECT_EQ(channel->ScanSkip.On(), skip) << number;
  }
}

}  // namespace
}  // namespace tolvaro
