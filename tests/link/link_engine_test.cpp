#include "link/link_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <sstream>

#include "link/link_rig.h"
#include "files/snapshot.h"
#include "link/password.h"
#include "link/read_completion.h"
#include "testing/sample_image.h"
#include "link/serial_trace.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

using testing::FillPattern;
using testing::LinkRig;

std::vector<std::uint16_t> Blocks(std::uint16_t first, std::uint16_t last) {
  std::vector<std::uint16_t> out;
  for (unsigned a = first; a <= last; a += 16) out.push_back(static_cast<std::uint16_t>(a));
  return out;
}

bool HasText(const ScriptedPrompt& prompt, const std::string& text) {
  const auto texts = prompt.Texts();
  return std::ranges::find(texts, text) != texts.end();
}

// The link's messages exist in both languages and tell the outcomes apart
// (the tests below compare shown texts with them).
TEST(LinkTexts, EveryMessageKeyHasItsOwnText) {
  for (const auto index : {LanguageIndex::English, LanguageIndex::Chinese}) {
    const auto language = Language::Load(TOLVARO_TEST_DATA_DIR, index);
    std::vector<std::string> texts;
    for (const TextKey key : {TextKey::PortCannotOpen, TextKey::NoAnswerRetry, TextKey::ReadDone, TextKey::WriteDone,
                              TextKey::ReadFailed, TextKey::WriteFailed, TextKey::InfoReadFailed}) {
      texts.push_back(language.Text(key));
      EXPECT_FALSE(texts.back().empty()) << static_cast<int>(key);
    }
    std::ranges::sort(texts);
    EXPECT_EQ(std::ranges::unique(texts).begin(), texts.end());
    EXPECT_FALSE(language.Text(TextKey::PasswordTitle).empty());
  }
}

TEST(LinkRead, CopiesTheWholeRadioAndCompletesOnce) {
  LinkRig rig;
  FillPattern(rig.radio.Image(), 0, kImageSize, 3);
  rig.app.image.Fill(0, 16, 0xAB);  // the factory block is not read outside test mode

  ASSERT_TRUE(rig.engine.StartRead());
  EXPECT_TRUE(rig.Run());

  const auto& log = rig.radio.History();
  auto expected = Blocks(0x0010, 0x3FF0);
  expected.insert(expected.begin(), 0x0040);  // the password block comes first
  EXPECT_EQ(log.reads, expected);
  EXPECT_TRUE(log.writes.empty());
  EXPECT_EQ(log.wakeUps, 1);
  EXPECT_EQ(log.ends, 1);
  for (std::size_t i = 0x10; i < kImageSize; ++i) ASSERT_EQ(rig.app.image[i], rig.radio.Image()[i]) << i;
  EXPECT_EQ(rig.app.image[0], 0xAB);
  EXPECT_EQ(rig.readsCompleted, 1);
  EXPECT_EQ(rig.finishedMode, CommMode::Read);
  EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::ReadDone));
  EXPECT_FALSE(rig.engine.Busy());
  EXPECT_FALSE(rig.port.IsOpen());
  // Progress starts at 0, only rises and reaches 100.
  ASSERT_FALSE(rig.progress.empty());
  EXPECT_EQ(rig.progress.front(), 0);
  EXPECT_TRUE(std::ranges::is_sorted(rig.progress));
  EXPECT_EQ(rig.progress.back(), 100);
}

TEST(LinkRead, ConfirmationCancelSendsNothing) {
  LinkRig rig;
  rig.prompt.Answer(PromptAnswer::Cancel);
  EXPECT_FALSE(rig.engine.StartRead());
  rig.clock.RunUntilIdle();
  EXPECT_EQ(rig.port.BytesSent(), 0u);
  EXPECT_FALSE(rig.engine.Busy());
}

TEST(LinkRead, PortThatCannotOpenReportsAndSendsNothing) {
  LinkRig rig({}, VirtualLine{.ports = {"ttyS0"}, .answersOn = {}});
  EXPECT_FALSE(rig.engine.StartRead());
  EXPECT_EQ(rig.prompt.Texts(), std::vector<std::string>{rig.language.Text(TextKey::PortCannotOpen)});
  EXPECT_EQ(rig.port.BytesSent(), 0u);
  EXPECT_FALSE(rig.engine.Busy());
}

TEST(LinkWrite, SendsOnlyTheProgrammableRangeAndKeepsTheIdentityArea) {
  LinkRig rig;
  FillPattern(rig.radio.Image(), 0, 0x100, 9);
  const auto identityBefore = rig.radio.Image();

  ASSERT_TRUE(rig.engine.StartWrite());
  EXPECT_TRUE(rig.Run());

  EXPECT_EQ(rig.radio.History().writes, Blocks(0x0100, 0x3FF0));
  EXPECT_EQ(rig.radio.History().reads, std::vector<std::uint16_t>{0x0040});
  for (std::size_t i = 0; i < 0x100; ++i) ASSERT_EQ(rig.radio.Image()[i], identityBefore[i]) << i;
  for (std::size_t i = 0x100; i < kImageSize; ++i) ASSERT_EQ(rig.radio.Image()[i], rig.app.image[i]) << i;
  EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::WriteDone));
  EXPECT_EQ(rig.readsCompleted, 0);
}

TEST(LinkWrite, FailedEncodingNeverTouchesTheRadio) {
  LinkRig rig;
  rig.encodeResult = false;
  EXPECT_FALSE(rig.engine.StartWrite());
  rig.clock.RunUntilIdle();
  EXPECT_EQ(rig.encodes, 1);
  EXPECT_EQ(rig.port.BytesSent(), 0u);
  EXPECT_FALSE(rig.engine.Busy());
}

