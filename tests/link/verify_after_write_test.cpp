// Verify after write against a radio that acknowledges a block but stores
// it changed: the write fails and names the block; without the check the
// same fault passes unseen.

#include <gtest/gtest.h>

#include <algorithm>

#include "link/link_outcome.h"
#include "link/link_rig.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

using testing::LinkRig;

TEST(VerifyAfterWrite, ReadsTheWrittenRangeBackAndPassesWhenItMatches) {
  LinkRig rig;
  rig.engine.SetVerifyAfterWrite(true);
  ASSERT_TRUE(rig.engine.StartWrite());
  EXPECT_TRUE(rig.Run());
  const auto& log = rig.radio.History();
  EXPECT_EQ(log.wakeUps, 2) << "a second session reads back";
  EXPECT_EQ(log.ends, 2);
  ASSERT_EQ(log.reads.size(), 2u + 1008u);  // two password blocks, then the range
  EXPECT_EQ(log.reads[2], 0x0100);
  EXPECT_EQ(log.reads.back(), 0x3FF0);
  EXPECT_TRUE(rig.engine.DifferingBlocks().empty());
  EXPECT_EQ(rig.engine.BlocksVerified(), 1008u);
  EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::WriteDone));
  EXPECT_EQ(rig.captions.back(), MessageText(Msg::VerifyTitle, LanguageIndex::English));
  EXPECT_EQ(rig.progress.back(), 100);
}

TEST(VerifyAfterWrite, ABlockStoredChangedFailsTheWriteAndIsNamed) {
  struct Case {
    int corruptWrite;
    std::uint16_t block;
  };
  for (const Case c : {Case{1, 0x0100}, Case{500, 0x0100 + 499 * 16}, Case{1008, 0x3FF0}}) {
    SCOPED_TRACE(c.corruptWrite);
    LinkRig rig;
    rig.radio.Config().corruptWrite = c.corruptWrite;
    rig.engine.SetVerifyAfterWrite(true);
    ASSERT_TRUE(rig.engine.StartWrite());
    EXPECT_FALSE(rig.Run());
    EXPECT_EQ(rig.result, LinkOutcome::VerifyFailed);
    EXPECT_EQ(rig.engine.DifferingBlocks(), std::vector<std::uint16_t>{c.block});
    const auto texts = rig.prompt.Texts();
    ASSERT_GE(texts.size(), 2u);
    char address[8];
    std::snprintf(address, sizeof address, "0x%04X", c.block);
    EXPECT_NE(texts[texts.size() - 2].find(address), std::string::npos) << texts[texts.size() - 2];
    EXPECT_NE(texts[texts.size() - 2].find("(1 / 1008)"), std::string::npos);
    EXPECT_EQ(texts.back(), rig.language.Text(TextKey::WriteFailed)) << "the write's failure text";
  }
}

TEST(VerifyAfterWrite, WithoutTheCheckTheSameFaultGoesUnseen) {
  LinkRig rig;
  rig.radio.Config().corruptWrite = 3;
  ASSERT_TRUE(rig.engine.StartWrite());
  EXPECT_TRUE(rig.Run());
  EXPECT_NE(rig.radio.Image()[0x0120 + 5], rig.app.image[0x0120 + 5]);
  EXPECT_EQ(rig.radio.History().wakeUps, 1);
}

// The radio falls silent in the middle of the read-back: three sends of the
// block, the Retry question, and a Retry reads back again from the
// read-back's own session; the write itself is not sent again.
TEST(VerifyAfterWrite, SilenceInTheReadBackAsksAndRetryReadsBackWithoutWritingAgain) {
  LinkRig rig;
  // Replies: the write's session (3), its 1008 acknowledgements and END,
  // then the read-back's session (3) and its first four blocks.
  rig.radio.Config().silentAfter = 3 + 1008 + 1 + 3 + 4;
  rig.prompt.Answer(PromptAnswer::Ok);
  rig.prompt.Answer(PromptAnswer::Retry);
  rig.prompt.whileAsking = [&] { rig.radio.Config().silentAfter = 0; };
  rig.engine.SetVerifyAfterWrite(true);
  ASSERT_TRUE(rig.engine.StartWrite());
  EXPECT_TRUE(rig.Run());
  const auto& log = rig.radio.History();
  EXPECT_EQ(std::ranges::count(rig.prompt.Texts(), rig.language.Text(TextKey::NoAnswerRetry)), 1);
  EXPECT_EQ(log.writes.size(), 1008u);
  EXPECT_EQ(log.wakeUps, 3) << "the write, the read-back, the read-back again";
  EXPECT_EQ(log.ends, 3) << "the write's, the restart's and the read-back's";
  EXPECT_EQ(std::ranges::count(log.reads, 0x0140), 3 + 1);
  EXPECT_EQ(std::ranges::count(log.reads, 0x0100), 2);
  EXPECT_EQ(rig.engine.BlocksVerified(), 1008u);
  EXPECT_EQ(rig.result, LinkOutcome::Success);
  EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::WriteDone));
}

TEST(VerifyAfterWrite, DifferingBlocksTextNamesTheFirstAndCountsAll) {
  std::vector<std::uint16_t> blocks;
  for (std::uint16_t a = 0x0100; a < 0x0100 + 12 * 16; a += 16) blocks.push_back(a);
  const auto text = DifferingBlocksText(blocks, 1008, LanguageIndex::English);
  EXPECT_EQ(text, "Differing blocks: 0x0100, 0x0110, 0x0120, 0x0130, 0x0140, 0x0150, 0x0160, 0x0170, ... (12 / 1008)");
}

}  // namespace
}  // namespace tolvaro
