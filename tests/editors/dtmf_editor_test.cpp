// The DTMF editor's logic: showing and correcting the record, the identity and
// separator kept in step in special-call codes, the kill/stun check, the
// special call shapes and the typing rules.

#include "editors/dtmf_editor.h"

#include <gtest/gtest.h>

#include "editors/signalling_lists.h"
#include "testing/scripted_prompt.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

// Each test loads the English texts from the test data folder itself.
Language English() { return Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English); }

TEST(DtmfEditor, ShowingCorrectsTheLiveRecordAndOkKeepsOffValues) {
  DtmfSettings d;
  d.GroupCode = 255;
  d.PauseTime = 3;
  d.Separator = 9;
  d.AniEnabled = 4;
  d.SelfId = FixedText<3>::From("   ");
  {
    // The inner scope ends without Accept, which is how a cancelled dialog leaves the form. The
    // record is still corrected: pause 3 becomes 0, separator 9 becomes 14 (shown at list index
    // 4), ANI 4 becomes 0, and a blank identity becomes "000".
    DtmfEditorForm form(d);  // cancelled: the corrections of showing stay
    EXPECT_EQ(form.Fields().groupCode, 0);
    EXPECT_EQ(form.Fields().pauseTime, 0);
    EXPECT_EQ(form.Fields().separator, 4);
    EXPECT_EQ(form.Fields().selfId, "000");
  }
  EXPECT_EQ(d.GroupCode, 255);  // "off" as a read gives it needs no correction
  EXPECT_EQ(d.PauseTime, 0);
  EXPECT_EQ(d.Separator, 14);
  EXPECT_EQ(d.AniEnabled, 0);
  EXPECT_EQ(d.SelfId.Text(), "000");

  DtmfEditorForm form(d);
  ScriptedPrompt prompt;
  // With a default record, OK stores 20 for each of the three delays shown below and raises no
  // message.
  ASSERT_TRUE(form.Accept(prompt, English()));
  EXPECT_EQ(d.GroupCode, 255);  // first entry of the group list saves "off"
  EXPECT_EQ(d.PauseTime, 0);
  EXPECT_EQ(d.PreSendDelay, 20);
  EXPECT_EQ(d.PostSendDelay, 20);
  EXPECT_EQ(d.FirstDigitDelay, 20);
  EXPECT_TRUE(prompt.Messages().empty());
}

TEST(DtmfEditor, CodesShowStarAndHashAndStoreTheirDigits) {
  DtmfSettings d;
  d.KillCode = FixedText<14>::WithNul("EF12");
  d.KillLen = 3;
  d.Memory[3].Code = FixedText<24>::WithNul("12345");
  d.Memory[3].Len = 5;
  DtmfEditorForm form(d);
  // Kill code "EF12" with length 3 shows only "EF1", with 'E' and 'F' shown as '*' and '#'.
  EXPECT_EQ(form.Fields().codes[kDtmfKillField], "*#1");
  EXPECT_EQ(form.Fields().codes[3], "12345");
  form.Fields().codes[kDtmfBeginField] = "*#0A";
  // Thirty '1's are cut to the 24-character field, so the stored length is 24.
  form.Fields().codes[5] = std::string(30, '1');  // longer than the field: cut to its width
  ScriptedPrompt prompt;
  ASSERT_TRUE(form.Accept(prompt, English()));
  EXPECT_EQ(d.BeginCode.Text(), "EF0A");
  EXPECT_EQ(d.BeginLen, 4);
  // The unedited kill code keeps even its fourth byte, which lies beyond its length of 3.
  EXPECT_EQ(d.KillCode.Text(), "EF12");  // not edited: its bytes are kept
  EXPECT_EQ(d.KillLen, 3);
  EXPECT_EQ(d.Memory[5].Len, 24);
}

// A special-call code is three digits, then the separator, then the identity, or just the
// separator and the identity. Only codes of these shapes that carry the current separator and
// identity move to the new identity.
TEST(DtmfEditor, LeavingTheIdentityMovesSpecialCallCodesToIt) {
  DtmfSettings d;
  d.Separator = 14;  // *
  d.SelfId = FixedText<3>::From("789");
  d.Memory[0].Code = FixedText<24>::WithNul("123E789");
  d.Memory[0].Len = 7;
  d.Memory[1].Code = FixedText<24>::WithNul("E789");
  d.Memory[1].Len = 4;
  d.Memory[2].Code = FixedText<24>::WithNul("123F789");  // another separator: not a special call of this one
  d.Memory[2].Len = 7;
  d.EndCode = FixedText<24>::WithNul("12E4789");  // not three digits first
  d.EndLen = 7;
  DtmfEditorForm form(d);
  form.Fields().selfId = "456";
  form.LeaveSelfId();
  EXPECT_EQ(form.Fields().codes[0], "123*456");
  EXPECT_EQ(form.Fields().codes[1], "*456");
  EXPECT_EQ(form.Fields().codes[2], "123#789");
  // Here the separator is the third character, not the fourth, so only its display changes.
  EXPECT_EQ(form.Fields().codes[kDtmfEndField], "12*4789");

  form.Fields().selfId = "";
  form.LeaveSelfId();
  // An empty identity is filled to "000", and the special-call codes follow it.
  EXPECT_EQ(form.Fields().selfId, "000");
  EXPECT_EQ(form.Fields().codes[0], "123*000");
}