TEST(LinkEmbeddedInfo, ReadsTheIdentityAreaAndDecodesIt) {
  LinkRig rig;
  const std::string serial = "SN-000042";
  std::ranges::copy(serial, rig.radio.Image().Span(32, 16).begin());
  rig.radio.Image()[23] = 0x21;

  ASSERT_TRUE(rig.engine.StartEmbeddedInfoRead());
  EXPECT_TRUE(rig.Run());

  auto expected = Blocks(0x0010, 0x00F0);
  expected.insert(expected.begin(), 0x0040);
  EXPECT_EQ(rig.radio.History().reads, expected);
  EXPECT_EQ(rig.infoCompleted, 1);
  EXPECT_EQ(rig.app.identity.SerialNumber.Text(), serial);
  EXPECT_EQ(rig.app.identity.BandCode, 0x21);
  EXPECT_TRUE(rig.prompt.Texts().empty());  // no confirmation, no message
}

// One-shot faults of the radio that the retries must absorb: the read still
// delivers every byte exactly.
TEST(LinkRetries, OneShotFaultsAreAbsorbed) {
  struct Case {
    const char* name;
    SimulatedRadioConfig config;
    bool write;
  };
  auto with = [](auto change) {
    SimulatedRadioConfig c;
    change(c);
    return c;
  };
  const Case cases[] = {
      {"wake-up ack dropped", with([](auto& c) { c.dropReply = 1; }), false},
      {"identity dropped", with([](auto& c) { c.dropReply = 2; }), false},
      {"password block dropped", with([](auto& c) { c.dropReply = 3; }), false},
      {"data block dropped", with([](auto& c) { c.dropReply = 500; }), false},
      {"data block damaged", with([](auto& c) { c.badChecksum = 300; }), false},
      {"write ack dropped", with([](auto& c) { c.dropReply = 200; }), true},
      {"resend requested", with([](auto& c) { c.resendRequest = 17; }), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig(c.config);
    FillPattern(rig.radio.Image(), 0x10, kImageSize, 1);
    ASSERT_TRUE(c.write ? rig.engine.StartWrite() : rig.engine.StartRead());
    EXPECT_TRUE(rig.Run());
    const auto& source = c.write ? rig.app.image : rig.radio.Image();
    const auto& target = c.write ? rig.radio.Image() : rig.app.image;
    const std::size_t from = c.write ? 0x100 : 0x10;
    for (std::size_t i = from; i < kImageSize; ++i) ASSERT_EQ(source[i], target[i]) << i;
    // The confirmation and the success message: no question was needed.
    EXPECT_EQ(rig.prompt.Texts().size(), 2u);
    EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(c.write ? TextKey::WriteDone : TextKey::ReadDone));
  }
}

// Runs the exchange with the radio answering a resend request to every data
// frame it receives for which refuse(n) is true (n counts received frames
// from 1). The radio is armed after each event, before the next frame arrives.
void RunRefusingFrames(LinkRig& rig, const std::function<bool(int)>& refuse) {
  auto arm = [&] {
    const auto& log = rig.radio.History();
    const int next = static_cast<int>(log.writes.size()) + log.resendRequests + 1;
    if (rig.radio.Config().resendRequest == 0 && refuse(next)) rig.radio.Config().resendRequest = next;
  };
  arm();
  while (rig.clock.RunNext()) arm();
}

TEST(LinkRetries, ResendRequestsDoNotUseRetries) {
  struct Case {
    const char* name;
    std::function<bool(int)> refuse;
    int resendRequests;
  };
  const Case cases[] = {
      // Three in a row would exhaust the frame's three sends if they counted.
      {"three resend requests in a row for the fifth frame (0x0140)", [](int n) { return n >= 5 && n <= 7; }, 3},
      // 24 in total, more than the 16 one frame may ask for: the budget is
      // per frame (a budget that ran out would leave the requests to the
      // response timer, whose two resends are refused too).
      {"three resend requests in a row for each of the first 8 frames", [](int n) { return n <= 32 && n % 4 != 0; },
       24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig;
    ASSERT_TRUE(rig.engine.StartWrite());
    RunRefusingFrames(rig, c.refuse);
    EXPECT_EQ(rig.outcome, true);
    EXPECT_FALSE(HasText(rig.prompt, rig.language.Text(TextKey::NoAnswerRetry)));  // no Retry/Cancel question
    EXPECT_EQ(rig.radio.History().resendRequests, c.resendRequests);
    // Every block stored exactly once, each right after its resend.
    EXPECT_EQ(rig.radio.History().writes, Blocks(0x0100, 0x3FF0));
    for (std::size_t i = 0x100; i < kImageSize; ++i) ASSERT_EQ(rig.radio.Image()[i], rig.app.image[i]) << i;
  }
}

TEST(LinkRetries, EndlessResendRequestsFallBackOnTheRetries) {
  SimulatedRadioConfig config;
  config.alwaysResend = true;
  LinkRig rig(config);
  rig.prompt.Answer(PromptAnswer::Ok);
  rig.prompt.Answer(PromptAnswer::Cancel);
  ASSERT_TRUE(rig.engine.StartWrite());
  EXPECT_FALSE(rig.Run());
  // The first frame: one send, 16 answered resend requests, then the two
  // resends of the response timer (each refused again); then the question.
  EXPECT_EQ(rig.radio.History().resendRequests, 1 + 16 + 2);
  EXPECT_EQ(rig.prompt.Texts()[1], rig.language.Text(TextKey::NoAnswerRetry));
  EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::WriteFailed));
}

