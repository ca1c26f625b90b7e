// The 5-Tone editor's logic: showing and repairing the record, the decode
// table's cells, the own identity kept in step in special-call codes, the
// information-code check, and OK; and the special call editor's calls.

#include "editors/five_tone_editor.h"

#include <gtest/gtest.h>

#include "core/alert_settings.h"
#include "core/value_tables.h"
#include "editors/call_composer.h"
#include "testing/scripted_prompt.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

// Loaded once in a function-local static and shared by every test that follows.
const Language& English() {
  static const Language language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  return language;
}

// Builds an entry in use whose Len is the character count of the given text, so "12345SelfID"
// gives 11.
ToneCodeEntry InUse(const char* code) {
  ToneCodeEntry e;
  e.Free = false;
  e.Code = FixedText<kFiveToneCodeWidth>::WithNul(code);
  e.Len = static_cast<std::uint8_t>(std::string_view(code).size());
  return e;
}

// Sets the own identity together with IdLen, the digit count of the text given.
ConfigRecord WithIdentity(const char* id) {
  ConfigRecord c;
  c.FiveTone.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul(id);
  c.FiveTone.IdLen = static_cast<std::uint8_t>(std::string_view(id).size());
  return c;
}

TEST(FiveToneEditor, RowsShowKindsAndRepairOutOfRangeValues) {
  ConfigRecord c = WithIdentity("11223");
  // A data call code is eight characters plus two per message character, so "HI" gives 8 + 4 = 12.
  c.FiveTone.Entry[0] = InUse("E1E2345E4849");
  c.FiveTone.Entry[1] = InUse("E6SelfID");
  // "1E2E3" is 11223 repeat-coded, so the grid shows only "12345D" and hides the own identity.
  c.FiveTone.Entry[2] = InUse("12345D1E2E3");
  c.FiveTone.Entry[3] = InUse("12E3");
  c.FiveTone.Entry[3].Len = 6;  // longer than the code: completed with E
  c.FiveTone.Entry[4] = InUse("1");
  c.FiveTone.Entry[4].Standard = 20;
  // 20 and 0xFF lie outside the lists, so row 5 shows ZVEI1 and 70, and its standard is reset to 0
  // in the working copy.
  c.FiveTone.Entry[4].ToneLength = 0xFF;
  c.FiveTone.Standard = 14;  // there are 14 standards
  FiveToneEditorForm form(c, English());
  EXPECT_EQ(form.Cell(1, kKindColumn), English().Option(OptionKey::DataCall));
  // The called code is padded with spaces before the message mark and the message text.
  EXPECT_EQ(form.Cell(1, kCodeColumn), "12345        " + English().Option(OptionKey::MessageMark) + "HI");
  EXPECT_EQ(form.Cell(2, kKindColumn), "PTTID");
  // A PTT ID call carries only the own identity, so its code cell stays empty.
  EXPECT_EQ(form.Cell(2, kCodeColumn), "");
  EXPECT_EQ(form.Cell(3, kKindColumn), "ANI");
  EXPECT_EQ(form.Cell(3, kCodeColumn), "12345D");
  EXPECT_EQ(form.Cell(4, kCodeColumn), "12E3EE");
  EXPECT_EQ(form.Cell(5, kStandardColumn), "ZVEI1");
  EXPECT_EQ(form.Cell(5, kToneLengthColumn), "70");
  // The repair is written into the working copy, not only into what the cell shows.
  EXPECT_EQ(form.Working().FiveTone.Entry[4].Standard, 0);
  EXPECT_EQ(form.Fields().standard, 0);
  // A free row shows the first standard and 70 although nothing is stored.
  EXPECT_EQ(form.Cell(50, kStandardColumn), "ZVEI1");
  EXPECT_EQ(form.Cell(50, kToneLengthColumn), "70");
  EXPECT_EQ(form.Cell(50, kCodeColumn), "");
}

