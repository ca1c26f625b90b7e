// The terminal listing of a configuration: the application's captions and
// displayed values, channels in grid order, texts as UTF-8.

#include "print/config_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "core/option_settings.h"
#include "files/default_data.h"
#include "support/channel_records.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

class ConfigListingTest : public ::testing::Test {
 protected:
  ConfigListingTest() {
    NewConfiguration(state, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = TOLVARO_TEST_DATA_DIR});
  }
  // The line that starts with `start` after two spaces, or "".
  std::string LineOf(const std::string& listing, const std::string& start) const {
    const auto at = listing.find("\n  " + start);
    if (at == std::string::npos) return {};
    return listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
  }

  AppState state;
  const Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
};

// Bytes from a file never drive the terminal: a name holding ESC [2J (clear
// the screen) and a C1 control print escaped, in the grid rows and the fields.
TEST_F(ConfigListingTest, ControlBytesOfTextsAreEscaped) {
  ChannelRecord channel = test::ChannelInUse(2, "043850000");
  channel.Name = FixedText<7>::From("\x1B[2J\x9D  ");
  test::AddChannel(state, channel);
  state.config.Options->PowerOnMessage = FixedText<7>::From("A\x07" "B    ");

  const std::string listing = ConfigurationListing(state, en);

  for (const char* shown : {"\\x1B[2J\\u009D", "A\\x07B"}) EXPECT_NE(listing.find(shown), std::string::npos) << shown;
  for (const char control : {'\x1B', '\x07'}) EXPECT_EQ(listing.find(control), std::string::npos);
}

// Record texts reach the terminal as UTF-8, as the grid and the report show
// them: a name holding byte 0xE9 prints "é", never the lone byte.
TEST_F(ConfigListingTest, PrintsRecordTextsAsUtf8) {
  ChannelRecord channel = test::ChannelInUse(2, "043850000");
  channel.Name = FixedText<7>::From("Caf\xE9   ");
  test::AddChannel(state, channel);
  state.config.Options->PowerOnMessage = FixedText<7>::From("\x80uro   ");
  state.config.Book[0].CallId = FixedText<5>::WithNul("123");
  state.config.Book[0].Name = FixedText<7>::WithNul("M\xDCLLER");

  const std::string listing = ConfigurationListing(state, en);

  for (const char* shown : {"Caf\xC3\xA9", "\xE2\x82\xAC" "uro", "M\xC3\x9CLLER"})
    EXPECT_NE(listing.find(shown), std::string::npos) << shown;
  // Valid UTF-8 throughout: back to record bytes and again gives it unchanged.
  EXPECT_EQ(RecordBytesAsUtf8(Utf8AsRecordBytes(listing)), listing);
}

// The channel table pads by characters, so the columns after a name with
// "é" stay in line with the heading.
TEST_F(ConfigListingTest, ChannelColumnsStayInLineAfterAWideCharacter) {
  ChannelRecord channel = test::ChannelInUse(2, "043850000");
  channel.Name = FixedText<7>::From("Caf\xE9   ");
  test::AddChannel(state, channel);

  const std::string listing = ConfigurationListing(state, en);
  const auto heading = listing.find("  CH ");
  const auto row = listing.find("Caf\xC3\xA9");
  ASSERT_NE(heading, std::string::npos);
  ASSERT_NE(row, std::string::npos);
  const auto rowStart = listing.rfind('\n', row) + 1;
  const auto column = [&](std::size_t lineStart, std::string_view word) {
    const std::string line = listing.substr(lineStart, listing.find('\n', lineStart) - lineStart);
    return Utf8AsRecordBytes(line.substr(0, line.find(word))).size();  // in characters
  };
  EXPECT_EQ(column(heading, "Step"), column(rowStart, "5K"));
}

// Channels in the grid's order whatever the list order, VFO last, labelled
// as the grid labels them.
TEST_F(ConfigListingTest, ChannelsInGridOrderWithVfoLast) {
  test::AddChannel(state, test::ChannelInUse(12, "043850000"));
  test::AddChannel(state, test::ChannelInUse(kSlotPA + 1, "043860000"));
  test::AddChannel(state, test::ChannelInUse(3, "043870000"));

  const std::string listing = ConfigurationListing(state, en);
  const auto two = listing.find("\n  2 "), eleven = listing.find("\n  11 "), pa = listing.find("\n  PA "),
             vfo = listing.find("\n  VFO ");
  ASSERT_NE(vfo, std::string::npos);
  EXPECT_LT(two, eleven);
  EXPECT_LT(eleven, pa);
  EXPECT_LT(pa, vfo);
  EXPECT_NE(listing.find("438.70000"), std::string::npos);
}

// Settings show their captions and the values their lists show, a caption's
// unit moves to the value, and numbers no editor shows are listed by name.
TEST_F(ConfigListingTest, SettingsInTheApplicationsWords) {
  state.config.Options->Option1705 = 3;
  state.config.Dtmf.FirstDigitDelay = 20;
  state.config.Options->Option1706 = 4;

  const std::string listing = ConfigurationListing(state, en);

  EXPECT_TRUE(LineOf(listing, "Squelch level").ends_with("  3")) << LineOf(listing, "Squelch level");
  EXPECT_TRUE(LineOf(listing, "First digit delay").ends_with("  200 ms")) << LineOf(listing, "First digit delay");
  EXPECT_EQ(listing.find("Option1705"), std::string::npos);
  EXPECT_TRUE(LineOf(listing, "Options  Option1706").ends_with("  4")) << LineOf(listing, "Options  Option1706");
}

}  // namespace
}  // namespace tolvaro