TEST(LinkRetries, FinalEndWithoutAcknowledgementStillSucceeds) {
  SimulatedRadioConfig config;
  config.dropReply = 3 + 1023 + 1;  // wake-up, identity, password, blocks, END
  LinkRig rig(config);
  ASSERT_TRUE(rig.engine.StartRead());
  EXPECT_TRUE(rig.Run());
  EXPECT_EQ(rig.readsCompleted, 1);
}

TEST(LinkRetries, UnansweredBlockAsksAndCancelLeavesRecordsAlone) {
  LinkRig rig;
  auto& prompt = rig.prompt;
  FillPattern(rig.radio.Image(), 0x10, kImageSize, 2);
  prompt.Answer(PromptAnswer::Ok);  // confirmation
  prompt.Answer(PromptAnswer::Cancel);
  ASSERT_TRUE(rig.engine.StartRead());
  // Go silent in the middle of the transfer.
  while (rig.radio.History().reads.size() < 400 && rig.clock.RunNext()) {
  }
  rig.radio.Config().silent = true;  // the reply already under way still arrives
  const auto readsBefore = rig.radio.History().reads.size();
  rig.clock.RunUntilIdle();
  EXPECT_EQ(rig.outcome, false);
  EXPECT_EQ(rig.readsCompleted, 0);
  // Three sends of the block that went unanswered, then the question.
  EXPECT_EQ(rig.radio.History().reads.size(), readsBefore + 3);
  const auto texts = prompt.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], rig.language.Text(TextKey::NoAnswerRetry));
  EXPECT_EQ(texts[2], rig.language.Text(TextKey::ReadFailed));
}

TEST(LinkRetries, RetryRestartsFromTheFirstBlock) {
  LinkRig rig;
  auto& prompt = rig.prompt;
  FillPattern(rig.radio.Image(), 0x10, kImageSize, 4);
  prompt.whileAsking = [&] { rig.radio.Config().silent = false; };
  prompt.Answer(PromptAnswer::Ok);
  prompt.Answer(PromptAnswer::Retry);
  ASSERT_TRUE(rig.engine.StartRead());
  while (rig.radio.History().reads.size() < 700 && rig.clock.RunNext()) {
  }
  const auto failedBlock = rig.radio.History().reads.back();
  rig.radio.Config().silent = true;
  rig.clock.RunUntilIdle();
  EXPECT_EQ(rig.outcome, true);
  const auto& log = rig.radio.History();
  EXPECT_EQ(log.wakeUps, 2);
  EXPECT_EQ(log.ends, 2);
  // After the restart the read begins again at 0x0010 and covers the block
  // that failed, so the image is complete.
  const auto restart = std::ranges::find(log.reads.begin() + 700, log.reads.end(), 0x0040);
  ASSERT_NE(restart, log.reads.end());
  EXPECT_EQ(*(restart + 1), 0x0010);
  EXPECT_NE(std::find(restart, log.reads.end(), failedBlock), log.reads.end());
  for (std::size_t i = 0x10; i < kImageSize; ++i) ASSERT_EQ(rig.app.image[i], rig.radio.Image()[i]) << i;
}

