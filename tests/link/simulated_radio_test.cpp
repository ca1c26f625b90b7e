/*
 * Feeds the simulated radio the PC's bytes piece by piece and checks what it replies, what it
 * echoes and which blocks it records as read or written. Replies joins every reply chunk of one
 * Receive into a single stream, so the checks do not depend on how the radio splits its answers.
 */
#include "link/simulated_radio.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tolvaro {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> Replies(const RadioOutput& out) {
  std::vector<std::uint8_t> all;
  for (const auto& r : out.replies) all.insert(all.end(), r.begin(), r.end());
  return all;
}

// The PC's bytes may reach the radio in any pieces; noise before a wake-up
// and outside a session is ignored.
TEST(SimulatedRadio, CommandsSplitAcrossReadsAndNoiseBetween) {
  SimulatedRadio radio;
  radio.Image()[0x2005] = 0x77;
  EXPECT_TRUE(Replies(radio.Receive(Bytes("\x13R\x20PRO"))).empty());
  EXPECT_EQ(Replies(radio.Receive(Bytes("GRAM"))), Bytes("ZT\x06"));
  EXPECT_TRUE(Replies(radio.Receive(Bytes("R\x20"))).empty());
  // A read frame is 22 bytes: 'W', two address bytes, a length, then 16 data bytes and two more.
  // Data starts at index 4, so byte 0x2005 of block 0x2000 is frame[4 + 5].
  const auto frame = Replies(radio.Receive(std::vector<std::uint8_t>{0x00, 0x10}));
  ASSERT_EQ(frame.size(), 22u);
  EXPECT_EQ(frame[0], 'W');
  EXPECT_EQ(frame[4 + 5], 0x77);
  EXPECT_EQ(Replies(radio.Receive(Bytes("EN"))), std::vector<std::uint8_t>{});
  EXPECT_EQ(Replies(radio.Receive(Bytes("D"))), std::vector<std::uint8_t>{0x06});
  // Outside a session commands are noise.
  EXPECT_TRUE(Replies(radio.Receive(std::vector<std::uint8_t>{0x02})).empty());
  EXPECT_EQ(radio.History().reads, std::vector<std::uint16_t>{0x2000});
}

TEST(SimulatedRadio, EchoesEveryByteAndAnswersDamagedFramesWithResend) {
  SimulatedRadio radio;
  radio.Receive(Bytes("PROGRAM"));
  std::vector<std::uint8_t> frame(22, 0);
  frame[0] = 'W';
  frame[1] = 0x01;
  frame[3] = 0x10;
  frame[20] = 0x55;  // wrong checksum
  frame[21] = 0x06;
  const auto out = radio.Receive(frame);
  EXPECT_EQ(out.echo, frame);
  EXPECT_EQ(Replies(out), std::vector<std::uint8_t>{0x0A});
  EXPECT_TRUE(radio.History().writes.empty());
  // The checksum at index 20 covers bytes 1 to 19, and with all data zero only the address and
  // length count. Once it is right, the radio acknowledges the frame and logs the write at 0x0100.
  frame[20] = 0x11;  // 0x01 + 0x00 + 0x10
  EXPECT_EQ(Replies(radio.Receive(frame)), std::vector<std::uint8_t>{0x06});
  EXPECT_EQ(radio.History().writes, std::vector<std::uint16_t>{0x0100});
}

}  // namespace
}  // namespace tolvaro
