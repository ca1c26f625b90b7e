#include "setting/setting_exchange.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "setting/setting_form.h"
#include "setting/setting_rig.h"
#include "support/image_bytes.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

using test::ImageBytes;
using test::Put;
using testing::SettingRig;

// A radio whose identity area holds bytes that differ everywhere, with
// readable fields on top: band 49, every flag byte bit set except band setting.
void FillIdentityArea(RadioImage& image) {
  for (std::size_t a = 0; a < 0x400; ++a) image[a] = static_cast<std::uint8_t>((a * 37 + 11) & 0xFF);
  image[23] = 49;
  Put(image, 25, "0595");
  image[29] = 0xFB;
  image[30] = 0xF0;
  Put(image, 32, std::string_view("ABCDEFGH00000009", 16));
  Put(image, 48, std::string_view("2026-01-02\0", 11));
  Put(image, 76, std::string_view("\xFF\xFF\xFF\xFF", 4));
  Put(image, 96, std::string_view("OLD DEALER\0", 11));
  Put(image, 112, std::string_view("\0", 1));
}

std::vector<std::string> ReadSequence() {
  std::vector<std::string> out{"WAKE"};
  char buf[16];
  for (unsigned a = 0x10; a <= 0xF0; a += 0x10) {
    std::snprintf(buf, sizeof buf, "R %04X", a);
    out.push_back(buf);
  }
  out.push_back("END");
  return out;
}

const std::vector<std::string> kWriteSequence = {"WAKE",   "R 0010", "W 0010", "R 0040", "W 0040", "W 0010",
                                                 "W 0060", "W 0070", "W 0080", "W 0090", "END"};

TEST(SettingExchange, ReadFetchesTheIdentityAreaAndShowsIt) {
  SettingRig rig;
  FillIdentityArea(rig.radio.Image());

  ASSERT_TRUE(rig.exchange.StartRead());
  EXPECT_EQ(rig.Run(), SettingOutcome::Completed);

  EXPECT_EQ(rig.Commands(), ReadSequence());
  ASSERT_FALSE(rig.port.written.empty());
  EXPECT_EQ(rig.port.written[0], (std::vector<std::uint8_t>{0x46, 0x41, 0x4C, 0x54, 0x4F, 0x52, 0x59}));
  ASSERT_EQ(rig.port.opened.size(), 1u);
  EXPECT_EQ(rig.port.opened[0], (PortSettings{"ttyUSB0", 2, 1}));
  EXPECT_EQ(rig.radio.History().factoryWakeUps, 1);
  EXPECT_EQ(rig.radio.History().identityRequests, 0);
  for (std::size_t a = 0x10; a < 0x100; ++a) ASSERT_EQ(rig.exchange.Buffer()[a], rig.radio.Image()[a]) << a;

  const auto& id = rig.record.identity;
  EXPECT_EQ(id.BandCode, 49);
  EXPECT_EQ(id.AreaCode, "0595");
  EXPECT_EQ(id.SerialNumber.Text(), "ABCDEFGH00000009");
  EXPECT_EQ(id.ProductionDate.Text(), "2026-01-02");
  EXPECT_EQ(id.DealerCode.Text(), "OLD DEALER");
  EXPECT_EQ(id.StockDate.Text(), "");
  EXPECT_EQ(rig.record.password.Text(), "");
  EXPECT_EQ(rig.record.flags, (SettingFlags{true, true, true, true, true, false, false, false}));
  EXPECT_EQ(rig.shows, 1);
  EXPECT_EQ(rig.shown, rig.record);
  EXPECT_EQ(rig.prompt.Texts(), std::vector<std::string>{"Read Complete!"});
  EXPECT_FALSE(rig.exchange.Busy());
  EXPECT_FALSE(rig.port.IsOpen());
}