// The radio falls silent after its K-th reply; what the link does then, by
// the step it is in. When it asks Retry/Cancel the answer is scripted; a
// Retry also brings the radio back.
TEST(LinkRetries, SilenceInEachStep) {
  enum class Kind { Read, Write, Info };
  struct Case {
    const char* name;
    Kind kind;
    bool testMode;
    int silentAfter;
    std::vector<PromptAnswer> answers;  // to the Retry/Cancel questions
    bool revive;                        // a Retry brings the radio back
    bool ok;
    int questions;
    int wakeUps;                        // ordinary and factory wake-ups the radio heard
    int identityRequests;               // identity requests the radio heard
    int passwordRequests;               // requests for the password block (0x0040) the radio heard
  };
  const Case cases[] = {
      {"identity, info read gives up", Kind::Info, false, 1, {}, false, false, 0, 1, 3, 0},
      {"password, cancel", Kind::Read, false, 2, {PromptAnswer::Cancel}, false, false, 1, 1, 1, 3},
      {"password, retry", Kind::Read, false, 2, {PromptAnswer::Retry}, true, true, 1, 2, 2, 3 + 2},
      {"password, info read gives up", Kind::Info, false, 2, {}, false, false, 0, 1, 1, 3},
      {"restart END unanswered, then cancel", Kind::Read, false, 2, {PromptAnswer::Retry, PromptAnswer::Cancel},
       false, false, 2, 1, 1, 3},
      // The factory block gets three sends like every block, then the question.
      {"test block of a test-mode read", Kind::Read, true, 3, {PromptAnswer::Cancel}, false, false, 1, 1, 1, 1},
      {"wake-up in test mode, retry", Kind::Read, true, 0, {PromptAnswer::Retry}, true, true, 1, 4, 1, 2},
      // A factory write starts again from the factory wake-up: factory,
      // factory again, then the ordinary wake-up.
      {"factory test block, retry", Kind::Write, true, 3, {PromptAnswer::Retry}, true, true, 1, 3, 3, 3},
      {"block of a write, cancel", Kind::Write, false, 300, {PromptAnswer::Cancel}, false, false, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig;
    auto& prompt = rig.prompt;
    rig.app.testModeEnabled = c.testMode;
    if (c.silentAfter == 0)
      rig.radio.Config().silent = true;
    else
      rig.radio.Config().silentAfter = c.silentAfter;
    prompt.whileAsking = [&] {
      if (!c.revive) return;
      rig.radio.Config().silent = false;
      rig.radio.Config().silentAfter = 0;
    };
    if (c.kind != Kind::Info) prompt.Answer(PromptAnswer::Ok);  // confirmation
    for (const auto a : c.answers) prompt.Answer(a);
    ASSERT_TRUE(c.kind == Kind::Read    ? rig.engine.StartRead()
                : c.kind == Kind::Write ? rig.engine.StartWrite()
                                        : rig.engine.StartEmbeddedInfoRead());
    EXPECT_EQ(rig.Run(), c.ok);
    const auto texts = prompt.Texts();
    EXPECT_EQ(std::ranges::count(texts, rig.language.Text(TextKey::NoAnswerRetry)), c.questions);
    const auto& log = rig.radio.History();
    EXPECT_EQ(log.wakeUps + log.factoryWakeUps, c.wakeUps);
    EXPECT_EQ(log.identityRequests, c.identityRequests);
    EXPECT_EQ(std::ranges::count(log.reads, frame::kPasswordBlock), c.passwordRequests);
    if (!c.ok) {
      const TextKey key = c.kind == Kind::Read    ? TextKey::ReadFailed
                          : c.kind == Kind::Write ? TextKey::WriteFailed
                                                  : TextKey::InfoReadFailed;
      EXPECT_EQ(texts.back(), rig.language.Text(key));
      EXPECT_EQ(rig.readsCompleted, 0);
    } else if (c.kind == Kind::Read) {
      for (std::size_t i = 0x10; i < kImageSize; ++i) ASSERT_EQ(rig.app.image[i], rig.radio.Image()[i]) << i;
    } else {
      EXPECT_EQ(log.writes.back(), 0x3FF0);
    }
  }
}

TEST(LinkSearch, SilentRadioTriesEverySettingOfEveryPortThenFails) {
  SimulatedRadioConfig config;
  config.echo = false;  // without the echo no reply can match
  LinkRig rig(config);
  rig.candidates = {"ttyUSB0", "ttyUSB1"};
  ASSERT_TRUE(rig.engine.StartRead());
  EXPECT_FALSE(rig.Run());
  // Three wake-ups on the configured setting, then three on each of the
  // 4 handshaking x 2 stop-bit settings of each port.
  EXPECT_EQ(rig.radio.History().wakeUps, 3 + 2 * 8 * 3);
  EXPECT_EQ(rig.radio.History().identityRequests, 0);
  EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::ReadFailed));
  EXPECT_FALSE(rig.saved.has_value());
  EXPECT_EQ(rig.readsCompleted, 0);
  EXPECT_EQ(rig.captions.back(), "Read data from radio");  // caption restored
  // The window's body says what the search does and which setting it tries;
  // the bar counts the settings tried.
  ASSERT_EQ(rig.texts.size(), 2u * 8 + 1);
  EXPECT_EQ(rig.texts.front(), MessageText(Msg::CommSearch, LanguageIndex::English) + "\nTrying: ttyUSB0  9600,N,8,1");
  EXPECT_EQ(rig.texts[6], MessageText(Msg::CommSearch, LanguageIndex::English) + "\nTrying: ttyUSB0  9600,N,8,2  RTS");
  EXPECT_EQ(rig.texts.back(), "");  // the usual label again
  EXPECT_NE(std::ranges::find(rig.progress, 50), rig.progress.end());  // second port: half-way
  EXPECT_EQ(rig.progress.back(), 0);
}

TEST(LinkSearch, FindsTheSettingTheRadioAnswersOnAndContinues) {
  const PortSettings answering{"ttyUSB1", 2, 2};
  LinkRig rig({}, VirtualLine{.ports = {"ttyUSB0", "ttyUSB1"}, .answersOn = answering});
  rig.candidates = {"ttyS9", "ttyUSB0", "ttyUSB1"};  // ttyS9 cannot be opened
  FillPattern(rig.radio.Image(), 0x10, kImageSize, 6);
  ASSERT_TRUE(rig.engine.StartRead());
  EXPECT_TRUE(rig.Run());
  EXPECT_EQ(rig.saved, answering);
  EXPECT_EQ(rig.engine.Settings(), answering);
  EXPECT_EQ(rig.port.Current(), answering);
  EXPECT_EQ(rig.radio.History().wakeUps, 1);  // the exchange continues without a new wake-up
  for (std::size_t i = 0x10; i < kImageSize; ++i) ASSERT_EQ(rig.app.image[i], rig.radio.Image()[i]) << i;
}

TEST(LinkSearch, OnlyAnotherModelAnswersThenTheModelCheckFails) {
  SimulatedRadioConfig config;
  config.identity.model = "ZT-999";
  LinkRig rig(config, VirtualLine{.ports = {}, .answersOn = PortSettings{"ttyUSB0", 1, 1}});
  ASSERT_TRUE(rig.engine.StartRead());
  EXPECT_FALSE(rig.Run());
  EXPECT_EQ(rig.saved, (PortSettings{"ttyUSB0", 1, 1}));
  EXPECT_TRUE(HasText(rig.prompt, "Model type is wrong. Overwrite?"));
  EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::ReadFailed));
}

