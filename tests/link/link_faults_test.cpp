// The link never loops, never spins and never reports a skipped block as
// written: the setting search runs once per exchange, a lost port ends the
// exchange at once, a factory write restarts from the factory wake-up, the
// factory block has its three sends, Cancel ends any step, and every outcome
// has its text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "link/frames.h"
#include "link/link_engine.h"
#include "link/link_outcome.h"
#include "link/serial_trace.h"
#include "link_rig.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

using testing::FillPattern;
using testing::LinkRig;

std::string Text(Msg msg) { return MessageText(msg, LanguageIndex::English); }

// Runs the clock until `until` holds (or nothing is left); false when it never did.
bool RunUntil(LinkRig& rig, const std::function<bool()>& until) {
  while (!until())
    if (!rig.clock.RunNext()) return false;
  return true;
}

// An engine on the rig's radio whose port chunks and steps go to one trace
// log over `out`, timed by the rig's clock.
struct TracedEngine {
  TracedEngine(LinkRig& rig, std::ostream& out)
      : log(out, [&rig] { return rig.clock.NowMicros(); }),
        traced(rig.port),
        engine{LinkContext{rig.app, traced, rig.timer, rig.prompt, rig.language, rig, rig.enteredPassword,
                           rig.testData},
               PortSettings{"ttyUSB0", 0, 1}} {
    traced.SetLog(&log);
    engine.SetTrace(&log);
  }
  SerialTraceLog log;
  TracingSerialPort traced;
  LinkEngine engine;
};

