// Numbering the radios of a fleet and giving each its own identities: the
// codes that carry an identity move with it exactly as in the DTMF and 5-Tone
// editors, and nothing else of the configuration changes.

#include "config/fleet_identity.h"

#include <gtest/gtest.h>

#include "editors/dtmf_editor.h"
#include "editors/five_tone_editor.h"
#include "signalling/own_identity.h"
#include "text/language.h"

namespace tolvaro {
namespace {

// An absent value means the radio has no own identity of that kind, so Dtmf and FiveTone give
// radios with only one of the two.
RadioIdentities Ids(std::optional<int> dtmf, std::optional<int> fiveTone) { return {dtmf, fiveTone}; }
RadioIdentities Dtmf(int id) { return {id, std::nullopt}; }
RadioIdentities FiveTone(int id) { return {std::nullopt, id}; }

// Loaded once and shared by every test that builds a 5-Tone editor form.
const Language& English() {
  static const Language language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  return language;
}

// Works for any code width; the length is the character count, so "123E789" gets 7.
template <std::size_t W>
void SetDtmf(FixedText<W>& code, std::int16_t& len, const char* text) {
  code = FixedText<W>::WithNul(text);
  len = static_cast<std::int16_t>(std::string_view(text).size());
}

// Marks the entry in use and sets its length from the code, 11 for "12345D1E2E3".
ToneCodeEntry InUse(const char* code) {
  ToneCodeEntry e;
  e.Free = false;
  e.Code = FixedText<kFiveToneCodeWidth>::WithNul(code);
  e.Len = static_cast<std::uint8_t>(std::string_view(code).size());
  return e;
}

// A configuration whose codes carry the identities DTMF 789 and 5-Tone 11223,
// beside codes that do not.
ConfigRecord FleetMaster() {
  // Only the DTMF codes with E before 789 are expected to move; memory 2, with F before 789,
  // memory 3 and the kill code stay as they are.
  ConfigRecord c;
  c.Dtmf.Separator = 14;  // *
  c.Dtmf.SelfId = FixedText<3>::From("789");
  SetDtmf(c.Dtmf.Memory[0].Code, c.Dtmf.Memory[0].Len, "123E789");  // ANI
  SetDtmf(c.Dtmf.Memory[1].Code, c.Dtmf.Memory[1].Len, "E789");     // PTT ID
  SetDtmf(c.Dtmf.Memory[2].Code, c.Dtmf.Memory[2].Len, "123F789");  // another separator
  SetDtmf(c.Dtmf.Memory[3].Code, c.Dtmf.Memory[3].Len, "5551234");  // a plain number
  SetDtmf(c.Dtmf.BeginCode, c.Dtmf.BeginLen, "E789");
  SetDtmf(c.Dtmf.EndCode, c.Dtmf.EndLen, "000E789");
  SetDtmf(c.Dtmf.KillCode, c.Dtmf.KillLen, "E789");  // kill and stun codes carry no identity
  c.FiveTone.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("11223");
  // IdLen matches the five digits of the 5-Tone identity.
  c.FiveTone.IdLen = 5;
  c.FiveTone.BeginCode = InUse("E211223");
  c.FiveTone.EndCode = InUse("E611223");
  c.FiveTone.Entry[0] = InUse("12345D1E2E3");  // ANI of 11223
  c.FiveTone.Entry[1] = InUse("12345D9E9E9");  // ANI of another radio
  c.FiveTone.Entry[2] = InUse("9E9E9");
  c.FiveTone.Entry[3] = InUse("E1E2345E4849");  // a data call
  return c;
}

TEST(FleetIdentity, CodesCarryingTheIdentitiesMoveAndNothingElseChanges) {
  const ConfigRecord master = FleetMaster();
  ConfigRecord radio = master;
  // 102 and 12002 replace 789 and 11223 in each code that carries them.
  GiveOwnIdentities(radio, Ids(102, 12002));

  const DtmfSettings& d = radio.Dtmf;
  EXPECT_EQ(d.SelfId.Text(), "102");
  EXPECT_EQ(d.Memory[0].Code.Text(), "123E102");
  EXPECT_EQ(d.Memory[1].Code.Text(), "E102");
  EXPECT_EQ(d.BeginCode.Text(), "E102");
  EXPECT_EQ(d.EndCode.Text(), "000E102");
  // The untouched codes are compared whole, code and length together.
  EXPECT_EQ(d.Memory[2], master.Dtmf.Memory[2]);
  EXPECT_EQ(d.Memory[3], master.Dtmf.Memory[3]);
  EXPECT_EQ(d.KillCode, master.Dtmf.KillCode);

  const FiveToneSettings& t = radio.FiveTone;
  EXPECT_EQ(t.SelfId.Text(), "12002");
  EXPECT_EQ(t.IdLen, 5);
  // The record holds codes repeat-coded: 12002 is sent as 120E2.
  EXPECT_EQ(t.BeginCode.Code.Text(), "E2120E2");
  EXPECT_EQ(t.EndCode.Code.Text(), "E6120E2");
  // "12345D" stays and "120E2" replaces "1E2E3", so the length stays 6 + 5 = 11.
  EXPECT_EQ(t.Entry[0].Code.Text(), "12345D120E2");
  EXPECT_EQ(t.Entry[0].Len, 11);
  EXPECT_EQ(t.Entry[1], master.FiveTone.Entry[1]);
  EXPECT_EQ(t.Entry[2], master.FiveTone.Entry[2]);
  EXPECT_EQ(t.Entry[3], master.FiveTone.Entry[3]);

  // Everything outside the identities and their codes keeps its bytes.
  ConfigRecord rest = radio;
  // Restoring the two signalling groups from the master limits the comparison to everything else.
  rest.Dtmf = master.Dtmf;
  rest.FiveTone = master.FiveTone;
  EXPECT_EQ(rest, master);
}

TEST(FleetIdentity, SameCodesAsTheEditorsGive) {
  const ConfigRecord master = FleetMaster();
  ConfigRecord radio = master;
  // The editors below get the same identities written to their field widths: 45 as "045", 4567 as
  // "04567".
  GiveOwnIdentities(radio, Ids(45, 4567));

  DtmfSettings edited = master.Dtmf;
  // The DTMF editor works on its own copy of the master's DTMF settings; LeaveSelfId moves the new
  // identity into its codes, as leaving the field would.
  DtmfEditorForm dtmfForm(edited);
  dtmfForm.Fields().selfId = "045";
  dtmfForm.LeaveSelfId();
  // Fields below 16 are the memories, then come the begin and end fields; each shown code is
  // turned back into stored digits before comparing.
  for (int field = 0; field <= kDtmfEndField; ++field) {
    SCOPED_TRACE(field);
    const DtmfEditorFields& f = dtmfForm.Fields();
    const auto& code = field < 16 ? radio.Dtmf.Memory[static_cast<std::size_t>(field)].Code
                       : field == kDtmfBeginField ? radio.Dtmf.BeginCode
                                                  : radio.Dtmf.EndCode;
    EXPECT_EQ(DisplayToDtmfDigits(f.codes[static_cast<std::size_t>(field)]), code.Text());
  }

  // The 5-Tone editor takes the whole master configuration; LeaveOwnId returns true when it
  // accepts the value, and Working() holds the record it edited.
  FiveToneEditorForm fiveToneForm(master, English());
  fiveToneForm.Fields().ownId = "04567";
  ASSERT_TRUE(fiveToneForm.LeaveOwnId(""));
  const FiveToneSettings& byEditor = fiveToneForm.Working().FiveTone;
  EXPECT_EQ(radio.FiveTone.SelfId.Text(), "04567");
  EXPECT_EQ(radio.FiveTone.BeginCode.Code.Text(), byEditor.BeginCode.Code.Text());
  EXPECT_EQ(radio.FiveTone.EndCode.Code.Text(), byEditor.EndCode.Code.Text());
  // The four entries FleetMaster fills, each read through its own side's code reader.
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(FiveToneCodeOf(radio.FiveTone.Entry[i]), FiveToneEditorForm::CodeOf(byEditor.Entry[i]));
  }
}

TEST(FleetIdentity, NothingGivenLeavesTheConfiguration) {
  const ConfigRecord master = FleetMaster();
  ConfigRecord radio = master;
  // With neither identity given, every byte stays as it was.
  GiveOwnIdentities(radio, RadioIdentities{});
  EXPECT_EQ(radio, master);
}

TEST(FleetIdentity, RadiosAreNumberedInPortOrder) {
  // Three radios with nothing of their own count up from both starts by position; an empty error
  // means the numbering went through.
  const auto numbering = NumberFleet(101, 12001, std::vector<RadioIdentities>(3));
  ASSERT_EQ(numbering.error, "");
  const std::vector<RadioIdentities> expected{Ids(101, 12001), Ids(102, 12002), Ids(103, 12003)};
  EXPECT_EQ(numbering.radios, expected);
  EXPECT_EQ(IdentitiesText(numbering.radios[2]), "DTMF ID 103, 5-Tone ID 12003");
  // 5-Tone IDs are shown with five digits, so 7 is "00007"; a radio with neither identity gives an
  // empty text.
  EXPECT_EQ(IdentitiesText(FiveTone(7)), "5-Tone ID 00007");
  EXPECT_EQ(IdentitiesText(RadioIdentities{}), "");
}

TEST(FleetIdentity, OwnValuesAndRefusals) {
  struct Case {
    std::optional<int> dtmfStart, fiveToneStart;
    std::vector<RadioIdentities> given;
    std::vector<RadioIdentities> radios;  // when sound
    std::string error;
  };
  // Refusals come from the last position passing what the radio holds (998 + 2 = 1000, 99999 + 1 =
  // 100000) or from a counted or own value landing on one already given.
  const std::vector<Case> cases = {
      // A radio with its own value keeps it; the others count on by position.
      {101, std::nullopt, {RadioIdentities{}, Dtmf(500), RadioIdentities{}}, {Dtmf(101), Dtmf(500), Dtmf(103)}, ""},
      // Only the 5-Tone identities are numbered; one radio is given a DTMF ID.
      {std::nullopt, 1, {Dtmf(7), RadioIdentities{}}, {Ids(7, 1), FiveTone(2)}, ""},
      {998, std::nullopt, std::vector<RadioIdentities>(3), {}, "DTMF ID 1000 has more digits than the radio holds (0 to 999)"},
      {std::nullopt, 99999, std::vector<RadioIdentities>(2), {}, "5-Tone ID 100000 has more digits than the radio holds (0 to 99999)"},
      {101, std::nullopt, {RadioIdentities{}, Dtmf(101)}, {}, "two radios would get DTMF ID 101"},
      {std::nullopt, std::nullopt, {FiveTone(5), FiveTone(5)}, {}, "two radios would get 5-Tone ID 5"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const auto numbering = NumberFleet(cases[i].dtmfStart, cases[i].fiveToneStart, cases[i].given);
    EXPECT_EQ(numbering.error, cases[i].error);
    // The radios are checked only when no error is expected; a refusal is judged by its message
    // alone.
    if (cases[i].error.empty()) {
      EXPECT_EQ(numbering.radios, cases[i].radios);
    }
  }
}

}  // namespace
}  // namespace tolvaro
