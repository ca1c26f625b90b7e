// The channel editor's form model: creating, changing and deleting a grid
// row's channel, the list rules, and values the lists cannot show.

#include "editors/channel_editor.h"

#include <gtest/gtest.h>

#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "core/value_tables.h"
#include "editors/text_filter.h"
#include "testing/scripted_prompt.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

// Each test starts from band 3 with an empty channel list; Add writes records straight into the
// list without the form, so tests can plant stored values the dialog itself would never produce.
class ChannelEditorTest : public ::testing::Test {
 protected:
  ChannelEditorTest() {
    state.band.SetDataBand(3);  // Rx and Tx 136 - 174 MHz
    state.channels.count = 0;
  }

  // Builds from BlankChannel, marks it Defined and sets the nine-digit receive text; for example
  // "017000000" is shown by the form as 170.00000 MHz. Add does not check for a duplicate number
  // or for room in the records array.
  ChannelRecord& Add(int number, std::string_view rx) {
    ChannelRecord r = BlankChannel(number);
    r.InUse = ChannelUse::Defined;
    r.RxFreq = FixedText<9>::From(rx);
    r.TxOffset = FixedText<9>::From("000000000");
    state.channels.records[static_cast<std::size_t>(state.channels.count)] = r;
    // The post-increment returns the slot just filled, so a caller can chain a field, as in Add(5,
    // ...).TwoToneCode = 7.
    return state.channels.records[static_cast<std::size_t>(state.channels.count++)];
  }
  // Returns nullptr when FindChannelIndex gives a negative index, which is how the tests see that
  // a channel was deleted.
  const ChannelRecord* Find(int number) const {
    const int i = FindChannelIndex(state.channels, number);
    return i < 0 ? nullptr : &state.channels.records[static_cast<std::size_t>(i)];
  }

  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  // Collects what the form shows the user; tests read Messages() or Texts() and call Clear()
  // between steps.
  ScriptedPrompt prompt;
};

TEST_F(ChannelEditorTest, NewChannelStoresDirectionOffsetAndPaddedName) {
  struct Case {
    const char* rx;
    const char* tx;
    int direction;
    const char* offset;
  };
  // Transmit below receive stores direction 1 and transmit above stores 2, each with the distance
  // as the offset: 145.500 - 145.000 gives "000050000" (0.5 MHz). Equal frequencies store 0 with a
  // zero offset.
  for (const Case c : {Case{"145.500", "145.000", 1, "000050000"}, Case{"145.500", "145.5", 0, "000000000"},
                       Case{"145", "145.6", 2, "000060000"}}) {
    SCOPED_TRACE(c.tx);
    // The list is emptied per case so that the count check sees only this case's channel.
    state.channels.count = 0;
    ChannelEditorForm form(state, en, 10, prompt);
    EXPECT_FALSE(form.FieldsEnabled());  // empty row: only the receive field
    form.SetRxText(c.rx);
    EXPECT_TRUE(form.FieldsEnabled());
    form.txText = c.tx;
    form.name[0] = "A";
    form.name[1] = "B";
    ASSERT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Stored);
    const ChannelRecord* r = Find(10);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(state.channels.count, 1);
    EXPECT_EQ(r->InUse, ChannelUse::Defined);
    EXPECT_EQ(StoredValue(r->OffsetDirection), c.direction);
    EXPECT_EQ(r->TxOffset.Raw(), c.offset);
    // The two typed characters are padded with spaces to the seven-character name field.
    EXPECT_EQ(r->Name.Raw(), "AB     ");
    EXPECT_EQ(r->PttIdCode.Raw(), "00000");
  }
  EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(ChannelEditorTest, EmptyReceiveDeletesNonNumbersWarnAndVfoMustStay) {
  Add(10, "014550000");
  Add(203, "014550000");
  // Mend: only an empty receive field deletes; "145.5." warns and keeps the dialog open.
  for (const char* bad : {"145.5.", "."}) {
    ChannelEditorForm form(state, en, 10, prompt);
    form.rxText = bad;
    EXPECT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::KeptOpen);
    EXPECT_NE(Find(10), nullptr);
  }
  ASSERT_EQ(prompt.Texts().size(), 2u);
  EXPECT_EQ(prompt.Texts()[0], en.Text(TextKey::FrequencyOutsideBand));
  // Cleared so the VFO check below sees only its own message.
  prompt.Clear();

  // Channel 203 refuses an empty receive field with its own message instead of being deleted.
  ChannelEditorForm vfo(state, en, 203, prompt);
  vfo.SetRxText("");
  EXPECT_EQ(vfo.Accept(state, prompt), ChannelEditorForm::Outcome::KeptOpen);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"VFO can't be null!"});
  EXPECT_NE(Find(203), nullptr);

  ChannelEditorForm form(state, en, 10, prompt);
  form.SetRxText("");
  EXPECT_FALSE(form.FieldsEnabled());
  EXPECT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Deleted);
  EXPECT_EQ(Find(10), nullptr);
  // The list held 10 and 203; only 203 is left.
  EXPECT_EQ(state.channels.count, 1);
}

