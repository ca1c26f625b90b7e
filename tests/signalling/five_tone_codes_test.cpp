// The 5-Tone code rules: repeat coding, ANI recognition, store form and the
// display that undoes the repeat digit.

#include "signalling/five_tone_codes.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

TEST(FiveToneCodes, RepeatCoding) {
  struct Case {
    const char* code;
    const char* coded;
  };
  for (const Case& c : {Case{"111", "1E1"}, Case{"1223", "12E3"}, Case{"12223", "12E23"}, Case{"", ""},
                        Case{"E112345E4849", "E1E2345E4849"}, Case{"E112345E4444", "E1E2345E4444"}}) {
    EXPECT_EQ(RepeatCode(c.code), c.coded) << c.code;
  }
}

TEST(FiveToneCodes, AniRecognitionAndStoreForm) {
  struct Case {
    const char* code;
    const char* ownId;
    bool ani;
    const char* stored;
  };
  for (const Case& c : {
           Case{"12345SelfID", "", true, "12345SelfID"},
           Case{"12345DSelfID", "", true, "12345DSelfID"},
           Case{"123459SelfID", "", false, "123459SelfID"},  // sixth character no separator
           Case{"1234511223", "11223", true, "123451E2E3"},
           Case{"12345D11223", "11223", true, "12345D1E2E3"},  // separator and first identity digit kept
           Case{"12345D1E2E3", "11223", true, "12345D1E2E3"},
           Case{"1234511223", "1122", false, "123451E2E3"},
           Case{"123456789", "56789", false, "123456789"},  // nine characters: never ANI
           Case{"E611223", "11223", false, "E61E2E3"},
       }) {
    EXPECT_EQ(IsAniCode(c.code, c.ownId), c.ani) << c.code;
    EXPECT_EQ(StoreToneCode(c.code, c.ownId), c.stored) << c.code;
  }
}

TEST(FiveToneCodes, DisplayUndoesTheRepeatDigit) {
  EXPECT_EQ(Mid5ToneNoE("E1E2345E4849", 3, 5), "12345");
  EXPECT_EQ(Mid5ToneNoE("1E1E2", 1, 5), "11112");
  EXPECT_EQ(Mid5ToneNoE("12", 1, 5), "12");
}

}  // namespace
}  // namespace tolvaro