TEST(FiveToneEditor, TypedCodesAreStoredRepeatCoded) {
  ConfigRecord c = WithIdentity("11223");
  FiveToneEditorForm form(c, English());
  ASSERT_TRUE(form.EnterCell({1, kCodeColumn}, ""));
  // Standard, tone length and name cells of a row without a code open nothing.
  EXPECT_FALSE(form.EnterCell({2, kNameColumn}, ""));
  ASSERT_TRUE(form.EnterCell({1, kCodeColumn}, ""));
  // EnterKey commits the typed text and returns the next cell; the x is dropped and "12223"
  // becomes "12E23".
  EXPECT_EQ(form.EnterKey("12223x"), (GridCell{1, kStandardColumn}));
  EXPECT_EQ(form.Cell(1, kCodeColumn), "12E23");
  const ToneCodeEntry& e = form.Working().FiveTone.Entry[0];
  EXPECT_EQ(e.Code.Text(), "12E23");
  EXPECT_EQ(e.Len, 5);
  EXPECT_FALSE(e.Free.On());
  struct Case {
    int standard;
    const char* ms;
  };
  // Each standard sets the row's tone length to its own value: EEA 40 ms, CCIR1 100 ms and ZVEI2
  // 70 ms.
  for (const Case& s : {Case{9, "40"}, Case{6, "100"}, Case{1, "70"}}) {  // EEA, CCIR1, ZVEI2
    form.ChooseGridStandard(1, s.standard);
    EXPECT_EQ(form.Cell(1, kToneLengthColumn), s.ms) << s.standard;
  }
  form.CommitCell({1, kNameColumn}, "Ab\x7f" "cdefghij");
  // The 0x7F byte is dropped and the name is cut to seven characters.
  EXPECT_EQ(form.Cell(1, kNameColumn), "Abcdefg");
  // An emptied code frees the entry.
  form.CommitCell({1, kCodeColumn}, "");
  // e is a reference into the working copy, so it sees the entry freed by the empty commit.
  EXPECT_TRUE(e.Free.On());
}

// Edits go into the entries at once and the cells are derived from them: the
// grid shows, while editing, what it shows when the record is opened again.
TEST(FiveToneEditor, EditedCellsShowWhatReopeningShows) {
  ConfigRecord c = WithIdentity("11223");
  c.FiveTone.Entry[0] = InUse("12345");
  c.FiveTone.Entry[2] = InUse("E61E2E3");
  c.FiveTone.Entry[3] = InUse("456");
  FiveToneEditorForm form(c, English());
  form.ChooseGridStandard(1, 6);  // CCIR1: 100 ms
  // Committing the text the cell already shows after the pick leaves the tone length that the pick
  // set.
  form.CommitCell({1, kStandardColumn}, "CCIR1");
  EXPECT_EQ(form.Working().FiveTone.Entry[0].ToneLength, 10);
  form.CommitCell({1, kToneLengthColumn}, "55");
  form.CommitCell({2, kCodeColumn}, "7788");
  form.CommitCell({3, kNameColumn}, "Ptt");
  form.CommitCell({4, kCodeColumn}, "E61234");  // typed in the shape of a PTT ID call
  // The typed 55 is shown as 50.
  EXPECT_EQ(form.Cell(1, kToneLengthColumn), "50");
  // "7788" is repeat-coded to "7E8E".
  EXPECT_EQ(form.Cell(2, kCodeColumn), "7E8E");
  // A code typed in the shape of a PTT ID call is shown with the PTTID kind, as a stored one is.
  EXPECT_EQ(form.Cell(4, kKindColumn), "PTTID");
  // A second form built from the working copy must show every cell the same, rows 1 to
  // kFiveToneGridRows - 1.
  const FiveToneEditorForm reopened(form.Working(), English());
  for (int row = 1; row < kFiveToneGridRows; ++row)
    for (int column = kKindColumn; column <= kNameColumn; ++column)
      EXPECT_EQ(form.Cell(row, column), reopened.Cell(row, column)) << row << "," << column;
}