TEST_F(ChannelEditorTest, SignallingListFollowsFeatureFlagsAndEmptyCodeListStoresZero) {
  // With every feature flag reset and only two-tone on, the signalling list holds just None and
  // 2Tone.
  state.features = {};
  state.features.TwoToneEnabled = true;
  // Every entry free leaves the two-tone code list empty, so the stored code 7 cannot be shown.
  for (auto& entry : state.config.TwoTone.Entry) entry.Free = true;
  Add(5, "014500000").TwoToneCode = 7;
  ChannelEditorForm form(state, en, 5, prompt);
  EXPECT_EQ(form.signal.items, (ComboList{en.Text(TextKey::None), "2Tone"}));
  EXPECT_FALSE(form.ShowsDtmfPttId());
  form.ChooseSignal(1);
  EXPECT_EQ(form.ShownCodeList(), 2);
  EXPECT_TRUE(form.twoToneCode.Empty());
  ASSERT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Stored);
  EXPECT_EQ(Find(5)->OptionalSignal, OptionalSignalling::TwoTone);
  EXPECT_EQ(Find(5)->TwoToneCode, 0);  // mend: an empty code list stores 0

  // Marking entries 3 and 9 in use lists exactly those two; choosing position 1 stores 9.
  state.config.TwoTone.Entry[3].Free = false;
  state.config.TwoTone.Entry[9].Free = false;
  ChannelEditorForm again(state, en, 5, prompt);
  EXPECT_EQ(again.twoToneCode.items, (ComboList{"3", "9"}));
  EXPECT_EQ(again.twoToneCode.Text(), "3");  // 0 is not listed: the first entry
  again.twoToneCode.Choose(1);
  again.Accept(state, prompt);
  EXPECT_EQ(Find(5)->TwoToneCode, 9);
}

