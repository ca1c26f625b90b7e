// Values from files in messages and on the terminal: cut to a few dozen
// characters, control characters escaped, UTF-8 kept whole.

#include "text/shown_value.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

TEST(ShownValue, EscapesControlsAndCutsLongValues) {
  struct Case {
    std::string value;
    std::string shown;
  };
  for (const Case& c : {
           Case{"KANEPOPO", "KANEPOPO"},
           Case{"\x1B[2J", "\\x1B[2J"},
           Case{"a\tb\nc\x7F", "a\\x09b\\x0Ac\\x7F"},
           Case{"\xC2\x9B" "31m", "\\u009B31m"},        // the one-character CSI
           Case{"Caf\xC3\xA9", "Caf\xC3\xA9"},          // UTF-8 stays
           Case{"Bad\xC3", "Bad\\xC3"},                 // a broken sequence is escaped
           Case{std::string(45, 'x'), std::string(40, 'x') + "..."},
           Case{std::string(39, 'x') + "\xE4\xB8\xAD\xE4\xB8\xAD", std::string(39, 'x') + "\xE4\xB8\xAD..."},
       }) {
    EXPECT_EQ(ShownValue(c.value), c.shown) << c.value;
  }
  EXPECT_EQ(QuotedValue("A"), "\"A\"");
  EXPECT_EQ(ShownValue(std::string(50000000, 'N')).size(), 43u);
  EXPECT_EQ(TerminalSafe("line 2: \x1B[2J\n\tnext"), "line 2: \\x1B[2J\n\tnext");
}

}  // namespace
}  // namespace tolvaro
