#pragma once
// The round trip of a region codec test: encode a record into an image, pin
// the bytes it wrote, decode them into a fresh record and compare it with the
// one encoded.

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "core/radio_image.h"
#include "support/image_bytes.h"

namespace tolvaro::test {

// `encode(record, image)` and `decode(image, record)` are the codec's two
// directions; `bytes` are the image bytes expected from `address` on. The
// image starts as `image` (bytes the codec must leave alone can be set in
// it) and is returned for further checks.
template <typename Record, typename Encode, typename Decode>
RadioImage ExpectImageRoundTrip(const Record& record, Encode encode, Decode decode, std::size_t address,
                                std::string_view bytes, RadioImage image = {}) {
  encode(record, image);
  EXPECT_EQ(ImageBytes(image, address, bytes.size()), bytes) << "image bytes from " << address;
  Record back{};
  decode(image, back);
  EXPECT_EQ(back, record) << "decoded from the bytes encoded";
  return image;
}

}  // namespace tolvaro::test