TEST(FiveToneEditor, OwnIdentityMustHaveFiveDigits) {
  ConfigRecord live;
  ChannelList channels;
  ScriptedPrompt prompt;
  FiveToneEditorForm form(live, English());
  form.Fields().ownId = "1234";
  EXPECT_FALSE(form.LeaveOwnId(""));
  // LeaveOwnId gets no prompt, so the single message is raised by Accept, which also refuses the
  // four digits.
  EXPECT_FALSE(form.Accept("", prompt, live, channels));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{English().Msg(MsgKey::CodesNeedFiveDigits)});
  form.Fields().ownId = "12345";
  EXPECT_TRUE(form.Accept("", prompt, live, channels));
  EXPECT_EQ(live.FiveTone.SelfId.Text(), "12345");
  // Accept stores the identity together with IdLen 5.
  EXPECT_EQ(live.FiveTone.IdLen, 5);
}

TEST(FiveToneEditor, ChangingTheIdentityMovesSpecialCallsToIt) {
  ConfigRecord c = WithIdentity("11223");
  c.FiveTone.Entry[0] = InUse("12345D1E2E3");
  c.FiveTone.Entry[1] = InUse("E61E2E3");
  // The begin code holds the identity as plain digits, while Entry[1] holds it repeat-coded; the
  // new identity replaces both.
  c.FiveTone.BeginCode = InUse("E211223");
  c.FiveTone.Entry[2] = InUse("99999");
  FiveToneEditorForm form(c, English());
  form.Fields().ownId = "45678";
  ASSERT_TRUE(form.LeaveOwnId(""));
  const auto& t = form.Working().FiveTone;
  EXPECT_EQ(t.Entry[0].Code.Text(), "12345D45678");
  EXPECT_EQ(t.Entry[1].Code.Text(), "E645678");
  EXPECT_EQ(t.BeginCode.Code.Text(), "E245678");
  // A code that does not carry the identity keeps its stored digits.
  EXPECT_EQ(t.Entry[2].Code.Text(), "99999");
  // The begin code field of the form follows the working copy.
  EXPECT_EQ(form.Fields().ptt[0].code, "E245678");
  // The cell still hides the identity, so only the stored code shows the change.
  EXPECT_EQ(form.Cell(1, kCodeColumn), "12345D");
}

// OK right after the identity was typed moves the codes as leaving the field
// does: the record is the same either way.
TEST(FiveToneEditor, OkAfterAChangedIdentityMovesEveryCodeCarryingIt) {
  ConfigRecord c = WithIdentity("90817");
  c.FiveTone.BeginCode = InUse("E690817");
  c.FiveTone.EndCode = InUse("12345B90817");
  c.FiveTone.Entry[0] = InUse("12345D90817");
  c.FiveTone.Entry[1] = InUse("E290817");
  ChannelList channels;
  ScriptedPrompt prompt;
  // Two copies of the same record: the first is left by LeaveOwnId before OK, the second gets OK
  // alone; both must come out equal.
  std::array<ConfigRecord, 2> live = {c, c};
  for (bool leaveFirst : {true, false}) {
    ConfigRecord& out = live[leaveFirst ? 0 : 1];
    FiveToneEditorForm form(out, English());
    form.Fields().ownId = "45678";
    if (leaveFirst) {
      ASSERT_TRUE(form.LeaveOwnId(""));
    }
    ASSERT_TRUE(form.Accept("", prompt, out, channels));
  }
  const auto& t = live[1].FiveTone;
  EXPECT_EQ(t.SelfId.Text(), "45678");
  EXPECT_EQ(t.BeginCode.Code.Text(), "E645678");
  EXPECT_EQ(t.EndCode.Code.Text(), "12345B45678");
  EXPECT_EQ(t.Entry[0].Code.Text(), "12345D45678");
  EXPECT_EQ(t.Entry[1].Code.Text(), "E245678");
  EXPECT_EQ(live[1], live[0]);
}

