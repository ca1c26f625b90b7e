/*
 * Tests ByteStore, which writes values into the caller's byte buffer and keeps one Ok flag. The
 * first value that does not fit a byte, a bit field, a digit rule or a 16-bit word clears the
 * flag. Every later store then fails and leaves the bytes alone. Values go in as whole bytes,
 * text, bit fields inside one byte, hexadecimal or decimal digits, and words in either byte order.
 */
#include "core/byte_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace tolvaro {
namespace {

TEST(ByteStore, FirstValueThatDoesNotFitStopsEveryLaterStore) {
  struct Case {
    int value;
    bool fits;
  };
  for (const Case c : {Case{0, true}, Case{255, true}, Case{256, false}, Case{-1, false}}) {
    std::array<std::uint8_t, 4> bytes{0xAA, 0xAA, 0xAA, 0xAA};
    ByteStore store(bytes);
    EXPECT_TRUE(store.Put(0, 7));
    EXPECT_EQ(store.Put(1, c.value), c.fits) << c.value;
    store.Put(2, 9);
    store.PutText(3, 1, "Z", 0);
    EXPECT_EQ(store.Ok(), c.fits);
    const std::array<std::uint8_t, 4> expected =
        c.fits ? std::array<std::uint8_t, 4>{7, static_cast<std::uint8_t>(c.value), 9, 'Z'}
               : std::array<std::uint8_t, 4>{7, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(bytes, expected) << c.value;
  }
}

TEST(ByteStore, BitsKeepTheirNeighboursAndMustFitTheirWidth) {
  std::array<std::uint8_t, 1> byte{0b1000'0001};
  ByteStore store(byte);
  // Arguments are byte index, shift, width and value: 3 in two bits at shift 2 sets bits 2 and 3,
  // turning 0b1000'0001 into 0b1000'1101.
  EXPECT_TRUE(store.PutBits(0, 2, 2, 3));
  EXPECT_EQ(byte[0], 0b1000'1101);
  EXPECT_TRUE(store.PutBits(0, 2, 2, 1));
  EXPECT_EQ(byte[0], 0b1000'0101);
  EXPECT_FALSE(store.PutBits(0, 4, 2, 4));  // would spill into bit 6
  EXPECT_EQ(byte[0], 0b1000'0101);
  EXPECT_FALSE(store.Ok());
}

TEST(ByteStore, DigitPairsUpToTheFirstCharacterThatIsNotADigit) {
  std::array<std::uint8_t, 3> bytes{};
  ByteStore good(bytes);
  EXPECT_TRUE(good.PutHexPairs(0, "1aF09E"));
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{0x1A, 0xF0, 0x9E}));

  bytes = {};
  ByteStore bad(bytes);
  // Parsing stops at G, so only the first pair, 0x12, is stored and the store is no longer Ok.
  EXPECT_FALSE(bad.PutHexPairs(0, "12G456"));
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{0x12, 0, 0}));
  EXPECT_FALSE(bad.PutHexDigit(2, 'F'));  // nothing after the failure

  std::array<std::uint8_t, 2> decimal{};
  ByteStore digits(decimal);
  EXPECT_TRUE(digits.PutDigit(0, '7'));
  EXPECT_FALSE(digits.PutDigit(1, 'A'));  // a hexadecimal digit is not a decimal one
  EXPECT_EQ(decimal, (std::array<std::uint8_t, 2>{7, 0}));

  std::array<std::uint8_t, 2> word{};
  ByteStore words(word);
  EXPECT_TRUE(words.PutHighFirst(0, 0x1234));
  EXPECT_EQ(word, (std::array<std::uint8_t, 2>{0x12, 0x34}));
  // 0x10000 needs 17 bits and does not fit in two bytes.
  EXPECT_FALSE(words.PutLowFirst(0, 0x10000));
}

}  // namespace
}  // namespace tolvaro