TEST(LinkSearch, ResponderThatFallsSilentEndsTheExchange) {
  // Another model answers during the search, the search falls back on its
  // setting, and it goes quiet whenever the exchange restarts on it (a loose
  // contact): the exchange must end instead of searching round and round.
  struct Rig : LinkRig {
    using LinkRig::LinkRig;
    void SaveCommSetting(const PortSettings& settings) override {
      LinkRig::SaveCommSetting(settings);
      radio.Config().silent = true;
    }
    void SetProgressCaption(std::string_view caption) override {
      LinkRig::SetProgressCaption(caption);
      if (caption == MessageText(Msg::CommSearch, LanguageIndex::English)) radio.Config().silent = false;
    }
  };
  SimulatedRadioConfig config;
  config.identity.model = "ZT-999";
  Rig rig(config, VirtualLine{.ports = {}, .answersOn = PortSettings{"ttyUSB0", 3, 2}});
  ASSERT_TRUE(rig.engine.StartRead());
  EXPECT_LT(rig.clock.RunUntilIdle(100'000), 100'000u);
  EXPECT_EQ(rig.outcome, false);
  EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::ReadFailed));
}

TEST(LinkSearch, EmbeddedInfoReadGivesUpWithoutSearching) {
  SimulatedRadioConfig config;
  config.silent = true;
  LinkRig rig(config);
  ASSERT_TRUE(rig.engine.StartEmbeddedInfoRead());
  EXPECT_FALSE(rig.Run());
  EXPECT_EQ(rig.radio.History().wakeUps, 3);
  EXPECT_EQ(rig.prompt.Texts(), std::vector<std::string>{rig.language.Text(TextKey::InfoReadFailed)});
}

TEST(LinkSearch, TestModeAsksInsteadOfSearching) {
  SimulatedRadioConfig config;
  config.silent = true;
  LinkRig rig(config);
  rig.app.testModeEnabled = true;
  rig.prompt.Answer(PromptAnswer::Ok);
  rig.prompt.Answer(PromptAnswer::Cancel);
  ASSERT_TRUE(rig.engine.StartRead());
  EXPECT_FALSE(rig.Run());
  EXPECT_EQ(rig.radio.History().wakeUps, 3);
  const auto texts = rig.prompt.Texts();
  EXPECT_EQ(texts, (std::vector<std::string>{"Read data from radio.\r\nDo you wish continue?",
                                             rig.language.Text(TextKey::NoAnswerRetry),
                                             rig.language.Text(TextKey::ReadFailed)}));
}

TEST(LinkIdentity, ChecksRefuseBeforeAnyBlockIsSent) {
  struct Case {
    const char* name;
    std::string model;
    std::string version;
    std::uint8_t radioBand;
    std::int16_t dataBand;
    std::uint8_t state;
    std::string message;  // empty: the write goes through
  };
  const Case cases[] = {
      {"model", "ZT-913", "V100", 0x31, 0x31, 0, "Model type is wrong. Overwrite?"},
      {"version", "ZT-914", "V101", 0x31, 0x31, 0, "Version is wrong. Overwrite?"},
      {"band", "ZT-914", "V100", 0x32, 0x31, 0, "Frequencys is wrong!"},
      {"band 3 vs 7", "ZT-914", "V100", 0x03, 0x07, 0, ""},
      {"band 7 vs 3", "ZT-914", "V100", 0x07, 0x03, 0, ""},
      {"band 3 vs 2", "ZT-914", "V100", 0x03, 0x02, 0, "Frequencys is wrong!"},
      {"invalid band reads as 0x30", "ZT-914", "V100", 0x38, 0x30, 0, ""},
      {"killed", "ZT-914", "V100", 0x31, 0x31, 1, "Radio is killed,can't be written!"},
      {"stunned", "ZT-914", "V100", 0x31, 0x31, 2, "Radio is fainted,can't be written!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedRadioConfig config;
    config.identity = {c.model, c.radioBand, c.version, 0, c.state};
    LinkRig rig(config);
    rig.app.band.SetDataBand(c.dataBand);
    ASSERT_TRUE(rig.engine.StartWrite());
    const bool ok = rig.Run();
    EXPECT_EQ(ok, c.message.empty());
    if (!c.message.empty()) {
      EXPECT_TRUE(rig.radio.History().writes.empty());
      EXPECT_TRUE(rig.radio.History().reads.empty());
      EXPECT_TRUE(HasText(rig.prompt, c.message));
      EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::WriteFailed));
    }
  }
}

TEST(LinkIdentity, KilledRadioCanStillBeRead) {
  SimulatedRadioConfig config;
  config.identity.state = 0x03;
  config.identity.bandCode = 0x22;
  LinkRig rig(config);
  ASSERT_TRUE(rig.engine.StartRead());
  EXPECT_TRUE(rig.Run());
  EXPECT_TRUE(rig.app.radioKilled);
  EXPECT_TRUE(rig.app.radioStunned);
  EXPECT_EQ(rig.app.band.RadioBandCode, 0x22);
  EXPECT_EQ(rig.app.band.RadioBandText, BandText(0x22));
  EXPECT_EQ(rig.engine.RadioVersion(), "V100");
}

TEST(LinkIdentity, FeatureFlagsOnceOnStayOn) {
  SimulatedRadioConfig config;
  config.identity.features = 0xA0;  // 5-Tone and DTMF
  LinkRig rig(config);
  ASSERT_TRUE(rig.engine.StartEmbeddedInfoRead());
  rig.Run();
  EXPECT_TRUE(rig.app.features.FiveToneEnabled.On());
  EXPECT_FALSE(rig.app.features.TwoToneEnabled.On());
  EXPECT_TRUE(rig.app.features.DtmfEnabled.On());
  rig.radio.Config().identity.features = 0x50;  // 2-Tone and the fourth feature only
  ASSERT_TRUE(rig.engine.StartEmbeddedInfoRead());
  rig.Run();
  EXPECT_TRUE(rig.app.features.FiveToneEnabled.On());
  EXPECT_TRUE(rig.app.features.TwoToneEnabled.On());
  EXPECT_TRUE(rig.app.features.DtmfEnabled.On());
  EXPECT_TRUE(rig.app.features.FeatureFlag4.On());
}