TEST(FiveToneEditor, InformationCodeCheck) {
  struct Info {
    int function;
    const char* code;
  };
  struct Case {
    std::vector<Info> infos;
    std::vector<OptionKey> messages;
  };
  // Function numbers follow the comments: 3 kill, 4 stun, 5 wake-up; an unlisted slot stays
  // zeroed, with function 0 and an empty code.
  const std::vector<Case> cases = {
      {{{3, "123"}, {0, "1"}}, {OptionKey::WakeUpCodeMissing}},           // kill without wake-up
      {{{0, "1"}, {4, "123"}}, {OptionKey::WakeUpCodeMissing}},           // stun without wake-up
      {{{3, "123"}, {5, "123"}, {0, "9"}}, {OptionKey::InfoCodesClash}},  // kill and wake-up with the same code
      {{{3, ""}},
       {OptionKey::WakeUpCodeMissing,
        OptionKey::InfoCodesClash}},  // empty kill code equals the empty codes of the others
      {{{3, "123"}, {5, "456"}, {1, "7"}, {0, "8"}, {0, "9"}, {0, "A"}, {0, "B"}, {0, "C"}}, {}},
  };
  // CheckInfoCodes returns true only when it raised no message, and the messages must arrive in
  // the order listed.
  for (const Case& c : cases) {
    std::array<InfoCodeEntry, kFiveToneInfoCodeCount> codes{};
    for (std::size_t i = 0; i < c.infos.size(); ++i) {
      codes[i].Function = static_cast<InfoFunction>(c.infos[i].function);
      codes[i].Code = FixedText<kFiveToneInfoCodeWidth>::WithNul(c.infos[i].code);
      codes[i].Len = static_cast<std::uint8_t>(std::string_view(c.infos[i].code).size());
    }
    ScriptedPrompt prompt;
    EXPECT_EQ(CheckInfoCodes(codes, prompt, English()), c.messages.empty());
    std::vector<std::string> expected;
    for (const OptionKey key : c.messages) expected.push_back(English().Option(key));
    EXPECT_EQ(prompt.Texts(), expected);
  }
}

TEST(FiveToneEditor, InformationCodesFollowTheirFunction) {
  ConfigRecord c;
  // Function 9 lies outside the list, and Response 7 sits beside it; both show as 0 when this code
  // is chosen below.
  c.FiveTone.InfoCode[1].Function = static_cast<InfoFunction>(9);  // outside the list: shows the first function
  c.FiveTone.InfoCode[1].Response = 7;
  FiveToneEditorForm form(c, English());
  // Information codes are numbered from 1 here: code 1 is InfoCode[0], as the checks on first
  // show.
  EXPECT_EQ(form.CurrentInfoCode(), 1);
  auto& info = form.Fields().info;
  info.code = "12ab";
  // Kill sets the response to 2, disables the response list and enables the name.
  form.ChooseInfoFunction(3);
  EXPECT_EQ(info.response, 2);
  EXPECT_FALSE(info.responseEnabled);
  EXPECT_TRUE(info.nameEnabled);
  info.name = "Kill\x01me please";
  // Choosing another code saves the fields of the previous one into InfoCode[0] before showing
  // InfoCode[1].
  form.ChooseInfoCode(2);
  EXPECT_EQ(info.function, 0);
  EXPECT_EQ(info.response, 0);
  form.ChooseInfoFunction(1);
  EXPECT_EQ(info.responseCount, 2);
  form.ChooseInfoFunction(6);
  // Function 6 disables the name field.
  EXPECT_FALSE(info.nameEnabled);
  const InfoCodeEntry& first = form.Working().FiveTone.InfoCode[0];
  EXPECT_EQ(first.Function, InfoFunction::Kill);
  EXPECT_EQ(first.Response, 2);
  // The code is stored in upper case and its Len counts its 4 characters.
  EXPECT_EQ(first.Code.Text(), "12AB");
  EXPECT_EQ(first.Len, 4);
  EXPECT_EQ(first.Name.Text(), "Killme");  // printable characters only, seven at most
}

