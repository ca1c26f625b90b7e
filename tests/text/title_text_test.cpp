/*
 * Tests TitleText. A single '&' is dropped and "&&" becomes '&'. A "(&X)" group, in ASCII or
 * full-width parentheses, is removed with the blank before it, and "(&&)" keeps its parentheses.
 */
#include "text/title_text.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

TEST(TitleText, AcceleratorsLeaveTitles) {
  const struct {
    const char* caption;
    const char* title;
  } cases[] = {
      {"&About Tolvaro", "About Tolvaro"},
      {"关于 Tolvaro(&A)", "关于 Tolvaro"},
      {"打开（&O）...", "打开..."},
      {"Save &As", "Save As"},
      {"Tom && Jerry", "Tom & Jerry"},
      {"Read (&R) data", "Read data"},
      {"(&&) stays", "(&) stays"},
      {"Model and band", "Model and band"},
      {"trailing &", "trailing "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleText(c.caption), c.title) << c.caption;
}

}  // namespace
}  // namespace tolvaro
