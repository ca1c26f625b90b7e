/*
 * Unit tests for the text helpers: byte clamping and two-digit hex, trimming at a NUL, DTMF digit
 * mapping, file names of paths, numeric checks and parsing, and combo-list lookups that fall back
 * to the first item or a given default.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

TEST(TextHelpers, ClampToByte) {
  // ClampToByte wraps instead of saturating: -1 gives 255 and 256 gives 0, so only the low eight
  // bits count.
  EXPECT_EQ(ClampToByte(-1), 255);
  EXPECT_EQ(ClampToByte(256), 0);
  EXPECT_EQ(ClampToByte(0), 0);
  EXPECT_EQ(ClampToByte(255), 255);
}

TEST(TextHelpers, ByteAndTextConversions) {
  EXPECT_EQ(ByteToHex2(0x0A), "0A");
  EXPECT_EQ(ByteToHex2(0xFF), "FF");
  // The length argument is needed because a plain literal would end the string at the NUL; the
  // text is cut at the first NUL and trailing spaces are then dropped.
  EXPECT_EQ(TrimAtNul(std::string("AB\0CD  ", 7)), "AB");
  EXPECT_EQ(TrimAtNul("AB  "), "AB");
  EXPECT_EQ(TrimAtNul(std::string("\0   ", 4)), "");
  // E stands for * and F for #, and the mapping works in both directions.
  EXPECT_EQ(DtmfDigitsToDisplay("12E3F"), "12*3#");
  EXPECT_EQ(DisplayToDtmfDigits("12*3#"), "12E3F");
  EXPECT_EQ(FileNameOfPath("C:\\data\\x.dat"), "x.dat");
  EXPECT_EQ(FileNameOfPath("/home/u/x.dat"), "x.dat");
}

TEST(TextHelpers, NumericText) {
  struct Case {
    std::string_view text;
    bool numeric;
  };
  // Surrounding spaces, a leading point and an exponent are accepted; a lone point, a dangling
  // exponent, a second point and letters are not.
  for (const auto& c : {Case{"145.025", true}, Case{" -3 ", true}, Case{".5", true}, Case{"1e3", true},
                        Case{"", false}, Case{".", false}, Case{"12a", false}, Case{"1.2.3", false},
                        Case{"1e", false}, Case{"FFFFFFFFF", false}})
    EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
  EXPECT_EQ(TextToLongOr("", 7), 7);
  EXPECT_EQ(TextToLongOr("x", 7), 7);
  EXPECT_EQ(TextToLongOr("42", 7), 42);
  EXPECT_EQ(TextToLongOr("2.5", 7), 2);  // half to even
  // A value beyond the int range is held at 2147483647 instead of falling back to the default.
  EXPECT_EQ(TextToLongOr("1e30", 7), 2147483647);
}

TEST(TextHelpers, ComboLists) {
  const ComboList list{"a", "b", "c"};
  EXPECT_EQ(ComboFindText(list, "b"), "b");
  // Unknown text and out-of-range indices give the first item; only an empty list gives "".
  EXPECT_EQ(ComboFindText(list, "z"), "a");
  EXPECT_EQ(ComboFindText({}, "z"), "");
  EXPECT_EQ(ComboItemAt(list, 2), "c");
  EXPECT_EQ(ComboItemAt(list, 3), "a");
  EXPECT_EQ(ComboItemAt(list, -1), "a");
  EXPECT_EQ(ComboIndexOf(list, "c", 9), 2);
  EXPECT_EQ(ComboIndexOf(list, "z", 9), 0);
  // Empty text returns the default 9, while text not in a non-empty list returns 0.
  EXPECT_EQ(ComboIndexOf(list, "", 9), 9);
  EXPECT_EQ(ComboIndexOf({}, "a", 9), 9);
  ComboList l2{"a"};
  // Adding text already in the list leaves it unchanged.
  ComboAddUnique(l2, "a");
  ComboAddUnique(l2, "b");
  EXPECT_EQ(l2, (ComboList{"a", "b"}));
}

}  // namespace
}  // namespace tolvaro