TEST(FiveToneEditor, ResettingASpecialCallKeepsTheEntryInUse) {
  ConfigRecord c = WithIdentity("11223");
  c.FiveTone.Entry[0] = InUse("12345SelfID");
  FiveToneEditorForm form(c, English());
  ScriptedPrompt cancel(PromptAnswer::Cancel);
  // A cancelled question changes nothing: Len stays 11.
  EXPECT_FALSE(form.ResetSpecialCall(1, cancel));
  EXPECT_EQ(form.Working().FiveTone.Entry[0].Len, 11);
  ScriptedPrompt ok(PromptAnswer::Ok);
  EXPECT_TRUE(form.ResetSpecialCall(1, ok));
  EXPECT_EQ(ok.Texts(), std::vector<std::string>{std::string(kResetSpecialCallQuestion)});
  // After Ok the entry is emptied to Len 0 but stays in use, and its kind cell goes blank.
  EXPECT_EQ(form.Working().FiveTone.Entry[0].Len, 0);
  EXPECT_FALSE(form.Working().FiveTone.Entry[0].Free.On());
  EXPECT_EQ(form.Cell(1, kKindColumn), "");
  // Row 2 holds no special call, so nothing is asked and the result is false.
  EXPECT_FALSE(form.ResetSpecialCall(2, ok));  // no special call there
}

TEST(FiveToneEditor, OkReplacesThePlaceholderAndRepairsReferences) {
  ConfigRecord live = WithIdentity("11223");
  live.FiveTone.Entry[3] = InUse("12345DSelfID");
  live.FiveTone.Entry[7] = InUse("E6SelfID");
  live.Alert->AlarmIdType = AlarmIdKind::FiveTone;
  // AlarmIdCode 50 and FiveToneCode 60 name entries that are free; after Accept both read 3.
  live.Alert->AlarmIdCode = 50;  // free
  ChannelList channels;
  channels.count = 1;
  channels.records[0].OptionalSignal = OptionalSignalling::FiveTone;
  channels.records[0].FiveToneCode = 60;
  FiveToneEditorForm form(live, English());
  form.Fields().decodeTime = 9;
  ScriptedPrompt prompt;
  ASSERT_TRUE(form.Accept("", prompt, live, channels));
  // The SelfID placeholder is replaced by the identity repeat-coded, 1E2E3, so Len grows to 11.
  EXPECT_EQ(live.FiveTone.Entry[3].Code.Text(), "12345D1E2E3");
  EXPECT_EQ(live.FiveTone.Entry[3].Len, 11);
  EXPECT_EQ(live.FiveTone.Entry[7].Code.Text(), "E61E2E3");
  EXPECT_EQ(live.DecodeTime, 9);
  EXPECT_EQ(channels.records[0].FiveToneCode, 3);
  EXPECT_EQ(live.Alert->AlarmIdCode, 3);
}

TEST(FiveToneEditor, CancelLeavesTheDecodeTime) {
  ConfigRecord live = WithIdentity("11223");
  {
    FiveToneEditorForm form(live, English());
    form.Fields().decodeTime = 9;
    form.Fields().ownId = "45678";
    ASSERT_TRUE(form.LeaveOwnId(""));  // saves the form into the working copy only
  }
  // The form is destroyed without Accept, so neither the decode time nor the identity reaches the
  // live record.
  EXPECT_EQ(live.DecodeTime, kDefaultDecodeTime);
  EXPECT_EQ(live.FiveTone.SelfId.Text(), "11223");
}

TEST(FiveToneEditor, StandardInformationText) {
  const std::string text = StandardInfoText(0, English());
  // The text is built from CRLF lines and starts with the standard's name.
  EXPECT_EQ(text.substr(0, 7), "ZVEI1\r\n");
  EXPECT_NE(text.find("\r\nB 810\r\n"), std::string::npos);
  EXPECT_NE(text.find("Tone length(ms) 70\r\n"), std::string::npos);
  EXPECT_NE(text.find("Repeat digit E\r\n"), std::string::npos);
  // Standard 1 has no repeat digit line, and standard 2 shows an empty tone after B.
  EXPECT_EQ(StandardInfoText(1, English()).find("Repeat digit"), std::string::npos);
  EXPECT_NE(StandardInfoText(2, English()).find("\r\nB \r\n"), std::string::npos);  // no tone for B
}

