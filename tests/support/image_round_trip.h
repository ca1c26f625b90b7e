#pragma once
// The round trip of a region codec test: encode a record into an image, pin
// the bytes it wrote, decode them into a fresh record and compare it with the
// one encoded.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/radio_image.h"
#include "support/image_bytes.h"

namespace tolvaro::test {

// A run of bytes the encoder must write: `values` from image address
// `address` on.
struct PinnedValues {
  std::size_t address;
  std::vector<std::uint8_t> values;
};

// `encode(record, image)` and `decode(image, record)` are the codec's two
// directions; `pinned` are the image bytes expected. The image starts as
// `image` (bytes the codec must leave alone can be set in it) and is returned
// for further checks. An encoder may bring its record to what the radio is
// given (codes cut to their slot); the record decoded must equal the record as
// the encoder left it.
template <typename Record, typename Encode, typename Decode>
RadioImage ExpectImageRoundTrip(const Record& record, Encode encode, Decode decode,
                                const std::vector<PinnedValues>& pinned, RadioImage image = {}) {
  Record encoded = record;
  encode(encoded, image);
  for (const auto& run : pinned)
    EXPECT_EQ(ImageValues(image, run.address, run.values.size()), run.values) << "image bytes from " << run.address;
  Record back{};
  decode(image, back);
  EXPECT_EQ(back, encoded) << "decoded from the bytes encoded";
  return image;
}

// The same with one run, given as a string: the `bytes` expected from
// `address` on.
template <typename Record, typename Encode, typename Decode>
RadioImage ExpectImageRoundTrip(const Record& record, Encode encode, Decode decode, std::size_t address,
                                std::string_view bytes, RadioImage image = {}) {
  return ExpectImageRoundTrip(record, encode, decode, {{address, {bytes.begin(), bytes.end()}}}, image);
}

}  // namespace tolvaro::test