TEST_F(ChannelEditorTest, SquelchModeListFollowsTonesSignallingAndReverse) {
  state.features.DtmfEnabled = true;
  Add(1, "014500000");
  ChannelEditorForm form(state, en, 1, prompt);
  const auto keys = [&](std::initializer_list<TextKey> k) {
    ComboList l;
    for (const TextKey key : k) l.push_back(en.Text(key));
    return l;
  };
  // With no receive tone and no signalling, carrier is the only squelch mode offered.
  EXPECT_EQ(form.squelch.items, keys({TextKey::SquelchCarrier}));
  form.ChooseToneType(form.rx, 1);
  EXPECT_EQ(form.squelch.items, keys({TextKey::SquelchCarrier, TextKey::SquelchTone}));
  EXPECT_EQ(form.rx.ctcss.position, 0);
  form.squelch.Choose(1);
  form.ChooseSignal(1);  // DTMF
  EXPECT_EQ(form.squelch.items, keys({TextKey::SquelchCarrier, TextKey::SquelchTone, TextKey::SquelchSignalling,
                                      TextKey::SquelchToneAndSignalling, TextKey::SquelchToneOrSignalling}));
  EXPECT_EQ(form.squelch.Text(), en.Text(TextKey::SquelchTone));  // the chosen text stays chosen
  EXPECT_EQ(form.dtmfCode.Text(), "M1");
  // Position 4 is Tone-or-Signalling. Turning the receive tone off removes every tone-based mode,
  // so the chosen one is gone and the list falls back to position 0.
  form.squelch.Choose(4);
  form.ChooseToneType(form.rx, 0);
  EXPECT_EQ(form.squelch.items, keys({TextKey::SquelchCarrier, TextKey::SquelchSignalling}));
  EXPECT_EQ(form.squelch.position, 0);  // no longer offered: the first entry

  // Reverse decodes with the transmit tone; it clears Talk Around and back.
  ChannelEditorForm reverse(state, en, 1, prompt);
  reverse.ChooseToneType(reverse.tx, 2);
  EXPECT_TRUE(reverse.tx.ShowsDcs());
  EXPECT_EQ(reverse.tx.dcs.Text(), "000");
  // The receive side has no tone, so only carrier squelch is offered even though the transmit side
  // has DCS.
  EXPECT_EQ(reverse.squelch.Size(), 1);
  reverse.SetTalkAround(true);
  // Reverse clears Talk Around and, since it decodes with the transmit DCS tone, adds Tone to the
  // squelch list.
  reverse.SetReverse(true);
  EXPECT_FALSE(reverse.talkAround);
  EXPECT_EQ(reverse.squelch.items, keys({TextKey::SquelchCarrier, TextKey::SquelchTone}));
  reverse.squelch.Choose(1);
  // Talk Around clears reverse, which drops the Tone mode chosen just above. The list goes back to
  // carrier only, so Accept stores Carrier while the transmit DCS and Talk Around are kept.
  reverse.SetTalkAround(true);
  EXPECT_FALSE(reverse.reverse);
  reverse.ChooseSignal(0);
  ASSERT_EQ(reverse.Accept(state, prompt), ChannelEditorForm::Outcome::Stored);
  EXPECT_EQ(Find(1)->SquelchMode, SquelchType::Carrier);
  EXPECT_EQ(Find(1)->TxToneMode, ToneMode::Dcs);
  EXPECT_EQ(Find(1)->TalkAround, CheckFlag(true));
}

TEST_F(ChannelEditorTest, PttIdListsExcludeEachOther) {
  state.features.DtmfEnabled = true;
  state.features.FiveToneEnabled = true;
  Add(1, "014500000");
  ChannelEditorForm form(state, en, 1, prompt);
  // Choosing a DTMF PTT-ID resets the five-tone choice to position 0, and the next step shows the
  // reverse.
  form.ChooseFiveTonePttId(2);
  form.ChooseDtmfPttId(3);
  EXPECT_EQ(form.fiveTonePttId.position, 0);
  form.ChooseFiveTonePttId(1);
  EXPECT_EQ(form.dtmfPttId.position, 0);
}

TEST_F(ChannelEditorTest, ExtraDisplayValueThreeIsSavedAsZeroOthersUnchanged) {
  // Each stored value from 0 to 10 is accepted without edits; only 3 comes back changed, as 0.
  for (int stored = 0; stored <= 10; ++stored) {
    SCOPED_TRACE(stored);
    state.channels.count = 0;
    Add(1, "014500000").ExtraDisplay = static_cast<std::int16_t>(stored);
    ChannelEditorForm form(state, en, 1, prompt);
    form.Accept(state, prompt);
    EXPECT_EQ(Find(1)->ExtraDisplay, stored == 3 ? 0 : stored);
  }
}