TEST(LinkPassword, StoredPasswordRules) {
  auto block = [](std::string_view tail) {
    frame::Block b{};
    b.fill(0x11);
    for (std::size_t i = 0; i < 4; ++i) b[12 + i] = static_cast<std::uint8_t>(tail[i]);
    return b;
  };
  EXPECT_EQ(StoredPassword(block(std::string_view("\xFF\xFF\xFF\xFF", 4))), "");
  EXPECT_EQ(StoredPassword(block(std::string_view("\0abc", 4))), "");
  EXPECT_EQ(StoredPassword(block(std::string_view("ab\xFF" "c", 4))), "ab");
  EXPECT_EQ(StoredPassword(block("a1  ")), "a1");
  EXPECT_EQ(StoredPassword(block(" a1B")), " a1B");
  EXPECT_TRUE(PasswordMatches(block(" a1B"), " a1B"));
  EXPECT_FALSE(PasswordMatches(block(" a1B"), " a1b"));
  EXPECT_EQ(NormalizeEnteredPassword(" ab  "), " ab");
  EXPECT_EQ(NormalizeEnteredPassword(std::string_view("ab\0cd", 5)), "ab");
}

TEST(LinkPassword, MismatchAsksThenRestartsOrFails) {
  struct Case {
    const char* name;
    std::string radioPassword;
    std::string entered;
    std::optional<std::string> typed;  // nothing: the dialog is cancelled
    bool ok;
    int wakeUps;
  };
  const Case cases[] = {
      {"no password, nothing entered", "", "", std::nullopt, true, 1},
      {"right password typed", "Ab1", "", "Ab1  ", true, 2},
      {"wrong case typed", "Ab1", "", "ab1", false, 1},
      {"dialog cancelled", "Ab1", "", std::nullopt, false, 1},
      {"entered earlier, radio has none", "", "x", "", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig;
    rig.radio.SetPassword(c.radioPassword);
    rig.enteredPassword = c.entered;
    rig.prompt.AnswerPassword(c.typed);
    ASSERT_TRUE(rig.engine.StartRead());
    EXPECT_EQ(rig.Run(), c.ok);
    EXPECT_EQ(rig.radio.History().wakeUps, c.wakeUps);
    EXPECT_EQ(rig.prompt.PasswordCaptions().size(), c.radioPassword == c.entered ? 0u : 1u);
    if (!c.ok) {
      EXPECT_EQ(rig.readsCompleted, 0);
      EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::ReadFailed));
    }
  }
}

TEST(LinkTestMode, ReadFetchesTheFactoryBlockFirst) {
  LinkRig rig;
  rig.app.testModeEnabled = true;
  FillPattern(rig.radio.Image(), 0, kImageSize, 8);
  ASSERT_TRUE(rig.engine.StartRead());
  EXPECT_TRUE(rig.Run());
  const auto& reads = rig.radio.History().reads;
  ASSERT_GE(reads.size(), 3u);
  EXPECT_EQ(reads[0], 0x0040);
  EXPECT_EQ(reads[1], 0x0000);
  EXPECT_EQ(reads[2], 0x0010);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(rig.testData[i], rig.radio.Image()[i]);
}

