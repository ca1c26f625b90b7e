#include "files/config_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "support/channel_records.h"
#include "text/record_text.h"

namespace tolvaro {
namespace {

// Record texts reach the terminal as UTF-8, as the grid and the report show
// them: a name holding byte 0xE9 prints "é", never the lone byte.
TEST(ConfigListing, PrintsRecordTextsAsUtf8) {
  AppState state;
  ChannelRecord channel = test::ChannelInUse(2, "043850000");
  channel.Name = FixedText<7>::From("Caf\xE9   ");
  test::AddChannel(state, channel);
  state.config.Options.PowerOnMessage = FixedText<7>::From("\x80uro   ");
  state.config.Book[0].CallId = FixedText<5>::WithNul("123");
  state.config.Book[0].Name = FixedText<7>::WithNul("M\xDCLLER");

  const std::string listing = ConfigurationListing(state);

  for (const char* shown : {"Caf\xC3\xA9", "\xE2\x82\xAC" "uro", "123  M\xC3\x9CLLER"})
    EXPECT_NE(listing.find(shown), std::string::npos) << shown;
  // Valid UTF-8 throughout: back to record bytes and again gives it unchanged.
  EXPECT_EQ(RecordBytesAsUtf8(Utf8AsRecordBytes(listing)), listing);
}

// Bytes from a file never drive the terminal: a name holding ESC [2J (clear
// the screen) and a C1 control print escaped.
TEST(ConfigListing, ControlBytesOfTextsAreEscaped) {
  AppState state;
  ChannelRecord channel = test::ChannelInUse(2, "043850000");
  channel.Name = FixedText<7>::From("\x1B[2J\x9D  ");
  test::AddChannel(state, channel);
  state.config.Options.PowerOnMessage = FixedText<7>::From("A\x07" "B    ");

  const std::string listing = ConfigurationListing(state);

  for (const char* shown : {"\\x1B[2J\\u009D", "A\\x07B"}) EXPECT_NE(listing.find(shown), std::string::npos) << shown;
  for (const char control : {'\x1B', '\x07'}) EXPECT_EQ(listing.find(control), std::string::npos);
}

// The channel table pads the name by characters, so the columns after a
// name with "é" stay in line with the heading.
TEST(ConfigListing, ChannelColumnsStayInLineAfterAWideCharacter) {
  AppState state;
  ChannelRecord channel = test::ChannelInUse(2, "043850000");
  channel.Name = FixedText<7>::From("Caf\xE9   ");
  test::AddChannel(state, channel);

  const std::string listing = ConfigurationListing(state);
  const auto heading = listing.find("  No.");
  const auto row = listing.find("Caf\xC3\xA9");
  ASSERT_NE(heading, std::string::npos);
  ASSERT_NE(row, std::string::npos);
  const auto rowStart = listing.rfind('\n', row) + 1;
  const auto column = [&](std::size_t lineStart, std::string_view word) {
    const std::string line = listing.substr(lineStart, listing.find('\n', lineStart) - lineStart);
    return Utf8AsRecordBytes(line.substr(0, line.find(word))).size();  // in characters
  };
  EXPECT_EQ(column(heading, "Rx MHz"), column(rowStart, "438"));
}

}  // namespace
}  // namespace tolvaro