// Mend: a stored value a list cannot show shows the first item and is kept
// while the user leaves that list alone.
TEST_F(ChannelEditorTest, ValuesOutsideTheirListsAreKeptUntilChosen) {
  state.band.SetDataBand(49);  // no "2.5K": step 9 is outside the step list
  ChannelRecord& r = Add(1, "043000000");
  r.StepIndex = 9;
  r.Bandwidth = static_cast<ChannelBandwidth>(3);
  r.RxToneMode = ToneMode::Ctcss;
  r.RxCtcssIndex = 60;
  r.TxToneMode = static_cast<ToneMode>(3);
  r.DtmfPttId = 5;
  r.SquelchMode = static_cast<SquelchType>(7);
  r.TxPower = static_cast<TxPowerLevel>(9);
  const ChannelRecord before = r;
  // The step index and receive tone index lie outside their lists, and transmit tone mode 3 shows
  // as type position 0, yet Accept writes every one of these fields back unchanged.
  ChannelEditorForm form(state, en, 1, prompt);
  EXPECT_EQ(form.step.position, 0);
  EXPECT_EQ(form.rx.ctcss.Text(), "62.5");
  EXPECT_EQ(form.tx.type.position, 0);
  ASSERT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Stored);
  const ChannelRecord* after = Find(1);
  for (auto [field, was] : {std::pair{after->StepIndex, before.StepIndex}, {StoredValue(after->Bandwidth), StoredValue(before.Bandwidth)},
                            {after->RxCtcssIndex, before.RxCtcssIndex}, {StoredValue(after->TxToneMode), StoredValue(before.TxToneMode)},
                            {after->DtmfPttId, before.DtmfPttId}, {StoredValue(after->SquelchMode), StoredValue(before.SquelchMode)},
                            {StoredValue(after->TxPower), StoredValue(before.TxPower)}})
    EXPECT_EQ(field, was);

  // Fields the user does pick are stored (step 2, bandwidth position 1 as Khz20), while the
  // untouched receive tone index stays 60.
  ChannelEditorForm chosen(state, en, 1, prompt);
  chosen.step.Choose(2);
  chosen.bandwidth.Choose(1);
  chosen.Accept(state, prompt);
  EXPECT_EQ(Find(1)->StepIndex, 2);
  EXPECT_EQ(Find(1)->Bandwidth, ChannelBandwidth::Khz20);
  EXPECT_EQ(Find(1)->RxCtcssIndex, 60);
}

// Lists the dialog hides or cannot offer keep their stored values: the
// signalling kind and code of a feature that is off, the tone of a side that
// shows none, the DCS code of a CTCSS side.
TEST_F(ChannelEditorTest, HiddenListsKeepTheirValues) {
  // DTMF is off, so the stored DTMF signalling shows as None; the transmit side has no tone and
  // the receive side is CTCSS, yet all their codes are planted to check they survive.
  state.features.DtmfEnabled = false;
  state.features.TwoToneEnabled = true;
  ChannelRecord& r = Add(1, "014550000");
  r.OptionalSignal = OptionalSignalling::Dtmf;
  r.DtmfCode = 3;  // "M4"
  r.TwoToneCode = 17;
  r.FiveToneCode = 42;
  r.TxToneMode = ToneMode::None;
  r.TxCtcssIndex = 12;
  r.TxDcsCode = 77;
  r.TxDcsInverted = true;
  r.RxToneMode = ToneMode::Ctcss;
  r.RxCtcssIndex = 9;
  r.RxDcsCode = 200;
  const ChannelRecord before = r;
  ChannelEditorForm form(state, en, 1, prompt);
  EXPECT_EQ(form.signal.Text(), en.Text(TextKey::None));
  ASSERT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Stored);
  // The whole record compares equal, so no hidden list rewrote any byte.
  EXPECT_EQ(*Find(1), before);

  // Choosing a kind stores it with its first code.
  ChannelEditorForm chosen(state, en, 1, prompt);
  chosen.ChooseSignal(1);  // "2Tone"
  ASSERT_EQ(chosen.ShownCodeList(), kSignalTwoTone);
  chosen.Accept(state, prompt);
  EXPECT_EQ(Find(1)->OptionalSignal, OptionalSignalling::TwoTone);
  // DtmfCode stays 3 because only the chosen kind's code is written.
  EXPECT_EQ(Find(1)->TwoToneCode, 0);  // the first entry in use
  EXPECT_EQ(Find(1)->DtmfCode, 3);
}

TEST_F(ChannelEditorTest, StoredPowerThreeIsShownAndSavedAsTwo) {
  Add(1, "014500000").TxPower = static_cast<TxPowerLevel>(3);
  ChannelEditorForm form(state, en, 1, prompt);
  // Stored power 3 shows at position 2, which is saved as Low, so the record changes from 3 to
  // Low.
  EXPECT_EQ(form.power.position, 2);
  form.Accept(state, prompt);
  EXPECT_EQ(Find(1)->TxPower, TxPowerLevel::Low);
}