// The special call editor.

struct SpecialCase {
  // The kind of special call chosen in the form.
  SpecialCallForm::Type type;
  SpecialCallTarget target;
  // Decode entry index from 0; the form is opened on grid row entry + 1.
  int entry;
  // Separator list position; 0 means none.
  int separator;
  const char* called;
  const char* message;
  const char* ownId;
  // Decode entries keep the SelfID placeholder, while begin and end fields get the identity digits
  // at once.
  const char* code;  // stored entry code, or the begin/end code field
  // Expected Len, checked only for decode entries; 0 for the begin and end cases.
  int len;
  // The "data" kind cell is replaced by the language's data call text, and # in codeCell by its
  // message mark.
  const char* kindCell;
  const char* codeCell;
};

TEST(SpecialCall, EveryShapeStoresItsCode) {
  const std::string dataCall = English().Option(OptionKey::DataCall);
  const std::string messageLabel = English().Option(OptionKey::MessageMark);
  const std::vector<SpecialCase> cases = {
      {SpecialCallForm::DataCall, SpecialCallTarget::DecodeEntry, 0, 0, "12345", "HI", "11223", "E1E2345E4849", 12,
       "data", "12345 #HI"},
      {SpecialCallForm::Ani, SpecialCallTarget::DecodeEntry, 4, 0, "12345", "", "11223", "12345SelfID", 11, "ANI",
       "12345"},
      {SpecialCallForm::Ani, SpecialCallTarget::DecodeEntry, 4, 4, "12345", "", "11223", "12345DSelfID", 12, "ANI",
       "12345D"},
      {SpecialCallForm::PttId, SpecialCallTarget::DecodeEntry, 7, 0, "12345", "", "11223", "E6SelfID", 8, "PTTID", ""},
      {SpecialCallForm::PttId, SpecialCallTarget::BeginCode, 0, 0, "12345", "", "12345", "E612345", 0, "", ""},
      {SpecialCallForm::PttId, SpecialCallTarget::EndCode, 0, 0, "12345", "", "11223", "E61E2E3", 0, "", ""},
      {SpecialCallForm::Ani, SpecialCallTarget::BeginCode, 0, 4, "12345", "", "11223", "12345D1E2E3", 0, "", ""},
      {SpecialCallForm::DataCall, SpecialCallTarget::EndCode, 0, 0, "12345", "HI", "11223", "E1E2345E4849", 0, "", ""},
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.code);
    ConfigRecord config = WithIdentity(c.ownId);
    FiveToneEditorForm editor(config, English());
    // The current row is counted from 1, so the form opens on entry c.entry.
    editor.SetCurrentRow(c.entry + 1);
    SpecialCallForm form(editor, c.target, English());
    EXPECT_EQ(form.entry, c.entry);
    form.ChooseType(c.type);
    form.separator = c.separator;
    form.dataCalledCode = form.aniCalledCode = c.called;
    form.message = c.message;
    ScriptedPrompt prompt;
    ASSERT_TRUE(form.Accept(prompt));
    EXPECT_TRUE(prompt.Texts().empty());
    // A separator is stored 9 above its list position: position 4 is stored as 13, and its code
    // shows D.
    EXPECT_EQ(editor.Working().FiveTone.Separator, c.separator == 0 ? 0 : c.separator + 9);
    if (c.target == SpecialCallTarget::DecodeEntry) {
      const ToneCodeEntry& e = editor.Working().FiveTone.Entry[static_cast<std::size_t>(c.entry)];
      EXPECT_EQ(e.Code.Text(), c.code);
      EXPECT_EQ(e.Len, c.len);
      EXPECT_FALSE(e.Free.On());
      const std::string kind = std::string(c.kindCell) == "data" ? dataCall : c.kindCell;
      EXPECT_EQ(editor.Cell(c.entry + 1, kKindColumn), kind);
      std::string cell = c.codeCell;
      if (const auto at = cell.find('#'); at != std::string::npos) cell.replace(at, 1, messageLabel);
      EXPECT_EQ(editor.Cell(c.entry + 1, kCodeColumn), cell);
    } else {
      // Frame 0 is the begin code field and frame 1 the end code field.
      const std::size_t frame = c.target == SpecialCallTarget::BeginCode ? 0 : 1;
      EXPECT_EQ(editor.Fields().ptt[frame].code, c.code);
    }
  }
}