// What the user changes in the window before a write.
void EditWindow(SettingRig& rig) {
  auto& w = rig.shown;
  w.password = FixedText<4>::WithNul("1234");
  w.identity.DealerCode = FixedText<16>::WithNul("NEW DEALER");
  w.identity.StockDate = FixedText<16>::WithNul("2026-12-12");
  w.identity.SellDate = FixedText<16>::WithNul("2026-12-13");
  w.identity.Seller = FixedText<16>::WithNul("Mia");
  w.flags.bandSetting = true;
  w.flags.killed = true;
  w.flags.stunned = true;
  // Fields a write never sends: changing them must not reach the radio.
  w.flags.fiveTone = false;
  w.flags.scrambler = false;
  w.identity.AreaCode = "1111";
  w.identity.ManufactureCode = FixedText<8>::WithNul("XXXXXXXX");
  w.identity.UserCode = FixedText<4>::WithNul("ZZZZ");
  w.identity.SerialNumber = FixedText<16>::WithNul("ABCDEFGH00000009");
  w.identity.ProductionDate = FixedText<16>::WithNul("1999-01-01");
  w.identity.MaintenanceDate = FixedText<16>::WithNul("1999-01-02");
  w.identity.MaintenanceReason = FixedText<96>::WithNul("dropped");
}

