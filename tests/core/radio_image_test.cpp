/*
 * Tests RadioImage. ClearRadioImage writes fixed ranges of 0x00 and 0xFF over the image but keeps
 * bytes 0..15. Bitmap bits count from the least significant bit of each byte. An index or span
 * past kImageSize aborts with a message containing "outside".
 */
#include "core/radio_image.h"

#include <gtest/gtest.h>

namespace tolvaro {
namespace {

TEST(RadioImage, ClearAppliesErasedPatternAndKeepsHeader) {
  RadioImage image;
  for (std::size_t i = 0; i < kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  RadioImage before = image;
  ClearRadioImage(image);

  struct Range {
    std::size_t from, to;  // inclusive
    int value;             // -1: unchanged
  };
  const Range ranges[] = {{0, 15, -1},     {16, 255, 0x00},   {256, 511, 0xFF},  {512, 895, 0x00},
                          {896, 927, 0xFF}, {928, 1007, 0x00}, {1008, 1023, 0xFF}, {1024, 16383, 0x00}};
  for (const auto& r : ranges)
    for (auto i = r.from; i <= r.to; ++i)
      ASSERT_EQ(image[i], r.value < 0 ? before[i] : r.value) << "byte " << i;
}

TEST(RadioImage, BitmapBitsAreLsbFirst) {
  RadioImage image;
  image.SetBit(region::kChannelEmptyBitmap, 9, true);
  // Bit 9 is bit 1 of the bitmap's second byte, which here is byte 257, so the bitmap starts at
  // 256.
  EXPECT_EQ(image[257], 0x02);
  EXPECT_TRUE(image.Bit(region::kChannelEmptyBitmap, 9));
  image.SetBit(region::kChannelEmptyBitmap, 9, false);
  EXPECT_EQ(image[257], 0x00);
}

TEST(RadioImageDeathTest, OutOfRangeAccessAborts) {
  RadioImage image;
  EXPECT_DEATH(image[kImageSize], "outside");
  EXPECT_DEATH(image.Span(kImageSize - 4, 5), "outside");
}

}  // namespace
}  // namespace tolvaro
