#include "core/comm_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/file_round_trip.h"
#include "support/image_bytes.h"

namespace tolvaro {
namespace {

using test::ImageBytes;
using test::Put;

CommBookEntry Entry(std::string_view id, std::string_view name) {
  CommBookEntry e;
  e.CallId = FixedText<5>::WithNul(id);
  e.Name = FixedText<7>::WithNul(name);
  return e;
}

TEST(CommBookSort, KeysOfCallIds) {
  struct Case {
    FixedText<5> id;
    std::int32_t key;
  };
  const Case cases[] = {
      {FixedText<5>::From("12345"), 0x12345},
      {FixedText<5>::WithNul("12"), 0x12BBB},
      {FixedText<5>::WithNul(""), kEmptyCallIdKey},
      {FixedText<5>::Blank(), 0xAAAAA},           // spaces read as "A"
      {FixedText<5>::WithNul("1 2"), 0x1A2BB},
      {FixedText<5>::From(std::string_view("\0" "99", 3)), kEmptyCallIdKey},  // cut at the first NUL
      {FixedText<5>::WithNul("1.5"), kUnreadableCallIdKey},
      {FixedText<5>::WithNul("-7"), kUnreadableCallIdKey},
      {FixedText<5>::WithNul("X"), kUnreadableCallIdKey},
  };
  for (const auto& c : cases) EXPECT_EQ(CallIdSortKey(c.id), c.key) << c.id.Raw();
  EXPECT_LT(CallIdSortKey(FixedText<5>::From("99999")), kUnreadableCallIdKey);
}

TEST(CommBookSort, OrdersDigitByDigitAndRenumbers) {
  CommBook book;
  book[0] = Entry("300", "C");
  book[1] = Entry("25", "B");
  book[2] = Entry("", "");
  book[3] = Entry("1000", "A");
  book[4] = Entry("1.5", "BAD");  // only through an imported file
  book[5] = Entry("7", "D");
  SortCommBook(book);
  const std::vector<std::string> expected = {"1000", "25", "300", "7", "1.5", ""};
  for (std::size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(book[n].CallId.Text(), expected[n]) << n;
  EXPECT_EQ(book[4].Name.Text(), "BAD");
  for (std::size_t n = 0; n < kCommBookEntryCount; ++n) EXPECT_EQ(book[n].Index, static_cast<int>(n));
}

TEST(CommBookSort, EqualKeysFollowTheExchangeLoop) {
  // Keys 2, 2, 1: the loop swaps the first "2" with the "1", so the two "2"s
  // end up in reverse order. Saved files depend on this exact order.
  CommBook book;
  book[0] = Entry("2", "FIRST");
  book[1] = Entry("2", "SECOND");
  book[2] = Entry("1", "ONE");
  for (std::size_t n = 3; n < kCommBookEntryCount; ++n) book[n] = Entry("9", std::to_string(n));
  SortCommBook(book);
  EXPECT_EQ(book[0].Name.Text(), "ONE");
  EXPECT_EQ(book[1].Name.Text(), "SECOND");
  EXPECT_EQ(book[2].Name.Text(), "FIRST");
  // Among the 125 equal "9"s the loop leaves the original order.
  EXPECT_EQ(book[3].Name.Text(), "3");
  EXPECT_EQ(book[127].Name.Text(), "127");
}

TEST(CommBookSort, IsAlwaysAPermutation) {
  std::mt19937 rng(20261212);
  const std::string alphabet = std::string("0123456789 ABCDEFXZ.-\xFF", 23) + std::string(1, '\0');
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 200; ++round) {
    CommBook book;
    for (auto& e : book.entries) {
      for (auto& c : e.CallId.bytes) c = alphabet[pick(rng)];
      for (auto& c : e.Name.bytes) c = alphabet[pick(rng)];
      e.Index = static_cast<std::int16_t>(rng());
    }
    const auto raw = [](const CommBook& b) {
      std::vector<std::string> v;
      for (const auto& e : b.entries) v.push_back(e.CallId.Raw() + e.Name.Raw());
      std::sort(v.begin(), v.end());
      return v;
    };
    const auto before = raw(book);
    SortCommBook(book);
    ASSERT_EQ(raw(book), before);
    for (std::size_t n = 0; n < kCommBookEntryCount; ++n) {
      ASSERT_EQ(book[n].Index, static_cast<int>(n));
      if (n > 0) {
        ASSERT_LE(CallIdSortKey(book[n - 1].CallId), CallIdSortKey(book[n].CallId));
      }
    }
  }
}

// The sort moves positions rather than entries and skips books already in
// order; the result must be what exchanging whole entries gives, equal keys
// included (saved files depend on that order).
TEST(CommBookSort, SameOrderAsExchangingWholeEntries) {
  std::mt19937 rng(7);
  const std::vector<std::string> ids = {"", "1", "12", "12", "300", "25", "1000", "7", "1.5", "99999"};
  std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
  for (int round = 0; round < 100; ++round) {
    CommBook book;
    for (std::size_t n = 0; n < kCommBookEntryCount; ++n) book[n] = Entry(ids[pick(rng)], std::to_string(n));
    if (round % 10 == 0) SortCommBook(book);  // some rounds start in order

    CommBook expected = book;
    auto& e = expected.entries;
    for (std::size_t i = 0; i + 1 < e.size(); ++i)
      for (std::size_t j = i + 1; j < e.size(); ++j)
        if (CallIdSortKey(e[j].CallId) < CallIdSortKey(e[i].CallId)) std::swap(e[i], e[j]);
    for (std::size_t n = 0; n < e.size(); ++n) e[n].Index = static_cast<std::int16_t>(n);

    SortCommBook(book);
    ASSERT_EQ(book, expected) << round;
  }
}

TEST(CommBookCodec, DefaultBookEncodesAsZeros) {
  CommBook book;
  book[3] = Entry("5", "X");
  SetDefaultCommBook(book);
  EXPECT_EQ(book, CommBook{});
  EXPECT_EQ(book[127].Index, 127);
  EXPECT_EQ(book[0].CallId.Raw(), std::string("\0    ", 5));
  EXPECT_EQ(book[0].Name.Raw(), std::string("\0      ", 7));

  RadioImage image;
  image.Fill(6528, 2048, 0xAA);
  EncodeCommBook(book, image);
  EXPECT_EQ(ImageBytes(image, 6528, 640), std::string(640, '\0'));
  for (std::size_t n = 0; n < kCommBookEntryCount; ++n) {
    EXPECT_EQ(ImageBytes(image, 7168 + 8 * n, 7), std::string(7, '\0')) << n;
    EXPECT_EQ(image[7175 + 8 * n], 0xAA) << n;  // the eighth byte is never written
  }
}

TEST(CommBookCodec, EncodesSortedDigitsAndNames) {
  CommBook book;
  book[0] = Entry("300", "ZED");
  book[1] = Entry("12", "AB 1");
  book[2] = Entry("12345", "SEVENCH");
  book[3] = Entry(" 12", "LEADING");  // a blank is no digit: the radio gets an empty ID
  book[4] = Entry("1e3", "EXP");
  RadioImage image;
  EncodeCommBook(book, image);
  // Sorted first (the live book as well): "12345" before "12", and the
  // hexadecimal-looking "1e3" among the digits.
  EXPECT_EQ(book[0].CallId.Text(), "12345");
  EXPECT_EQ(book[4].CallId.Text(), " 12");
  EXPECT_EQ(ImageBytes(image, 6528, 25), std::string("12345" "12\0\0\0" "\0\0\0\0\0" "300\0\0" "\0\0\0\0\0", 25));
  EXPECT_EQ(ImageBytes(image, 7168, 32),
            std::string("SEVENCH\0" "AB 1\0\0\0\0" "EXP\0\0\0\0\0" "ZED\0\0\0\0\0", 32));
  EXPECT_EQ(ImageBytes(image, 7168 + 32, 7), "LEADING");  // names still go to the radio
}

TEST(CommBookCodec, DecodeStopsAtNonDigitsAnd0xFf) {
  struct Case {
    std::string idBytes;    // 5 bytes
    std::string nameBytes;  // 8 bytes
    std::string callIdRaw;
    std::string nameRaw;
  };
  const Case cases[] = {
      {"12345", "SEVENCH\0", "12345", "SEVENCH"},
      {std::string("1\xFF" "234", 5), std::string("ABC\0WXYZ", 8), std::string("1\0   ", 5),
       std::string("ABC\0   ", 7)},
      {std::string("12\0" "45", 5), std::string("AB\xFF" "CDEFG", 8), std::string("12\0  ", 5),
       std::string("AB\0    ", 7)},
      {std::string("A1234", 5), std::string("ABCDEFGH", 8), std::string("\0    ", 5), "ABCDEFG"},
      {std::string("\0\0\0\0\0", 5), std::string("\0\0\0\0\0\0\0\0", 8), std::string("\0    ", 5),
       std::string("\0      ", 7)},
  };
  for (const auto& c : cases) {
    RadioImage image;
    Put(image, 6528 + 5 * 9, c.idBytes);
    Put(image, 7168 + 8 * 9, c.nameBytes);
    CommBook book;
    book[9].Index = 50;
    DecodeCommBook(image, book);
    EXPECT_EQ(book[9].Index, 9);
    EXPECT_EQ(book[9].CallId.Raw(), c.callIdRaw);
    EXPECT_EQ(book[9].Name.Raw(), c.nameRaw);
  }

  RadioImage cleared;
  ClearRadioImage(cleared);
  CommBook book;
  book[0] = Entry("1", "A");
  DecodeCommBook(cleared, book);
  EXPECT_EQ(book, CommBook{});
}

// A name is the slot's eight bytes up to 0xFF (read as a NUL), cut with
// TrimAtNul (trailing spaces, then from the first NUL), seven characters at
// most. The encoder cuts with TrimAtNul too, so after one write read, write
// and read again give the same entry byte for byte.
TEST(CommBookCodec, NamesFollowTheReadingRuleAndSettleAfterOneWrite) {
  struct Case {
    std::string nameBytes;  // 8 bytes of the slot
    std::string nameRaw;
  };
  const Case cases[] = {
      {std::string("ABCDEF \0", 8), "ABCDEF "},
      {std::string("ABCDEF  ", 8), std::string("ABCDEF\0", 7)},
      {std::string("AB \0\0\0\0\0", 8), std::string("AB \0   ", 7)},
      {std::string("A B  \xFF" "CD", 8), std::string("A B  \0 ", 7)},  // 0xFF adds a NUL: its spaces stay
      {std::string("       \xFF", 8), "       "},
      {std::string("ABCDEF H", 8), "ABCDEF "},  // the field holds seven characters
      {std::string("   \0\0\0\0\0", 8), std::string("   \0   ", 7)},
      {std::string("      \0\0", 8), std::string("      \0", 7)},
  };
  for (const auto& c : cases) {
    RadioImage image;
    Put(image, 6528, "42");
    Put(image, 7168, c.nameBytes);
    CommBook first;
    DecodeCommBook(image, first);
    EXPECT_EQ(first[0].Name.Raw(), c.nameRaw) << c.nameBytes;

    RadioImage written;
    CommBook copy = first;
    EncodeCommBook(copy, written);
    CommBook second;
    DecodeCommBook(written, second);
    EXPECT_EQ(second[0].Name.Text(), first[0].Name.Text()) << c.nameBytes;
    RadioImage again;
    copy = second;
    EncodeCommBook(copy, again);
    CommBook third;
    DecodeCommBook(again, third);
    EXPECT_EQ(third, second) << c.nameBytes;
  }
}

TEST(CommBookFile, FourteenBytesPerEntry) {
  CommBook book;
  book[1] = Entry("12", "AB");
  book[1].Index = -2;
  const auto b = test::ExpectFileRoundTrip(book);
  ASSERT_EQ(b.size(), kCommBookFileSize);
  ASSERT_EQ(kCommBookFileSize, 1792u);
  EXPECT_EQ(std::string(b.begin() + 14, b.begin() + 28), std::string("\xFE\xFF" "12\0  " "AB\0    ", 14));
  EXPECT_EQ(std::string(b.begin() + 28, b.begin() + 30), std::string("\x02\x00", 2));

  ByteWriter one;
  Serialize(one, book[1]);
  EXPECT_EQ(one.Size(), kCommBookEntryFileSize);
}

}  // namespace
}  // namespace tolvaro