// A factory write keeps the radio's bytes 0, 1, 14 and 15 and sends the live
// adjustment values (bytes 2-13) only when they equal the radio's or the
// user (or the caller's policy) allows overwriting them; the radio's
// calibration is never lost silently.
TEST(LinkTestMode, FactoryWriteNeverOverwritesTheCalibrationSilently) {
  constexpr std::array<std::uint8_t, 16> kRadio{0xA0, 0xA1, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC,
                                                0xDE, 0xF0, 0x11, 0x22, 0x33, 0x44, 0xAE, 0xAF};
  std::array<std::uint8_t, 16> same = kRadio;
  same[0] = same[1] = same[14] = same[15] = 0;  // only the radio's own bytes differ
  struct Case {
    const char* name;
    std::array<std::uint8_t, 16> live;
    CalibrationPolicy policy;
    std::optional<PromptAnswer> answer;  // the question is asked
    bool overwritten;
    LanguageIndex language = LanguageIndex::English;
  };
  const std::array<std::uint8_t, 16> zeros{};  // no ".ted" loaded
  const Case cases[] = {
      {"asked, No", zeros, CalibrationPolicy::Ask, PromptAnswer::No, false},
      {"asked in Chinese, No", zeros, CalibrationPolicy::Ask, PromptAnswer::No, false, LanguageIndex::Chinese},
      {"asked, Yes", zeros, CalibrationPolicy::Ask, PromptAnswer::Yes, true},
      {"batch keeps", zeros, CalibrationPolicy::KeepRadios, std::nullopt, false},
      {"batch overwrites", zeros, CalibrationPolicy::Overwrite, std::nullopt, true},
      {"same values, nothing asked", same, CalibrationPolicy::Ask, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig;
    rig.language = Language::Load(TOLVARO_TEST_DATA_DIR, c.language);
    rig.app.testModeEnabled = true;
    std::ranges::copy(kRadio, rig.radio.Image().All().begin());
    rig.testData = c.live;
    rig.engine.SetCalibrationPolicy(c.policy);
    rig.prompt.Answer(PromptAnswer::Ok);  // the write confirmation
    if (c.answer) rig.prompt.Answer(*c.answer);
    ASSERT_TRUE(rig.engine.StartWrite());
    EXPECT_TRUE(rig.Run());

    // The factory block went out first, then the normal range.
    const auto& log = rig.radio.History();
    EXPECT_EQ(log.factoryWakeUps, 1);
    EXPECT_EQ(log.wakeUps, 1);
    EXPECT_EQ(log.reads, (std::vector<std::uint16_t>{0x0040, 0x0000, 0x0040}));
    auto expected = Blocks(0x0100, 0x3FF0);
    expected.insert(expected.begin(), 0x0000);
    EXPECT_EQ(log.writes, expected);

    std::array<std::uint8_t, 16> want = c.overwritten ? c.live : kRadio;
    for (const std::size_t i : {0, 1, 14, 15}) want[i] = kRadio[i];
    EXPECT_TRUE(std::ranges::equal(rig.radio.Image().All().first(16), want));
    EXPECT_EQ(rig.testData, want);  // the live record holds what the radio now holds

    const auto& messages = rig.prompt.Messages();
    const auto question = std::ranges::find(messages, PromptButtons::YesNo, &PromptMessage::buttons);
    ASSERT_EQ(question != messages.end(), c.answer.has_value());
    if (c.answer) {
      // The question in the run's language, with the radio's values and the ones to be written.
      const auto heading = MessageText(Msg::CalibrationDiffers, c.language);
      EXPECT_TRUE(question->text.starts_with(heading.substr(0, heading.find('\n')))) << question->text;
      EXPECT_NE(question->text.find("12 34 56 78 9A BC DE F0 11 22 33 44"), std::string::npos) << question->text;
      EXPECT_NE(question->text.find("00 00 00 00 00 00 00 00 00 00 00 00"), std::string::npos) << question->text;
      EXPECT_EQ(question->text.find('%'), std::string::npos) << question->text;
    }
    // What was done is said (the command line prints it).
    if (c.live == same) {
      EXPECT_TRUE(rig.reports.empty());
    } else {
      ASSERT_EQ(rig.reports.size(), 1u);
      EXPECT_TRUE(rig.reports[0].starts_with(
          MessageText(c.overwritten ? Msg::CalibrationOverwritten : Msg::CalibrationKept, c.language)));
    }
  }
}

// Noise on the line never crashes, never writes outside the image and never
// reaches the records: every exchange against a radio that answers garbage
// fails without completing.
TEST(LinkRobustness, GarbageRepliesNeverCompleteARead) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SimulatedRadioConfig config;
    config.garbage = true;
    config.noiseSeed = seed;
    LinkRig rig(config);
    rig.prompt.Answer(PromptAnswer::Ok);
    ASSERT_TRUE(rig.engine.StartRead());
    EXPECT_FALSE(rig.Run()) << seed;
    EXPECT_EQ(rig.readsCompleted, 0) << seed;
    EXPECT_FALSE(rig.engine.Busy());
  }
}

// Bursts of noise land on the line at random moments, merging with the
// replies. A read that still completes holds exactly the radio's bytes; one
// that does not leaves the records alone. Nothing crashes either way.
TEST(LinkRobustness, RandomNoiseOnTheLine) {
  int completed = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    LinkRig rig({}, VirtualLine{.microsPerByte = 1000, .turnaroundMicros = 0, .ports = {}, .answersOn = {}});
    FillPattern(rig.radio.Image(), 0x10, kImageSize, static_cast<std::uint8_t>(seed));
    std::uint32_t state = seed * 2654435761U;
    auto next = [&state] {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      return state;
    };
    // Up to 40 bursts spread over the first 30 s of the exchange.
    for (int burst = 0; burst < 40; ++burst) {
      std::vector<std::uint8_t> noise(1 + next() % 30);
      for (auto& b : noise) b = static_cast<std::uint8_t>(next());
      rig.clock.Schedule(static_cast<std::int64_t>(next() % 30'000'000), [&rig, noise] { rig.port.Inject(noise); });
    }
    ASSERT_TRUE(rig.engine.StartRead());
    if (rig.Run()) {
      ++completed;
      for (std::size_t i = 0x10; i < kImageSize; ++i) ASSERT_EQ(rig.app.image[i], rig.radio.Image()[i]) << seed;
      EXPECT_EQ(rig.readsCompleted, 1);
    } else {
      EXPECT_EQ(rig.readsCompleted, 0) << seed;
    }
    EXPECT_FALSE(rig.engine.Busy());
  }
  // The retries ride out most of the noise.
  EXPECT_GT(completed, 20);
}

