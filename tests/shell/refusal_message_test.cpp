// Many refused lines make a short message with every line in its details.

#include "shell/refusal_message.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvaro {
namespace {

TEST(RefusalMessage, ManyLinesShowTenAndKeepAllInTheDetails) {
  std::vector<std::string> lines;
  for (int i = 2; i < 100002; ++i) lines.push_back("line " + std::to_string(i) + ": Mode \"AM\" cannot be held");
  const auto message = RefusalMessage(Msg::ImportRefused, lines, PromptIcon::Warning, LanguageIndex::English);
  EXPECT_EQ(std::count(message.text.begin(), message.text.end(), '\n'), 11);
  EXPECT_TRUE(message.text.starts_with("These rows were not imported:\nline 2: "));
  EXPECT_TRUE(message.text.ends_with("... and 99990 more: the full list is under Show Details."));
  EXPECT_EQ(std::count(message.details.begin(), message.details.end(), '\n'), 100000);
  EXPECT_NE(message.details.find("line 100001: "), std::string::npos);

  // A few lines are the whole message.
  const auto few = RefusalMessage(Msg::PasteRefused, {"Row 9: x", "Row 10: y"}, PromptIcon::Warning,
                                  LanguageIndex::English);
  EXPECT_EQ(few.text, "These cells were not pasted:\nRow 9: x\nRow 10: y");
  EXPECT_TRUE(few.details.empty());
}

}  // namespace
}  // namespace tolvaro