// Mend: a cleared transmit field is simplex, even where the receive frequency
// lies outside the transmit band (which would clamp an empty text far away).
TEST_F(ChannelEditorTest, ClearedTransmitIsSimplex) {
  // The receive frequency of 170 MHz lies outside the 144-146 transmit band.
  state.band.SetDataBand(2);  // Rx 136 - 174, Tx 144 - 146 MHz
  ChannelRecord& r = Add(1, "017000000");
  r.OffsetDirection = OffsetSign::Plus;
  r.TxOffset = FixedText<9>::From("000060000");
  ChannelEditorForm form(state, en, 1, prompt);
  // The transmit text is receive plus the stored 0.6 MHz offset in the plus direction.
  EXPECT_EQ(form.txText, "170.60000");
  EXPECT_EQ(form.offsetText, "0.60000");
  // With the transmit field empty, Accept stores simplex and shows no warning instead of clamping
  // toward the transmit band.
  form.txText.clear();
  ASSERT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Stored);
  EXPECT_EQ(Find(1)->OffsetDirection, OffsetSign::Off);
  EXPECT_EQ(Find(1)->TxOffset.Raw(), "000000000");
  EXPECT_TRUE(prompt.Messages().empty());
}

// Mend: the PTT-ID code is rewritten only when the user changed it.
TEST_F(ChannelEditorTest, PttIdCodeKeepsItsBytesUnlessEdited) {
  Add(1, "014500000").PttIdCode = FixedText<5>::From("12");
  Add(201, "014500000");
  ChannelEditorForm untouched(state, en, 1, prompt);
  EXPECT_EQ(untouched.pttIdCode, "12");
  EXPECT_TRUE(untouched.PttIdEnabled());
  untouched.Accept(state, prompt);
  // Left untouched, the code keeps its stored bytes: "12" followed by three spaces.
  EXPECT_EQ(Find(1)->PttIdCode.Raw(), "12   ");

  ChannelEditorForm edited(state, en, 1, prompt);
  // Non-digits are dropped from the typed text; once edited, the code is stored right-aligned and
  // zero-filled to five digits.
  edited.SetPttIdCode("4a2");  // digits only
  EXPECT_EQ(edited.pttIdCode, "42");
  edited.Accept(state, prompt);
  EXPECT_EQ(Find(1)->PttIdCode.Raw(), "00042");

  EXPECT_FALSE(ChannelEditorForm(state, en, 201, prompt).PttIdEnabled());  // PA
}

// Mend: deleting the channel the options point at re-points the options too.
TEST_F(ChannelEditorTest, DeleteRepointsOptionScanAndAlertChannels) {
  Add(3, "014500000");
  Add(8, "014500000");
  // OptionChannel counts from zero (7 is Number 8) but PriorityChannel1 holds the Number itself.
  // After Number 8 is deleted, both move to Number 3, the only channel left: 2 and 3.
  state.config.Options->OptionChannel = 7;  // channel Number 8
  state.config.Scan->PriorityChannel1 = 8;
  ChannelEditorForm form(state, en, 8, prompt);
  form.SetRxText("");
  ASSERT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Deleted);
  EXPECT_EQ(state.config.Options->OptionChannel, 2);
  EXPECT_EQ(state.config.Scan->PriorityChannel1, 3);
}

TEST_F(ChannelEditorTest, OutOfBandReceiveIsClampedWithTheWarning) {
  ChannelEditorForm form(state, en, 4, prompt);
  // The 100 MHz entry lies below the 136 MHz band edge, so Accept clamps it, rewrites rxText as
  // 136.00000, stores "013600000" and shows a warning.
  form.SetRxText("100");
  form.txText = "100";
  ASSERT_EQ(form.Accept(state, prompt), ChannelEditorForm::Outcome::Stored);
  EXPECT_EQ(form.rxText, "136.00000");
  EXPECT_EQ(Find(4)->RxFreq.Raw(), "013600000");
  EXPECT_FALSE(prompt.Messages().empty());
}

// FilterText keeps only the characters its key function accepts and cuts the result to the given
// length. The frequency key drops letters and both bytes of the accented letter, the name key
// drops the backslash and tilde, the book-name key drops the hyphen and upper-cases the rest, and
// "12a345678" keeps five digits.
TEST(TextFilterTest, FieldsTakeOnlyWhatTheirKeysAccept) {
  EXPECT_EQ(FilterText("14x5.5\xC3\xA9", FrequencyKey, 9), "145.5");
  EXPECT_EQ(FilterText("a\\b~c d", NameKey, 7), "abc d");
  EXPECT_EQ(FilterText("ab 1-x", BookNameKey, 7), "AB 1X");
  EXPECT_EQ(FilterText("12a345678", DigitKey, 5), "12345");
}

}  // namespace
}  // namespace tolvaro