TEST(LinkSearch, RunsAtMostOncePerExchange) {
  // The radio is switched on late, and answers the identity request only
  // right after a wake-up: the search finds it, the exchange goes on with a
  // second identity request, which stays unanswered. Searching again would
  // find it again, for ever.
  SimulatedRadioConfig config;
  config.identityOnlyAfterWakeUp = true;
  config.silent = true;
  LinkRig rig(config);
  ASSERT_TRUE(rig.engine.StartRead());
  ASSERT_TRUE(RunUntil(rig, [&] { return rig.engine.Mode() == CommMode::Search; }));
  rig.radio.Config().silent = false;
  rig.clock.RunUntilIdle(100'000);
  ASSERT_TRUE(rig.Finished());
  EXPECT_EQ(rig.result, LinkOutcome::NoAnswer);
  EXPECT_EQ(rig.saves, 1);  // the setting file is written once, not per cycle
  EXPECT_EQ(std::ranges::count(rig.captions, Text(Msg::CommSearch)), 1);
  EXPECT_LE(rig.radio.History().wakeUps, 6);
  EXPECT_EQ(rig.prompt.Texts().back(), rig.language.Text(TextKey::ReadFailed));
  EXPECT_EQ(rig.readsCompleted, 0);
}

TEST(LinkPortLost, EndsTheExchangeAtOnceInEveryStep) {
  struct Case {
    const char* name;
    bool write;
    std::function<bool(const LinkRig&)> at;  // hang up once this holds
  };
  const Case cases[] = {
      {"waiting for the wake-up reply", false, [](const LinkRig& r) { return r.port.BytesSent() > 0; }},
      {"identity", false, [](const LinkRig& r) { return r.radio.History().identityRequests > 0; }},
      {"in the middle of a read", false, [](const LinkRig& r) { return r.radio.History().reads.size() > 300; }},
      {"in the middle of a write", true, [](const LinkRig& r) { return r.radio.History().writes.size() > 300; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig;
    FillPattern(rig.radio.Image(), 0x10, kImageSize, 3);
    const auto channelsBefore = rig.app.channels;
    ASSERT_TRUE(c.write ? rig.engine.StartWrite() : rig.engine.StartRead());
    ASSERT_TRUE(RunUntil(rig, [&] { return c.at(rig); }));
    rig.port.HangUp();
    const auto sentAtHangUp = rig.port.BytesSent();
    const auto hungUpAt = rig.clock.NowMicros();
    // Nothing but the loss report and what was already on its way runs.
    EXPECT_LE(rig.clock.RunUntilIdle(), 3U);
    ASSERT_TRUE(rig.Finished());
    EXPECT_EQ(rig.result, LinkOutcome::PortLost);
    EXPECT_EQ(rig.finishes, 1);
    EXPECT_EQ(rig.clock.NowMicros(), hungUpAt);  // no timer ran: no resend, no wait
    EXPECT_EQ(rig.port.BytesSent(), sentAtHangUp);
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_FALSE(rig.timer.IsActive());
    EXPECT_FALSE(rig.engine.Busy());
    EXPECT_EQ(rig.readsCompleted, 0);
    EXPECT_EQ(rig.app.channels, channelsBefore);
    const auto texts = rig.prompt.Texts();  // the confirmation, then the two messages
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(texts[1], Text(Msg::PortLost));
    EXPECT_EQ(texts[2], rig.language.Text(c.write ? TextKey::WriteFailed : TextKey::ReadFailed));
  }
}

TEST(LinkPortLost, WhileTheRetryQuestionIsOpenEndsWithoutARestart) {
  LinkRig rig;
  rig.radio.Config().silentAfter = 50;
  rig.prompt.Answer(PromptAnswer::Ok);     // confirmation
  rig.prompt.Answer(PromptAnswer::Retry);  // the user says Retry, but the cable is gone by then
  rig.prompt.whileAsking = [&] {
    rig.port.Close();
    rig.engine.OnPortLost();
  };
  ASSERT_TRUE(rig.engine.StartRead());
  rig.clock.RunUntilIdle();
  EXPECT_EQ(rig.result, LinkOutcome::PortLost);
  EXPECT_EQ(rig.finishes, 1);
  EXPECT_EQ(rig.radio.History().ends, 0);  // no restarting END went out
  EXPECT_FALSE(rig.timer.IsActive());
}

TEST(LinkFactory, WriteRestartedAfterRetryBeginsAgainWithTheFactoryBlock) {
  LinkRig rig;
  rig.app.testModeEnabled = true;
  rig.testData = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};
  // Silent from the factory block request on, until the user says Retry.
  rig.radio.Config().silentAfter = 3;
  rig.prompt.whileAsking = [&] { rig.radio.Config().silentAfter = 0; };
  rig.prompt.Answer(PromptAnswer::Ok);
  rig.prompt.Answer(PromptAnswer::Retry);
  rig.prompt.Answer(PromptAnswer::Yes);  // overwrite the radio's adjustment values
  ASSERT_TRUE(rig.engine.StartWrite());
  EXPECT_TRUE(rig.Run());
  const auto& log = rig.radio.History();
  EXPECT_EQ(log.factoryWakeUps, 2);
  EXPECT_EQ(log.wakeUps, 1);
  ASSERT_FALSE(log.writes.empty());
  EXPECT_EQ(log.writes.front(), frame::kTestBlock);  // before any ordinary block
  EXPECT_EQ(log.writes.back(), 0x3FF0);
  EXPECT_EQ(rig.radio.Image()[2], 0xA2);
}

TEST(LinkFactory, FactoryBlockHasThreeSendsLikeEveryBlock) {
  struct Case {
    const char* name;
    bool write;
    int silentAfter;
  };
  // Read: the wake-up, identity and password replies come, then silence on
  // the factory block request. Write: also the factory block read, then
  // silence on the factory block write.
  const Case cases[] = {{"test-mode read of block 0x0000", false, 3}, {"factory write of block 0x0000", true, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig;
    rig.app.testModeEnabled = true;
    rig.radio.Config().silentAfter = c.silentAfter;
    rig.prompt.Answer(PromptAnswer::Ok);
    rig.prompt.Answer(PromptAnswer::Cancel);
    ASSERT_TRUE(c.write ? rig.engine.StartWrite() : rig.engine.StartRead());
    EXPECT_FALSE(rig.Run());
    const auto& log = rig.radio.History();
    const auto sends = c.write ? std::ranges::count(log.writes, frame::kTestBlock)
                               : std::ranges::count(log.reads, frame::kTestBlock);
    EXPECT_EQ(sends, 3);
    EXPECT_EQ(std::ranges::count(rig.prompt.Texts(), rig.language.Text(TextKey::NoAnswerRetry)), 1);
  }
}

// The commands of a serial trace, one word each: "FACTORY" and "PROGRAM"
// (wake-ups), "ID?", "R0040" (read request), "W0100" (data frame), "END".
std::string CommandsOf(const std::string& trace) {
  std::istringstream lines(trace);
  std::string line;
  std::string commands;
  while (std::getline(lines, line)) {
    const auto tx = line.find(" TX  ");
    if (tx == std::string::npos) continue;
    std::istringstream hex(line.substr(tx + 5));
    std::vector<int> bytes;
    for (std::string b; hex >> b;) bytes.push_back(std::stoi(b, nullptr, 16));
    std::string word;
    if (bytes.size() == 7) {
      word = bytes[0] == 'P' ? "PROGRAM" : "FACTORY";
    } else if (bytes.size() == 1) {
      word = "ID?";
    } else if (bytes.size() == 3) {
      word = "END";
    } else if (bytes.size() >= 4) {
      char address[8];
      std::snprintf(address, sizeof address, "%c%02X%02X", bytes[0], bytes[1], bytes[2]);
      word = address;
    }
    commands += (commands.empty() ? "" : " ") + word;
  }
  return commands;
}

// A radio that misses the first factory wake-up hears it again: block 0x0000
// is read and written only in the session the factory wake-up opened, and
// the ordinary wake-up comes only once the factory block is written.
TEST(LinkFactory, UnansweredFactoryWakeUpGoesOutAgainAsTheFactoryWakeUp) {
  SimulatedRadioConfig config;
  config.dropReply = 1;  // silent to the first factory wake-up
  LinkRig rig(config);
  rig.app.testModeEnabled = true;
  std::ostringstream out;
  TracedEngine t(rig, out);
  t.engine.SetCalibrationPolicy(CalibrationPolicy::KeepRadios);
  rig.prompt.Answer(PromptAnswer::Ok);
  ASSERT_TRUE(t.engine.StartWrite());
  EXPECT_TRUE(rig.Run());
  const auto commands = CommandsOf(out.str());
  EXPECT_EQ(commands.rfind("FACTORY FACTORY ID? R0040 R0000 W0000 PROGRAM ID? R0040 W0100 W0110 ", 0), 0U)
      << commands;
  EXPECT_TRUE(commands.ends_with(" W3FF0 END")) << commands;
  EXPECT_EQ(rig.radio.History().factoryWakeUps, 2);
  EXPECT_EQ(rig.radio.History().wakeUps, 1);
}

// The host hears that a write was accepted (the moment for the backup of
// what is sent) only once the radio has answered and passed the identity,
// band, state and password checks, once per write, before any block is sent.
TEST(LinkWriteAccepted, OnlyForARadioThatPassedEveryCheckAndBeforeAnyBlock) {
  struct Case {
    const char* name;
    std::function<void(LinkRig&)> setUp;
    std::vector<std::size_t> accepted;  // blocks the radio held at each call
  };
  const Case cases[] = {
      {"answering radio", [](LinkRig&) {}, {0}},
      {"factory write (two sessions, one call)", [](LinkRig& r) { r.app.testModeEnabled = true; }, {0}},
      {"silent radio", [](LinkRig& r) { r.radio.Config().silent = true; }, {}},
      {"another band", [](LinkRig& r) { r.radio.Config().identity.bandCode = 0x22; }, {}},
      {"killed radio", [](LinkRig& r) { r.radio.Config().identity.state = 0x01; }, {}},
      {"wrong password", [](LinkRig& r) { r.radio.SetPassword("9"); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig;
    c.setUp(rig);
    rig.prompt.Answer(PromptAnswer::Ok);
    ASSERT_TRUE(rig.engine.StartWrite());
    rig.clock.RunUntilIdle(1'000'000);
    ASSERT_TRUE(rig.Finished());
    EXPECT_EQ(rig.writesBeforeAccepted, c.accepted);
  }
}

TEST(LinkResend, RequestCapStartsAfreshOnEveryRestart) {
  // A radio that asks for every frame again: 16 requests are answered, then
  // the timer's two resends, then the question; after Retry the same first
  // block gets its 16 answered requests again.
  SimulatedRadioConfig config;
  config.alwaysResend = true;
  LinkRig rig(config);
  rig.prompt.Answer(PromptAnswer::Ok);
  rig.prompt.Answer(PromptAnswer::Retry);
  rig.prompt.Answer(PromptAnswer::Cancel);
  ASSERT_TRUE(rig.engine.StartWrite());
  EXPECT_FALSE(rig.Run());
  constexpr int kFramesPerAttempt = 1 + kResendRequestsPerFrame + 2;
  EXPECT_EQ(rig.radio.History().resendRequests, 2 * kFramesPerAttempt);
}

TEST(LinkPassword, OutcomeTellsAMissingPasswordFromAWrongOne) {
  struct Case {
    const char* radioPassword;
    const char* given;
    LinkOutcome outcome;
  };
  const Case cases[] = {{"", "1234", LinkOutcome::PasswordNotSet}, {"12ab", "", LinkOutcome::PasswordRefused},
                        {"12ab", "12AB", LinkOutcome::PasswordRefused}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    LinkRig rig;
    rig.radio.SetPassword(c.radioPassword);
    rig.enteredPassword = c.given;
    rig.prompt.Answer(PromptAnswer::Ok);
    rig.prompt.AnswerPassword(std::nullopt);  // the dialog is cancelled
    ASSERT_TRUE(rig.engine.StartRead());
    EXPECT_FALSE(rig.Run());
    EXPECT_EQ(rig.result, c.outcome);
  }
}

// Cancel at every step of the exchange: the port closes, the timer stops,
// nothing more goes out, nothing is decoded; a cancelled write warns that
// the radio may hold a partial write, a cancelled read-back after a finished
// write says that the write is whole but was not checked.
TEST(LinkCancel, EndsTheExchangeAtEveryStep) {
  struct Case {
    const char* name;
    bool write;
    bool silent;  // a silent radio, for the setting search
    std::function<bool(const LinkEngine&, const LinkRig&)> at;
    bool verify = false;  // verify after write on
    LinkOutcome expected = LinkOutcome::Cancelled;
  };
  const Case cases[] = {
      {"wake-up", false, false, [](const LinkEngine& e, const LinkRig&) { return e.Step() == CommStep::WakeUp; }},
      {"identity", false, false,
       [](const LinkEngine& e, const LinkRig&) { return e.Step() == CommStep::Identity; }},
      {"password block", false, false,
       [](const LinkEngine& e, const LinkRig&) { return e.Step() == CommStep::Password; }},
      {"read transfer", false, false,
       [](const LinkEngine&, const LinkRig& r) { return r.radio.History().reads.size() > 500; }},
      {"write transfer", true, false,
       [](const LinkEngine&, const LinkRig& r) { return r.radio.History().writes.size() > 500; }},
      {"final END", false, false, [](const LinkEngine& e, const LinkRig&) { return e.Step() == CommStep::Finish; }},
      {"setting search", false, true,
       [](const LinkEngine& e, const LinkRig&) { return e.Mode() == CommMode::Search; }},
      {"write transfer, verify on", true, false,
       [](const LinkEngine&, const LinkRig& r) { return r.radio.History().writes.size() > 500; }, true},
      {"read-back after the write", true, false,
       [](const LinkEngine&, const LinkRig& r) { return r.radio.History().reads.size() > 500; }, true,
       LinkOutcome::VerifyCancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkRig rig;
    rig.radio.Config().silent = c.silent;
    rig.engine.SetVerifyAfterWrite(c.verify);
    FillPattern(rig.radio.Image(), 0x10, kImageSize, 9);
    const auto configBefore = rig.app.config;
    const auto channelsBefore = rig.app.channels;
    ASSERT_TRUE(c.write ? rig.engine.StartWrite() : rig.engine.StartRead());
    ASSERT_TRUE(RunUntil(rig, [&] { return c.at(rig.engine, rig); }));
    rig.engine.Cancel();
    const auto sent = rig.port.BytesSent();
    rig.clock.RunUntilIdle();
    EXPECT_EQ(rig.result, c.expected);
    EXPECT_EQ(rig.finishes, 1);
    EXPECT_EQ(rig.port.BytesSent(), sent);
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_FALSE(rig.timer.IsActive());
    EXPECT_EQ(rig.readsCompleted, 0);
    EXPECT_EQ(rig.app.config, configBefore);
    EXPECT_EQ(rig.app.channels, channelsBefore);
    auto texts = rig.prompt.Texts();
    texts.erase(texts.begin());  // the confirmation
    if (c.write)
      EXPECT_EQ(texts, std::vector<std::string>{Text(c.expected == LinkOutcome::VerifyCancelled ? Msg::VerifyCancelled : Msg::WriteCancelled)});
    else
      EXPECT_TRUE(texts.empty());
  }
}

TEST(LinkCancel, WhileTheRetryQuestionIsOpenWinsOverItsAnswer) {
  LinkRig rig;
  rig.radio.Config().silentAfter = 40;
  rig.prompt.Answer(PromptAnswer::Ok);
  rig.prompt.Answer(PromptAnswer::Retry);
  rig.prompt.whileAsking = [&] { rig.engine.Cancel(); };
  ASSERT_TRUE(rig.engine.StartRead());
  rig.clock.RunUntilIdle();
  EXPECT_EQ(rig.result, LinkOutcome::Cancelled);
  EXPECT_EQ(rig.finishes, 1);
  EXPECT_EQ(rig.radio.History().ends, 0);
  EXPECT_FALSE(rig.port.IsOpen());
}

TEST(LinkOutcomes, EveryOutcomeHasItsOwnTextInBothLanguages) {
  const LinkOutcome failures[] = {LinkOutcome::Cancelled,       LinkOutcome::PortOpenFailed, LinkOutcome::PortLost,
                                  LinkOutcome::NoAnswer,        LinkOutcome::WrongModel,     LinkOutcome::WrongVersion,
                                  LinkOutcome::BandMismatch,    LinkOutcome::Killed,         LinkOutcome::Stunned,
                                  LinkOutcome::PasswordRefused, LinkOutcome::PasswordNotSet, LinkOutcome::EncodeFailed,
                                  LinkOutcome::VerifyFailed,    LinkOutcome::VerifyCancelled};
  for (const auto index : {LanguageIndex::English, LanguageIndex::Chinese}) {
    const auto language = Language::Load(TOLVARO_TEST_DATA_DIR, index);
    std::vector<std::string> reasons;
    for (const auto outcome : failures) {
      reasons.push_back(LinkOutcomeReason(outcome, CommMode::Read, language));
      EXPECT_FALSE(reasons.back().empty());
    }
    std::ranges::sort(reasons);
    EXPECT_EQ(std::ranges::unique(reasons).begin(), reasons.end());
    EXPECT_EQ(LinkOutcomeText(LinkOutcome::Success, CommMode::Write, language), language.Text(TextKey::WriteDone));
    EXPECT_EQ(LinkOutcomeText(LinkOutcome::Success, CommMode::EmbeddedInfo, language),
              language.Text(TextKey::InfoReadDone));
    EXPECT_FALSE(language.Text(TextKey::InfoReadDone).empty());
    EXPECT_EQ(LinkOutcomeText(LinkOutcome::PortLost, CommMode::Read, language),
              MessageText(Msg::PortLost, index) + "\n" + language.Text(TextKey::ReadFailed));
    EXPECT_NE(LinkOutcomeText(LinkOutcome::Cancelled, CommMode::Write, language),
              LinkOutcomeText(LinkOutcome::Cancelled, CommMode::Read, language));
  }
}

TEST(SerialTrace, OneLinePerChunkWithTimesDirectionsAndNotes) {
  SimulatedRadioConfig config;
  config.dropReply = 2;  // the identity reply: one timer expiry on the way
  LinkRig rig(config);
  std::ostringstream out;
  TracedEngine t(rig, out);
  rig.prompt.Answer(PromptAnswer::Ok);
  ASSERT_TRUE(t.engine.StartEmbeddedInfoRead());
  EXPECT_TRUE(rig.Run());
  const std::string trace = out.str();
  EXPECT_EQ(trace.rfind("# embedded information\n", 0), 0U);
  EXPECT_NE(trace.find("       0 ms  --  open ttyUSB0 9600,N,8,1 handshaking 0\n"), std::string::npos);
  EXPECT_NE(trace.find(" ms  TX  50 52 4F 47 52 41 4D\n"), std::string::npos);
  EXPECT_NE(trace.find(" ms  RX  50 52 4F 47 52 41 4D 5A 54 06\n"), std::string::npos);
  EXPECT_NE(trace.find("     300 ms  --  response timer expired (step 2)\n"), std::string::npos);
  // Every chunk has its line: 15 block requests and their frames, and more.
  EXPECT_GE(std::ranges::count(trace, '\n'), 2 * 15);
  // The last line names the outcome.
  EXPECT_TRUE(trace.ends_with(" ms  --  " + rig.language.Text(TextKey::InfoReadDone) + "\n")) << trace;

  // Without a log the decorator only passes the calls through.
  t.traced.SetLog(nullptr);
  t.engine.SetTrace(nullptr);
  const auto before = out.str().size();
  ASSERT_TRUE(t.engine.StartEmbeddedInfoRead());
  EXPECT_TRUE(rig.Run());
  EXPECT_EQ(out.str().size(), before);
}

// The trace of an exchange with a radio whose password is "4321", with the
// secrets masked or kept.
std::string TraceWithPassword(bool keepSecrets) {
  LinkRig rig;
  rig.radio.SetPassword("4321");
  rig.enteredPassword = "4321";
  std::ostringstream out;
  TracedEngine t(rig, out);
  t.log.KeepSecrets(keepSecrets);
  rig.prompt.Answer(PromptAnswer::Ok);
  EXPECT_TRUE(t.engine.StartEmbeddedInfoRead());
  EXPECT_TRUE(rig.Run());
  return out.str();
}

TEST(SerialTrace, ThePasswordIsMaskedUnlessSecretsAreKept) {
  const std::string masked = TraceWithPassword(false);
  // The password block's reply: data bytes 12..15 and the checksum hidden.
  EXPECT_NE(masked.find(" 57 00 40 10 "), std::string::npos) << masked;
  EXPECT_NE(masked.find(" ** ** ** ** ** 06\n"), std::string::npos) << masked;
  EXPECT_EQ(masked.find("34 33 32 31"), std::string::npos);
  const std::string kept = TraceWithPassword(true);
  EXPECT_NE(kept.find(" 34 33 32 31 "), std::string::npos);
  EXPECT_EQ(kept.find("**"), std::string::npos);
  // Only those five bytes of each such frame differ (the embedded
  // information read fetches block 0x0040 twice: for the password check and
  // as part of the identity area).
  EXPECT_EQ(std::ranges::count(masked, '*'), 2 * (2 * 5));
  EXPECT_EQ(masked.size(), kept.size());
}

TEST(SerialTrace, PasswordMaskFindsTheFrameWhereverTheChunksCutIt) {
  frame::Block block{};
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(0xA0 + i);
  const auto passwordFrame = frame::BuildDataFrame(frame::kPasswordBlock, block);
  const auto otherFrame = frame::BuildDataFrame(0x0050, block);
  // An echo of the read request first, then the frame, then another block.
  std::vector<std::uint8_t> stream{'R', 0x00, 0x40, 0x10};
  stream.insert(stream.end(), passwordFrame.begin(), passwordFrame.end());
  stream.insert(stream.end(), otherFrame.begin(), otherFrame.end());
  std::vector<bool> expected(stream.size(), false);
  for (std::size_t i : {4U + 16U, 4U + 17U, 4U + 18U, 4U + 19U, 4U + 20U}) expected[i] = true;
  for (std::size_t cut = 1; cut <= stream.size(); ++cut) {
    PasswordMask mask;
    std::vector<bool> secret;
    for (std::size_t at = 0; at < stream.size(); at += cut) {
      const auto piece = mask.Secrets(std::span(stream).subspan(at, std::min(cut, stream.size() - at)));
      secret.insert(secret.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(secret, expected) << "chunks of " << cut;
  }
}

// A trace on a full disk: the failure is told once, the trace stops and the
// exchange completes as without a trace.
TEST(SerialTrace, AFullDiskIsToldOnceAndTheExchangeGoesOn) {
  LinkRig rig;
  std::ofstream full("/dev/full");
  ASSERT_TRUE(full.is_open());
  TracedEngine t(rig, full);
  int told = 0;
  t.log.SetFailureHandler([&told] { ++told; });
  rig.prompt.Answer(PromptAnswer::Ok);
  ASSERT_TRUE(t.engine.StartRead());
  EXPECT_TRUE(rig.Run());
  EXPECT_EQ(rig.readsCompleted, 1);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(t.log.Failed());
}

// A port the system refuses, with the reason its adapter found.
class RefusedPort : public SerialPort {
 public:
  explicit RefusedPort(std::optional<PortProblem> problem) : problem_(std::move(problem)) {}
  bool Open(const PortSettings&) override { return false; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  void ClearBuffers() override {}
  void SetReceiveThreshold(std::size_t) override {}
  void Write(std::span<const std::uint8_t>) override {}
  std::optional<PortProblem> OpenProblem() const override { return problem_; }

 private:
  std::optional<PortProblem> problem_;
};

// The user reads what to do about a refused port, in the run's language,
// also through the trace decorator; without a reason the generic text stays.
TEST(PortOpen, ARefusedPortTellsWhatToDo) {
  const PortProblem group{PortProblemKind::NoPermission, "ttyUSB0", "dialout", {}};
  for (const auto language : {LanguageIndex::English, LanguageIndex::Chinese}) {
    for (const auto& problem : {std::optional<PortProblem>(group), std::optional<PortProblem>()}) {
      LinkRig rig;
      rig.language = Language::Load(TOLVARO_TEST_DATA_DIR, language);
      RefusedPort refused(problem);
      TracingSerialPort traced(refused);
      LinkEngine engine{LinkContext{rig.app, traced, rig.timer, rig.prompt, rig.language, rig, rig.enteredPassword,
                                    rig.testData},
                        PortSettings{"ttyUSB0", 0, 1}};
      EXPECT_FALSE(engine.StartRead());
      EXPECT_EQ(engine.LastOutcome(), LinkOutcome::PortOpenFailed);
      const auto expected = problem ? PortProblemText(*problem, language) : rig.language.Text(TextKey::PortCannotOpen);
      EXPECT_EQ(rig.prompt.Texts(), std::vector<std::string>{expected});
    }
  }
}

}  // namespace
}  // namespace tolvaro
