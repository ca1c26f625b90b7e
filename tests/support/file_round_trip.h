#pragma once
// The round trip of a record through its bytes in a data file: written and
// read back it is the same record, with every byte read and none missing.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/byte_stream.h"

namespace tolvaro::test {

// Returns the bytes written, for checks of their layout.
template <typename Record>
std::vector<std::uint8_t> ExpectFileRoundTrip(const Record& record) {
  ByteWriter out;
  Serialize(out, record);
  ByteReader in(out.Bytes());
  Record back{};
  Deserialize(in, back);
  EXPECT_FALSE(in.Failed()) << "the bytes written fall short when read";
  EXPECT_TRUE(in.AtEnd()) << "bytes written are left unread";
  EXPECT_EQ(back, record) << "read back from the bytes written";
  return out.Bytes();
}

}  // namespace tolvaro::test
