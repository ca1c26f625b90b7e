// Each exchange starts from a fresh state: however the last one ended (in the
// setting search, on a restarting END, with a failed verification), the next
// one on the same engine sends exactly what it sends on a new engine.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "link/link_engine.h"
#include "link_rig.h"

namespace tolvaro {
namespace {

using testing::FillPattern;
using testing::LinkRig;

// The case table and the baseline below feed one check: each of three ways of ending an exchange
// is followed by an ordinary read on the same rig, and that read is compared with a read on a
// brand-new rig.
TEST(LinkExchangeState, TheNextExchangeStartsFresh) {
  struct Case {
    const char* name;
    // Runs the first exchange on `rig` to its end.
    std::function<void(LinkRig&)> firstExchange;
    LinkOutcome firstOutcome;
  };
  // Runs clock events one at a time until the condition holds, then cancels and drains the clock
  // so that the cancel runs to its end. If the clock runs dry first, nothing is cancelled, and the
  // case's outcome assertion catches it.
  const auto cancelWhen = [](LinkRig& rig, const std::function<bool()>& when) {
    while (!when())
      if (!rig.clock.RunNext()) return;
    rig.engine.Cancel();
    rig.clock.RunUntilIdle();
  };
  const Case cases[] = {
      {"cancelled in the setting search",
       [&](LinkRig& rig) {
         // With no replies at all, the wake-up goes unanswered and the engine moves on to
         // searching the port settings.
         rig.radio.Config().silent = true;
         ASSERT_TRUE(rig.engine.StartRead());
         cancelWhen(rig, [&] { return rig.engine.Mode() == CommMode::Search; });
       },
       LinkOutcome::Cancelled},
      {"cancelled on the restarting END",
       [&](LinkRig& rig) {
         // The radio goes quiet after its 40th reply; the scripted Ok answers the confirmation and
         // Retry answers the Retry/Cancel question, which leads the engine into its restart step.
         rig.radio.Config().silentAfter = 40;
         rig.prompt.Answer(PromptAnswer::Ok);
         rig.prompt.Answer(PromptAnswer::Retry);
         ASSERT_TRUE(rig.engine.StartRead());
         cancelWhen(rig, [&] { return rig.engine.Step() == CommStep::Restart; });
       },
       LinkOutcome::Cancelled},
      {"a write whose read-back found a differing block",
       [&](LinkRig& rig) {
         // Read-back is switched on so that the corrupted write leaves differing blocks behind and
         // the exchange ends as VerifyFailed.
         rig.engine.SetVerifyAfterWrite(true);
         rig.radio.Config().corruptWrite = 5;
         ASSERT_TRUE(rig.engine.StartWrite());
         rig.clock.RunUntilIdle();
         ASSERT_FALSE(rig.engine.DifferingBlocks().empty());
       },
       LinkOutcome::VerifyFailed},
  };

  // The baseline: an untouched rig reads the same pattern, so its bytes sent, its read log and its
  // image are what a clean second exchange must match.
  LinkRig fresh;
  FillPattern(fresh.radio.Image(), 0x10, kImageSize, 3);
  ASSERT_TRUE(fresh.engine.StartRead());
  ASSERT_TRUE(fresh.Run());

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig;
    c.firstExchange(rig);
    ASSERT_EQ(rig.result, c.firstOutcome);

    // The radio's settings, image and log are reset so that any difference can come only from
    // state left inside the engine.
    rig.radio.Config() = {};
    FillPattern(rig.radio.Image(), 0x10, kImageSize, 3);
    rig.radio.ClearHistory();
    // The port's count of sent bytes covers both exchanges, so only the difference taken after
    // this point is compared with the fresh rig's total.
    const auto sentBefore = rig.port.BytesSent();
    ASSERT_TRUE(rig.engine.StartRead());
    // A leftover Search or Restart step would show here, because StartRead must begin again at the
    // wake-up.
    EXPECT_EQ(rig.engine.Step(), CommStep::WakeUp);
    EXPECT_TRUE(rig.Run());
    EXPECT_EQ(rig.result, LinkOutcome::Success);
    EXPECT_EQ(rig.port.BytesSent() - sentBefore, fresh.port.BytesSent());
    EXPECT_EQ(rig.radio.History().reads, fresh.radio.History().reads);
    EXPECT_EQ(rig.app.image, fresh.app.image);
    EXPECT_EQ(rig.engine.Step(), CommStep::Idle);
    // The verification state from the third case must not carry over into a plain read.
    EXPECT_FALSE(rig.engine.Verifying());
    EXPECT_TRUE(rig.engine.DifferingBlocks().empty());
    EXPECT_EQ(rig.engine.BlocksVerified(), 0U);
  }
}

}  // namespace
}  // namespace tolvaro