// Frames that are well formed but answer another command arrive while a block
// is due: a data frame for another block (far off, and the next one), an
// acknowledge, a wake-up acknowledgement. Each is ignored on the spot: no
// block is stored, no request goes out, the exchange does not move on; the
// block that was due still comes and the read completes without a retry.
TEST(LinkRobustness, StrayFramesAreIgnored) {
  LinkRig rig({}, VirtualLine{.microsPerByte = 1000, .turnaroundMicros = 0, .ports = {}, .answersOn = {}});
  FillPattern(rig.radio.Image(), 0x10, kImageSize, 5);
  ASSERT_TRUE(rig.engine.StartRead());
  // The request for the tenth block is out; its answer is still on the wire.
  while (rig.radio.History().reads.size() < 10 && rig.clock.RunNext()) {
  }
  ASSERT_EQ(rig.engine.Step(), CommStep::Transfer);
  const std::uint16_t due = rig.radio.History().reads.back();
  const auto request = frame::BuildReadRequest(due);  // its echo comes first in every reply
  auto afterEcho = [&request](std::span<const std::uint8_t> reply) {
    std::vector<std::uint8_t> bytes(request.begin(), request.end());
    bytes.insert(bytes.end(), reply.begin(), reply.end());
    return bytes;
  };
  frame::Block junk{};
  junk.fill(0xEE);
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> strays{
      {"data frame for a block far off", afterEcho(frame::BuildDataFrame(0x2000, junk))},
      {"data frame for the next block", afterEcho(frame::BuildDataFrame(static_cast<std::uint16_t>(due + 16), junk))},
      {"acknowledge", afterEcho(std::array<std::uint8_t, 1>{frame::kAck})},
      {"wake-up acknowledgement", afterEcho(frame::kWakeUpAck)},
  };
  for (const auto& [name, bytes] : strays) {
    SCOPED_TRACE(name);
    const auto image = rig.app.image;
    const auto requests = rig.radio.History().reads.size();
    rig.engine.OnDataReceived(bytes);
    EXPECT_EQ(rig.app.image, image);  // nothing stored
    EXPECT_EQ(rig.radio.History().reads.size(), requests);  // nothing sent
    EXPECT_EQ(rig.engine.Step(), CommStep::Transfer);
  }
  EXPECT_TRUE(rig.Run());
  for (std::size_t i = 0x10; i < kImageSize; ++i) ASSERT_EQ(rig.app.image[i], rig.radio.Image()[i]) << i;
  auto expected = Blocks(0x0010, 0x3FF0);
  expected.insert(expected.begin(), 0x0040);
  EXPECT_EQ(rig.radio.History().reads, expected);  // every block once: no retry, no skip
}

// The response timer runs 300 ms from every command sent: a reply that comes
// 299 ms after its command is taken; one that would come at 300 ms is too
// late and the command goes out again at 300 ms, at most three times.
TEST(LinkTiming, ResponseTimerIs300MsFromEveryCommand) {
  struct Case {
    std::int64_t replyAfterMicros;
    bool completes;
    std::vector<std::string> expiries;  // trace lines of the timer
  };
  const Case cases[] = {
      {299'000, true, {}},
      {300'000, false,
       {"     300 ms  --  response timer expired (step 1)", "     600 ms  --  response timer expired (step 1)",
        "     900 ms  --  response timer expired (step 1)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replyAfterMicros);
    // The embedded-information read gives up after the three sends, without searching.
    LinkRig rig({}, VirtualLine{.microsPerByte = 0, .turnaroundMicros = c.replyAfterMicros, .ports = {}, .answersOn = {}});
    std::ostringstream trace;
    SerialTraceLog log(trace, [&rig] { return rig.clock.NowMicros(); });
    rig.engine.SetTrace(&log);
    ASSERT_TRUE(rig.engine.StartEmbeddedInfoRead());
    EXPECT_EQ(rig.Run(), c.completes);
    std::vector<std::string> expiries;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);)
      if (line.find("timer expired") != std::string::npos) expiries.push_back(line);
    EXPECT_EQ(expiries, c.expiries);
    if (c.completes) {
      // wake-up, identity, password block, 15 blocks, END: each sent once,
      // each answered 299 ms after it went out.
      EXPECT_EQ(rig.radio.History().wakeUps, 1);
      EXPECT_EQ(rig.radio.History().reads.size(), 16u);
      EXPECT_EQ(rig.clock.NowMicros(), 19 * 299'000);
    } else {
      EXPECT_EQ(rig.radio.History().wakeUps, 3);
      EXPECT_EQ(rig.result, LinkOutcome::NoAnswer);
    }
  }
}

// The records change only after a read that completed, and then hold the
// radio's channels and band as a new untitled file with nothing unsaved.
TEST(LinkCompletion, RecordsChangeOnlyAfterACompletedRead) {
  struct CompletingRig : LinkRig {
    using LinkRig::LinkRig;
    void ReadCompleted() override {
      LinkRig::ReadCompleted();
      CompleteRadioRead(app);
    }
  };
  SimulatedRadioConfig config;
  config.identity.bandCode = 0x22;
  for (const bool cancelPassword : {true, false}) {
    SCOPED_TRACE(cancelPassword ? "failed read" : "completed read");
    CompletingRig rig(config);
    rig.radio.Image() = SampleRadioImage(0x22);
    if (cancelPassword) rig.radio.SetPassword("1");
    rig.app.file.DataFileName = "mine.dat";
    rig.app.file.FileIsUntitled = false;
    const auto channelsBefore = rig.app.channels;
    const auto configBefore = rig.app.config;
    ASSERT_TRUE(rig.engine.StartRead());
    const bool ok = rig.Run();
    EXPECT_EQ(ok, !cancelPassword);
    if (cancelPassword) {
      EXPECT_EQ(rig.app.channels, channelsBefore);
      EXPECT_EQ(rig.app.config, configBefore);
      EXPECT_EQ(rig.app.file.DataFileName, "mine.dat");
      EXPECT_EQ(rig.app.band.DataBandCode, kDefaultBandCode);
    } else {
      EXPECT_EQ(rig.app.band.DataBandCode, 0x22);
      EXPECT_EQ(rig.app.channels.count, 4);
      EXPECT_EQ(rig.app.channels.records[0].Name.Text(), "CH 1");
      EXPECT_EQ(rig.app.file.DataFileName, "new.dat");
      EXPECT_TRUE(rig.app.file.FileIsUntitled);
      EXPECT_FALSE(IsDataModified(rig.app));
    }
  }
}

}  // namespace
}  // namespace tolvaro