TEST(SettingExchange, WriteChangesOnlyBandFlagsPasswordAndDealerData) {
  SettingRig rig;
  FillIdentityArea(rig.radio.Image());
  rig.radio.Image()[23] = 50;  // the radio's band: same group as the window's 49
  const RadioImage before = rig.radio.Image();
  rig.ReadFirst();
  EditWindow(rig);
  rig.lists = SelectionOfBand(51);
  rig.prompt.Answer(PromptAnswer::Ok);
  rig.prompt.Answer(PromptAnswer::Ok);

  ASSERT_TRUE(rig.exchange.StartWrite());
  EXPECT_EQ(rig.Run(), SettingOutcome::Completed);
  EXPECT_EQ(rig.Commands(), kWriteSequence);

  const auto& after = rig.radio.Image();
  auto changed = [&](std::size_t a) -> std::uint8_t {
    if (a == 23 || (a >= 76 && a < 80) || (a >= 96 && a < 160)) return 0xFF;
    if (a == 29) return 0x04;
    if (a == 30) return 0x03;
    return 0x00;
  };
  for (std::size_t a = 0; a < kImageSize; ++a) {
    ASSERT_EQ(after[a] & ~changed(a), before[a] & ~changed(a)) << "byte " << a;
    if (a >= 0x10 && a < 0x100) {
      ASSERT_EQ(SettingWrittenBits(a), changed(a)) << "byte " << a;
    }
  }
  EXPECT_EQ(after[23], 51);
  EXPECT_EQ(after[29], 0xFB | 0x04);
  EXPECT_EQ(after[30], 0xF3);
  EXPECT_EQ(ImageBytes(after, 76, 4), "1234");
  EXPECT_EQ(ImageBytes(after, 96, 64),
            std::string("NEW DEALER\0\0\0\0\0\0", 16) + std::string("2026-12-12\0\0\0\0\0\0", 16) +
                std::string("2026-12-13\0\0\0\0\0\0", 16) + std::string("Mia\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));

  // The serial number counts on for the next radio; the window shows it.
  EXPECT_EQ(rig.record.identity.SerialNumber.Text(), "ABCDEFGH00000010");
  EXPECT_EQ(rig.shown.identity.SerialNumber.Text(), "ABCDEFGH00000010");
  EXPECT_EQ(rig.prompt.Texts(), (std::vector<std::string>{"Frequencys is different. Overwrite?",
                                                          "Frequencys is different. Overwrite?", "Write Complete!"}));
  EXPECT_EQ(rig.collects, 2);

  // A new read shows what was written.
  rig.outcome.reset();
  ASSERT_TRUE(rig.exchange.StartRead());
  EXPECT_EQ(rig.Run(), SettingOutcome::Completed);
  EXPECT_EQ(rig.record.password.Text(), "1234");
  EXPECT_EQ(rig.record.identity.DealerCode.Text(), "NEW DEALER");
  EXPECT_EQ(rig.record.identity.BandCode, 51);
  EXPECT_EQ(rig.record.identity.AreaCode, "0595");
  EXPECT_TRUE(rig.record.flags.fiveTone);
  EXPECT_EQ(rig.record.identity.SerialNumber.Text(), "ABCDEFGH00000009");
}

// The band the radio ends with after a write from a window showing another
// band, by the answers to the question at the two encode points.
TEST(SettingExchange, BandChangeIsConfirmedAtBothEncodePoints) {
  struct Case {
    std::uint8_t radioBand;
    int shownBand;  // -1: the lists show nothing
    std::vector<PromptAnswer> answers;
    std::uint8_t written;
    std::vector<std::string> texts;  // before "Write Complete!"
  };
  const std::string ask = "Frequencys is different. Overwrite?";
  const std::string tooFar = "Frequencys is different.The difference of frequecy is too much,can be use mutually! ";
  const Case cases[] = {
      {50, 51, {PromptAnswer::Ok, PromptAnswer::Ok}, 51, {ask, ask}},
      {50, 51, {PromptAnswer::Cancel}, 50, {ask}},
      {50, 51, {PromptAnswer::Ok, PromptAnswer::Cancel}, 50, {ask, ask}},
      {3, 5, {PromptAnswer::Ok, PromptAnswer::Ok}, 5, {ask, ask}},
      {3, 49, {}, 3, {tooFar}},
      {7, 3, {}, 7, {}},        // the same band text: nothing to ask
      {0xFF, -1, {}, 0xFF, {}},  // no model for the radio's band: the radio keeps it
  };
  for (const auto& c : cases) {
    SettingRig rig;
    FillIdentityArea(rig.radio.Image());
    rig.radio.Image()[23] = c.radioBand;
    rig.ReadFirst();
    rig.lists = c.shownBand < 0 ? BandSelection{} : SelectionOfBand(c.shownBand);
    for (const auto a : c.answers) rig.prompt.Answer(a);
    ASSERT_TRUE(rig.exchange.StartWrite());
    EXPECT_EQ(rig.Run(), SettingOutcome::Completed) << int(c.radioBand);
    EXPECT_EQ(rig.radio.Image()[23], c.written) << int(c.radioBand) << " -> " << c.shownBand;
    auto texts = c.texts;
    texts.push_back("Write Complete!");
    EXPECT_EQ(rig.prompt.Texts(), texts) << int(c.radioBand) << " -> " << c.shownBand;
    // The window ends on the band the radio has.
    EXPECT_EQ(rig.lists, SelectionOfBand(c.written));
  }
}

TEST(SettingExchange, SilenceGarbageAndAVanishingRadioEndWithCommunicationError) {
  struct Case {
    const char* name;
    SimulatedRadioConfig config;
    bool write;
  };
  SimulatedRadioConfig silent;
  silent.silent = true;
  SimulatedRadioConfig garbage;
  garbage.garbage = true;
  SimulatedRadioConfig vanishes;
  vanishes.silentAfter = 6;  // gone in the middle of the blocks
  SimulatedRadioConfig noEcho;
  noEcho.echo = false;
  SimulatedRadioConfig refuses;
  refuses.alwaysResend = true;  // every frame refused: bounded, then the timer
  const Case cases[] = {{"silent read", silent, false},    {"silent write", silent, true},
                        {"garbage read", garbage, false},  {"garbage write", garbage, true},
                        {"vanishing read", vanishes, false}, {"vanishing write", vanishes, true},
                        {"no echo", noEcho, false},        {"always refuses", refuses, true}};
  for (const auto& c : cases) {
    SettingRig rig(c.write ? SimulatedRadioConfig{} : c.config);
    FillIdentityArea(rig.radio.Image());
    if (c.write) rig.ReadFirst(c.config);
    const RadioImage before = rig.radio.Image();
    const SettingRecord record = rig.record;
    ASSERT_TRUE(c.write ? rig.exchange.StartWrite() : rig.exchange.StartRead()) << c.name;
    EXPECT_EQ(rig.Run(), SettingOutcome::CommunicationError) << c.name;
    EXPECT_EQ(rig.prompt.Texts().back(), "Communication Error!") << c.name;
    EXPECT_EQ(rig.prompt.Messages().back().icon, PromptIcon::Critical) << c.name;
    EXPECT_EQ(rig.shows, 0) << c.name;
    if (!c.write) {
      EXPECT_EQ(rig.record, record) << c.name;
    }
    EXPECT_FALSE(rig.exchange.Busy()) << c.name;
    EXPECT_FALSE(rig.port.IsOpen()) << c.name;
    // No retries: the exchange ends one timer period after the last command.
    const auto commands = rig.port.written.size();
    EXPECT_LE(rig.finishedAt - rig.startedAt, static_cast<std::int64_t>(commands) * 500'000) << c.name;
    if (c.config.silent) {
      EXPECT_EQ(commands, 1u) << c.name;
      EXPECT_EQ(rig.finishedAt - rig.startedAt, 500'000) << c.name;
    }
    if (c.config.alwaysResend) {
      EXPECT_LE(commands, 2u + 1 + 16) << c.name;
    }
    if (c.config.silentAfter > 0 && !c.write) {
      EXPECT_EQ(rig.radio.Image(), before) << c.name;
    }
  }
}

// Replies count only for the command just sent: a data frame that happens to
// end in 'Z' 'T' 06 is a block, not a wake-up acknowledgement.
TEST(SettingExchange, ABlockEndingLikeAWakeUpReplyIsStoredAsABlock) {
  SettingRig rig;
  FillIdentityArea(rig.radio.Image());
  // Block 0x0020 ends with 'Z' and a checksum of 'T'.
  auto block = rig.radio.Image().Span(0x20, 16);
  block[15] = 'Z';
  const auto sum = frame::Checksum(0x20, std::span<const std::uint8_t, 16>(block));
  block[14] = static_cast<std::uint8_t>(block[14] + ('T' - sum));
  ASSERT_EQ(frame::BuildDataFrame(0x20, std::span<const std::uint8_t, 16>(block))[20], 'T');

  ASSERT_TRUE(rig.exchange.StartRead());
  EXPECT_EQ(rig.Run(), SettingOutcome::Completed);
  EXPECT_EQ(rig.Commands(), ReadSequence());
  for (std::size_t a = 0x10; a < 0x100; ++a) ASSERT_EQ(rig.exchange.Buffer()[a], rig.radio.Image()[a]) << a;
}

// Noise in front of a reply spoils it: the reply is ignored and the timer
// ends the exchange.
TEST(SettingExchange, NoiseBeforeABlockEndsTheExchangeOnTheTimer) {
  SettingRig rig;
  ASSERT_TRUE(rig.exchange.StartRead());
  while (rig.port.written.size() < 3 && rig.clock.RunNext()) {
  }
  rig.line.Inject({'Z', 'T', 0x06});
  EXPECT_EQ(rig.Run(), SettingOutcome::CommunicationError);
  EXPECT_EQ(rig.Commands(), (std::vector<std::string>{"WAKE", "R 0010", "R 0020"}));
  EXPECT_EQ(rig.shows, 0);
}

// The cable is pulled in the middle of a read: the exchange ends at once, not
// after the response timer, and nothing is shown as read.
TEST(SettingExchange, APortLostMidReadEndsAtOnce) {
  SettingRig rig;
  FillIdentityArea(rig.radio.Image());
  const SettingRecord record = rig.record;
  ASSERT_TRUE(rig.exchange.StartRead());
  while (rig.port.written.size() < 4 && rig.clock.RunNext()) {
  }
  const auto lostAt = rig.clock.NowMicros();
  rig.line.HangUp();
  EXPECT_EQ(rig.Run(), SettingOutcome::PortLost);
  EXPECT_EQ(rig.finishedAt, lostAt);
  EXPECT_EQ(rig.prompt.Texts(), std::vector<std::string>{MessageText(Msg::PortLost, LanguageIndex::English)});
  EXPECT_EQ(rig.shows, 0);
  EXPECT_EQ(rig.record, record);
  EXPECT_FALSE(rig.exchange.Busy());
  EXPECT_FALSE(rig.timer.IsActive());
}

TEST(SettingExchange, ResendRequestSendsTheSameFrameAgain) {
  SimulatedRadioConfig config;
  config.resendRequest = 3;  // the radio refuses the third frame it receives (W 0010 of the list)
  SettingRig rig;
  FillIdentityArea(rig.radio.Image());
  rig.ReadFirst(config);
  ASSERT_TRUE(rig.exchange.StartWrite());
  EXPECT_EQ(rig.Run(), SettingOutcome::Completed);
  auto expected = kWriteSequence;
  expected.insert(expected.begin() + 6, "W 0010");
  EXPECT_EQ(rig.Commands(), expected);
  EXPECT_EQ(rig.port.written[5], rig.port.written[6]);
}

TEST(SettingExchange, NoPortAndAPortThatWillNotOpen) {
  {
    SettingRig rig;
    rig.exchange.SetPort("");
    EXPECT_FALSE(rig.exchange.StartRead());
    EXPECT_EQ(rig.prompt.Texts(), std::vector<std::string>{"No Com Port!"});
    EXPECT_EQ(rig.refreshes, 1);
    EXPECT_EQ(rig.outcome, SettingOutcome::NoPort);
    EXPECT_TRUE(rig.port.written.empty());
  }
  {
    VirtualLine line;
    line.ports = {"ttyUSB0"};
    SettingRig rig({}, line);
    rig.exchange.SetPort("ttyUSB7");
    EXPECT_FALSE(rig.exchange.StartRead());
    EXPECT_EQ(rig.prompt.Texts(), std::vector<std::string>{"Cannot Open Communication Port."});
    EXPECT_EQ(rig.outcome, SettingOutcome::PortError);
    EXPECT_FALSE(rig.exchange.Busy());
    EXPECT_TRUE(rig.port.written.empty());
  }
}

// A write sends every dealer field of the window, so before a read of the
// radio it would erase the radio's dealer data: it is refused with a message
// and nothing reaches the line, whatever the window holds.
TEST(SettingExchange, WriteIsRefusedUntilAReadOfThisRadioCompleted) {
  const std::string readFirst = SettingText(SetText::ReadFirst, LanguageIndex::English);
  SimulatedRadioConfig silent;
  silent.silent = true;
  SettingRig rig(silent);
  FillIdentityArea(rig.radio.Image());
  const RadioImage before = rig.radio.Image();
  EditWindow(rig);

  EXPECT_FALSE(rig.exchange.StartWrite());  // nothing read yet
  EXPECT_EQ(rig.outcome, SettingOutcome::NotRead);
  EXPECT_TRUE(rig.port.written.empty());
  ASSERT_EQ(rig.prompt.Texts(), std::vector<std::string>{readFirst});
  EXPECT_EQ(rig.prompt.Messages().back().icon, PromptIcon::Warning);

  ASSERT_TRUE(rig.exchange.StartRead());  // a read that fails does not count
  EXPECT_EQ(rig.Run(), SettingOutcome::CommunicationError);
  rig.port.written.clear();
  EXPECT_FALSE(rig.exchange.StartWrite());
  EXPECT_EQ(rig.outcome, SettingOutcome::NotRead);
  EXPECT_TRUE(rig.port.written.empty());

  rig.radio.Config().silent = false;
  rig.ReadFirst();
  rig.exchange.SetPort("ttyUSB1");  // another cable: another radio
  EXPECT_FALSE(rig.exchange.StartWrite());
  EXPECT_EQ(rig.outcome, SettingOutcome::NotRead);
  EXPECT_TRUE(rig.port.written.empty());
  EXPECT_EQ(rig.radio.Image(), before);

  // Back on the port that was read, the write goes as usual.
  rig.exchange.SetPort("ttyUSB0");
  EditWindow(rig);
  ASSERT_TRUE(rig.exchange.StartWrite());
  EXPECT_EQ(rig.Run(), SettingOutcome::Completed);
  EXPECT_EQ(rig.Commands(), kWriteSequence);
  EXPECT_EQ(ImageBytes(rig.radio.Image(), 96, 11), std::string("NEW DEALER\0", 11));
}

// Another radio put on the cable after the read: the block 0x0010 the write
// reads first differs from the read's in bits the write does not change, so
// the write stops before it sends a block. The radio the write changed
// itself still counts as the one read.
TEST(SettingExchange, WriteStopsWhenAnotherRadioIsOnTheCable) {
  struct Case {
    const char* what;
    std::size_t address;
    std::uint8_t xorMask;
    bool sameRadio;
  };
  const Case cases[] = {
      {"another area code", 25, 0x01, false},
      {"another feature byte", 29, 0x80, false},
      {"another state bit", 30, 0x04, false},
      {"a byte before the band", 16, 0xFF, false},
      {"another band", 23, 0x01, true},          // the write's own byte
      {"band setting switched", 29, 0x04, true},  // the write's own bit
      {"stunned meanwhile", 30, 0x02, true},
      {"another password", 76, 0x01, true},       // not in block 0x0010
      {"another serial number", 40, 0x01, true},  // not read by a write
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SettingRig rig;
    FillIdentityArea(rig.radio.Image());
    rig.ReadFirst();
    rig.radio.Image()[c.address] ^= c.xorMask;
    const RadioImage before = rig.radio.Image();
    rig.prompt.Answer(PromptAnswer::Cancel);  // keep the radio's band
    ASSERT_TRUE(rig.exchange.StartWrite());
    if (c.sameRadio) {
      EXPECT_EQ(rig.Run(), SettingOutcome::Completed);
      EXPECT_EQ(rig.prompt.Texts().back(), "Write Complete!");
      continue;
    }
    EXPECT_EQ(rig.Run(), SettingOutcome::OtherRadio);
    EXPECT_EQ(rig.Commands(), (std::vector<std::string>{"WAKE", "R 0010"}));
    EXPECT_EQ(rig.radio.Image(), before);
    EXPECT_EQ(rig.prompt.Texts(),
              std::vector<std::string>{SettingText(SetText::OtherRadio, LanguageIndex::English)});
    EXPECT_FALSE(rig.exchange.Busy());
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_EQ(rig.shows, 0);
  }
}

// The window's own logic between the exchange and the controls.
struct FormRig : SettingRig {
  void GetDataByShow(SettingRecord& r) override {
    form.GetDataByShow(r, prompt);
    ++collects;
  }
  void ShowByData(const SettingRecord& r) override {
    form.ShowByData(r);
    ++shows;
  }
  SettingForm form{LanguageIndex::English, "ttyUSB0", {"ttyUSB0"}};
};

// Nothing changes that the user did not change: a read, then a write with no
// edit in the window, leaves every byte of the radio as it was, whatever the
// identity area holds (0xFF padding, spaces before the end of a text, bytes
// after the first 0x00, bytes from 0x80 up, control bytes, any band byte).
TEST(SettingExchange, ReadThenWriteWithoutAnEditSendsBackWhatItRead) {
  std::mt19937 rng(20261213);
  constexpr char kAlphabet[] = "\0\xFF AZ09-/.\x01\x7F\x80\xE9";
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);  // every byte but the closing NUL
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    FormRig rig;
    auto& image = rig.radio.Image();
    for (std::size_t a = 0x10; a < 0x100; ++a) image[a] = static_cast<std::uint8_t>(alphabet[pick(rng)]);
    for (const std::size_t a : {0x17, 0x1D, 0x1E}) image[a] = static_cast<std::uint8_t>(byte(rng));
    if (round % 4 == 0) image[0x17] = static_cast<std::uint8_t>(0x30 + round % 8);  // a band a model offers
    const RadioImage before = image;

    ASSERT_TRUE(rig.exchange.StartRead());
    ASSERT_EQ(rig.Run(), SettingOutcome::Completed);
    rig.outcome.reset();
    ASSERT_TRUE(rig.exchange.StartWrite());
    ASSERT_EQ(rig.Run(), SettingOutcome::Completed);
    EXPECT_EQ(rig.Commands().size(), ReadSequence().size() + kWriteSequence.size());
    EXPECT_EQ(rig.prompt.Texts(), (std::vector<std::string>{"Read Complete!", "Write Complete!"}));
    for (std::size_t a = 0; a < kImageSize; ++a) ASSERT_EQ(rig.radio.Image()[a], before[a]) << "byte " << a;
  }
}

TEST(SettingExchange, ASecondStartWhileBusyIsRefused) {
  SettingRig rig;
  ASSERT_TRUE(rig.exchange.StartRead());
  EXPECT_FALSE(rig.exchange.StartWrite());
  EXPECT_EQ(rig.Run(), SettingOutcome::Completed);
  EXPECT_EQ(rig.Commands(), ReadSequence());
}

}  // namespace
}  // namespace tolvaro