TEST(DtmfEditor, ChoosingASeparatorChangesCodesCarryingTheIdentity) {
  DtmfSettings d;
  d.SelfId = FixedText<3>::From("456");
  const char* codes[] = {"123E456", "E456", "123E789", "1234456"};
  for (std::size_t k = 0; k < 4; ++k) {
    d.Memory[k].Code = FixedText<24>::WithNul(codes[k]);
    d.Memory[k].Len = 7;
  }
  d.Memory[1].Len = 4;
  DtmfEditorForm form(d);
  // Choosing list index 5 ('#') rewrites only codes whose separator precedes the current identity
  // "456". Code 2 carries "789", so it keeps its 'E', which is shown as '*'.
  form.ChooseSeparator(5);  // #
  EXPECT_EQ(form.Fields().codes[0], "123#456");
  EXPECT_EQ(form.Fields().codes[1], "#456");
  EXPECT_EQ(form.Fields().codes[2], "123*789");
  EXPECT_EQ(form.Fields().codes[3], "1234456");  // the fourth character is a digit
}

TEST(DtmfEditor, EqualKillAndStunCodesBlockOk) {
  const Language language = English();
  struct Case {
    const char* kill;
    const char* stun;
    bool accepted;
  };
  // Equal non-empty codes block OK. Two empty codes, or two different codes, let it through.
  for (const Case& c : {Case{"123", "123", false}, Case{"", "", true}, Case{"123", "124", true}}) {
    DtmfSettings d;
    DtmfEditorForm form(d);
    form.Fields().codes[kDtmfKillField] = c.kill;
    form.Fields().codes[kDtmfStunField] = c.stun;
    // Memory 0 is set so that its stored length shows whether Accept wrote anything.
    form.Fields().codes[0] = "9";
    ScriptedPrompt prompt;
    EXPECT_EQ(form.Accept(prompt, language), c.accepted) << c.kill << "/" << c.stun;
    if (c.accepted) {
      EXPECT_TRUE(prompt.Texts().empty());
      EXPECT_EQ(d.Memory[0].Len, 1);
    } else {
      EXPECT_EQ(prompt.Texts(), std::vector<std::string>{language.Text(TextKey::KillEqualsStun)});
      EXPECT_FALSE(prompt.Texts()[0].empty());
      EXPECT_EQ(d.Memory[0].Len, 0);  // nothing written
    }
  }
}

TEST(DtmfEditor, SpecialCallShapesGoIntoTheCurrentField) {
  DtmfSettings d;
  d.Separator = 15;  // #
  d.SelfId = FixedText<3>::From("123");
  DtmfEditorForm form(d);
  DtmfSpecialForm special;
  special.calledCode = "7";
  form.EnterCodeField(4);
  // Compose joins the widened called code "700", the separator text "#" and identity "123" into
  // "700#123".
  form.SetCurrentCode(special.Compose(form.SeparatorText(), form.Fields().selfId));
  EXPECT_EQ(form.Fields().codes[4], "700#123");
  special.type = DtmfSpecialForm::PttId;
  form.EnterCodeField(kDtmfEndField);
  form.SetCurrentCode(special.Compose(form.SeparatorText(), form.Fields().selfId));
  // The PttId shape drops the called code and leaves only the separator and the identity.
  EXPECT_EQ(form.Fields().codes[kDtmfEndField], "#123");

  form.EnterCodeField(kDtmfKillField);
  // The kill field takes no special call, so SetCurrentCode leaves it empty.
  EXPECT_FALSE(form.SpecialCallAllowed());
  form.SetCurrentCode("700#123");
  EXPECT_EQ(form.Fields().codes[kDtmfKillField], "");

  DtmfSpecialForm leaving;
  leaving.calledCode = "";
  leaving.LeaveCalledCode();
  EXPECT_EQ(leaving.calledCode, "000");
}

TEST(DtmfEditor, TypingAndPastedTextFollowTheCodeRule) {
  EXPECT_EQ(DtmfCodeKey('b'), 'B');
  EXPECT_EQ(DtmfCodeKey('*'), '*');
  EXPECT_EQ(DtmfCodeKey('e'), std::nullopt);
  EXPECT_EQ(DtmfCodeKey('+'), std::nullopt);
  EXPECT_EQ(DigitKey('a'), std::nullopt);
  // FilterText passes each character through the key rule, drops the rejected ones, and stops at
  // the given width: "12345" with width 3 becomes "123".
  EXPECT_EQ(FilterText("1a-e*#d x9", DtmfCodeKey, 24), "1A*#D9");
  EXPECT_EQ(FilterText("12345", DigitKey, 3), "123");
}

TEST(DtmfEditor, ListsCarryTheLanguageTexts) {
  const auto lists = MakeDtmfEditorLists(English());
  EXPECT_EQ(lists.sendTime.size(), 6u);
  EXPECT_EQ(lists.sendTime[0], "30ms");
  EXPECT_EQ(lists.firstDigitDelay.size(), 251u);
  EXPECT_EQ(lists.firstDigitDelay.back(), "2500");
  EXPECT_EQ(lists.preSendDelay.front(), "10");
  // Index 250 is the last entry of a 251-entry list.
  EXPECT_EQ(lists.resetTime[251 - 1], "25.0");
  EXPECT_EQ(lists.pauseTime.size(), 72u);
  EXPECT_EQ(lists.pauseTime[1], "5");
  // Every decode-response entry must have a text in the loaded language.
  for (const auto& text : lists.decodeResponse) EXPECT_FALSE(text.empty());
}

}  // namespace
}  // namespace tolvaro
