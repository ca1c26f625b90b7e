/*
 * Tests how DecodeIdentityBlock reads the identity fields from fixed image offsets and what
 * SetDefaultIdentity fills in for a given date. Each case writes raw bytes with Put, decodes into
 * a fresh IdentityRecord and compares the fields, mostly as Text() and once as the stored Raw()
 * bytes.
 */
#include "core/identity.h"
#include "support/image_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tolvaro {
namespace {

using test::Put;

TEST(IdentityBlock, AreaCodeStopsAtFfOrNul) {
  struct Case {
    std::string_view bytes;
    std::string expected;
  };
  // The area code takes bytes 25..28. The first case stops at the 0xFF after two digits, the
  // second fills all four bytes with no terminator, and the third starts with NUL, so it keeps
  // nothing.
  const Case cases[] = {{std::string_view("\x30\x35\xFF\x39", 4), "05"},
                        {"0595", "0595"},
                        {std::string_view("\x00" "595", 4), ""}};
  for (const auto& c : cases) {
    RadioImage image;
    Put(image, 25, c.bytes);
    image[29] = '7';  // never read
    IdentityRecord id;
    DecodeIdentityBlock(image, id);
    EXPECT_EQ(id.AreaCode, c.expected);
  }
}

TEST(IdentityBlock, TextFieldsStopAtNulAndDropTrailingSpaces) {
  RadioImage image;
  Put(image, 32, "SN12345678   AB ");         // full width, no NUL
  Put(image, 48, std::string_view("\0abc", 4));  // first byte NUL
  Put(image, 64, std::string_view("B7\0xyz", 6));
  image[23] = 0x31;
  IdentityRecord id;
  DecodeIdentityBlock(image, id);
  EXPECT_EQ(id.BandCode, 0x31);
  // Only the single trailing space of the full 16-byte field is dropped; the inner spaces stay.
  EXPECT_EQ(id.SerialNumber.Text(), "SN12345678   AB");
  EXPECT_EQ(id.ProductionDate.Text(), "");
  EXPECT_EQ(id.ManufactureCode.Text(), "B7");
  // Stored with one NUL after the text, space padded.
  EXPECT_EQ(id.ManufactureCode.Raw(), std::string("B7\0     ", 8));
}

TEST(IdentityBlock, DefaultsFollowTheDate) {
  IdentityRecord id;
  // The serial number and the production date both carry the date passed in. The dealer code is
  // left empty.
  SetDefaultIdentity(id, {2026, 3, 9});
  EXPECT_EQ(id.SerialNumber.Text(), "2026030900000001");
  EXPECT_EQ(id.ManufactureCode.Text(), "03-1-E-1");
  EXPECT_EQ(id.ProductionDate.Text(), "2026-03-09");
  EXPECT_EQ(id.UserCode.Text(), "001A");
  EXPECT_EQ(id.AreaCode, "0595");
  EXPECT_EQ(id.FirmwareVersion, "V1.00");
  EXPECT_EQ(id.ModelCode, "ZT-914");
  EXPECT_EQ(id.DealerCode.Text(), "");
}

}  // namespace
}  // namespace tolvaro
