// The option editor's form model: the channel labels, forced selections,
// values outside their lists, and how the message and the password are stored.

#include "editors/option_editor.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

class OptionEditorTest : public ::testing::Test {
 protected:
  // Appends a defined blank channel at index `count` and bumps `count`; it does not sort and
  // assumes `count` is below the records' capacity.
  void Use(int number) {
    ChannelRecord r = BlankChannel(number);
    r.InUse = ChannelUse::Defined;
    state.channels.records[static_cast<std::size_t>(state.channels.count++)] = r;
  }
  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

TEST_F(OptionEditorTest, ChannelLabelsNameChannelsInUse) {
  // With no channels in use, the labels hold the single item "0", so an OptionChannel of 200 shows
  // "0", and re-choosing that item leaves 200 stored.
  state.channels.count = 0;
  EXPECT_EQ(OptionChannelLabels(state.channels), ComboList{"0"});
  state.config.Options->OptionChannel = 200;
  OptionEditorForm empty(state, en);
  EXPECT_EQ(empty.lists[2].Text(), "0");
  empty.Choose(2, 0);  // the item shown picked again: nothing changes
  EXPECT_EQ(empty.Working().OptionChannel, 200);

  Use(202);
  Use(12);
  Use(201);
  // Labels follow channel number, not insertion order, and OptionChannel holds the channel number
  // minus one: index 2 is channel 202 and stores 201, and the stored 200 shows as channel 201's
  // "PA".
  EXPECT_EQ(OptionChannelLabels(state.channels), (ComboList{"11", "PA", "PB"}));
  state.config.Options->OptionChannel = 200;
  OptionEditorForm form(state, en);
  EXPECT_EQ(form.lists[2].Text(), "PA");
  form.Choose(2, 2);
  EXPECT_EQ(form.Working().OptionChannel, 201);
  form.Choose(2, 0);
  EXPECT_EQ(form.Working().OptionChannel, 11);
}

TEST_F(OptionEditorTest, DisplayModeForcesTheDependentLists) {
  OptionEditorForm form(state, en);
  EXPECT_TRUE(form.List1Enabled());
  EXPECT_FALSE(form.AltListVisible());
  // Display list 0 drives the others: item 1 sets Option1703, disables list 1 and shows the alt
  // list 18; moving on to item 2 clears Option1702Alt but keeps Option1703, and item 0 clears it.
  form.Choose(0, 1);
  EXPECT_EQ(form.Working().Option1703, 1);
  EXPECT_FALSE(form.List1Enabled());
  EXPECT_TRUE(form.AltListVisible());
  form.Choose(18, 1);
  EXPECT_EQ(form.Working().Option1702Alt, 1);
  form.Choose(0, 2);
  EXPECT_EQ(form.Working().Option1702, 2);
  EXPECT_EQ(form.Working().Option1703, 1);
  EXPECT_EQ(form.Working().Option1702Alt, 0);
  EXPECT_TRUE(form.List1Enabled());
  form.Choose(0, 0);
  EXPECT_EQ(form.Working().Option1703, 0);
  EXPECT_EQ(state.config.Options, OptionSettings{});  // nothing live before OK
}

TEST_F(OptionEditorTest, ValueBeyondItsListIsKeptUntilChosen) {
  // A value beyond its list shows the list's first item, yet Accept writes the original back; only
  // an explicit Choose replaces it.
  state.config.Options->Option1705 = 40;
  state.config.Options->Option1706 = 7;  // a hidden list carries its value
  OptionEditorForm form(state, en);
  EXPECT_EQ(form.lists[3].Text(), "0");
  form.Accept(state);
  EXPECT_EQ(state.config.Options->Option1705, 40);
  EXPECT_EQ(state.config.Options->Option1706, 7);
  OptionEditorForm again(state, en);
  again.Choose(3, 5);
  again.Accept(state);
  EXPECT_EQ(state.config.Options->Option1705, 5);
}

TEST_F(OptionEditorTest, MessageAndPasswordStorage) {
  EXPECT_EQ(OptionEditorForm(state, en).message[6], "e");  // "Welcome"
  struct Case {
    const char* password;
    std::string stored;
  };
  // The password is stored in six bytes: a shorter one ends with a NUL and is padded with spaces,
  // so "123" becomes "123", NUL and two spaces.
  for (const Case& c : {Case{"123456", "123456"}, Case{"123", std::string("123\0  ", 6)},
                       Case{"", std::string("\0     ", 6)}}) {
    SCOPED_TRACE(c.password);
    OptionEditorForm form(state, en);
    // Every box is cleared first so the default message does not show through; only "H" and "i"
    // survive, padded with spaces to seven bytes.
    for (std::size_t i = 0; i < kPowerOnMessageBoxes; ++i) form.SetMessageBox(i, "");
    form.SetMessageBox(0, "H");
    form.SetMessageBox(1, "i");
    form.SetMessageBox(2, "\\");  // refused: the box stays empty
    form.SetMessageBox(3, "\xC3\xA9");
    form.SetPassword(c.password);
    form.SetPasswordEnabled(true);
    form.SetPasswordEnabled(false);  // hides the box, keeps its text
    EXPECT_FALSE(form.PasswordVisible());
    form.Accept(state);
    EXPECT_EQ(state.config.Options->PowerOnMessage.Raw(), "Hi     ");
    EXPECT_EQ(state.config.Options->PowerOnPassword.Raw(), c.stored);
    EXPECT_EQ(state.config.Options->PowerOnPasswordEnabled.Stored(), 0);
  }
  OptionEditorForm form(state, en);
  // Non-digits are dropped and only six digits kept: "12ab34567" gives "123456".
  form.SetPassword("12ab34567");
  EXPECT_EQ(form.password, "123456");
}

TEST_F(OptionEditorTest, CheckBoxesStoreTheirMembers) {
  OptionEditorForm form(state, en);
  // Checks 1 and 3 map to the two members set below; FunctionOperation, left unchecked, stays 0.
  form.SetCheck(3, true);
  form.SetCheck(1, true);
  form.Accept(state);
  EXPECT_EQ(state.config.Options->TailToneElimination.Stored(), 1);
  EXPECT_EQ(state.config.Options->InternalFunctionOperation.Stored(), 1);
  EXPECT_EQ(state.config.Options->FunctionOperation.Stored(), 0);
}

}  // namespace
}  // namespace tolvaro