TEST(SpecialCall, ShortCalledCodeKeepsTheDialogOpenWithTheSeparatorStored) {
  ConfigRecord config = WithIdentity("11223");
  FiveToneEditorForm editor(config, English());
  editor.SetCurrentRow(10);
  SpecialCallForm form(editor, SpecialCallTarget::DecodeEntry, English());
  EXPECT_EQ(form.entry, 9);
  form.ChooseType(SpecialCallForm::Ani);
  form.separator = 2;
  form.aniCalledCode = "1234";
  ScriptedPrompt prompt;
  // Four called digits are refused, though the separator of 2 has already been written as 11 and
  // the entry stays free.
  EXPECT_FALSE(form.Accept(prompt));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{English().Msg(MsgKey::CodesNeedFiveDigits)});
  EXPECT_EQ(editor.Working().FiveTone.Separator, 11);
  EXPECT_TRUE(editor.Working().FiveTone.Entry[9].Free.On());
  EXPECT_EQ(editor.Cell(10, kKindColumn), "");
}

TEST(SpecialCall, SeparatorOutsideTheDigitsShowsNone) {
  // Stored 0, 5 and 16 all show as no separator, and Accept writes 0 back.
  for (int stored : {0, 5, 16}) {
    ConfigRecord config;
    config.FiveTone.Separator = static_cast<std::int16_t>(stored);
    FiveToneEditorForm editor(config, English());
    SpecialCallForm form(editor, SpecialCallTarget::DecodeEntry, English());
    EXPECT_EQ(form.separator, 0) << stored;
    form.ChooseType(SpecialCallForm::PttId);
    ScriptedPrompt prompt;
    ASSERT_TRUE(form.Accept(prompt));
    EXPECT_EQ(editor.Working().FiveTone.Separator, 0);
  }
}

TEST(SpecialCall, DataCallMessageNeverOverrunsTheCodeSlot) {
  ConfigRecord config = WithIdentity("11223");
  FiveToneEditorForm editor(config, English());
  SpecialCallForm begin(editor, SpecialCallTarget::BeginCode, English());
  EXPECT_EQ(begin.MessageCapacity(), 8u);
  // Eight characters plus two per message character: nine characters need 26, over the begin
  // code's eight-character capacity.
  begin.message = "ABCDEFGHI";  // nine characters: 26 digits
  ScriptedPrompt prompt;
  EXPECT_FALSE(begin.Accept(prompt));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{English().Msg(MsgKey::MessageTooLong)});
  // The refused message writes nothing into the begin code field.
  EXPECT_EQ(editor.Fields().ptt[0].code, "");
  begin.message = "ABCDEFGH";
  ASSERT_TRUE(begin.Accept(prompt));
  EXPECT_EQ(editor.Fields().ptt[0].code.size(), 24u);
  SpecialCallForm entry(editor, SpecialCallTarget::DecodeEntry, English());
  EXPECT_EQ(entry.MessageCapacity(), 16u);
  entry.message = std::string(16, 'Z');
  ASSERT_TRUE(entry.Accept(prompt));
  // Sixteen characters fill a decode entry: 8 + 2 × 16 = 40.
  EXPECT_EQ(editor.Working().FiveTone.Entry[0].Len, 40);
}

}  // namespace
}  // namespace tolvaro
