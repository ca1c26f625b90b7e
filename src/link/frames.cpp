/*
 * Builds and checks the radio link's frames: 16-byte data frames with their checksum, 4-byte read
 * requests, and 16-byte identity replies. A parser rejects any frame whose length, markers or
 * checksum do not match and returns nothing instead.
 */
#include "link/frames.h"

#include <algorithm>

namespace tolvaro::frame {

std::uint8_t Checksum(std::uint16_t address, std::span<const std::uint8_t, kBlockSize> data) {
  // The length byte counts in the sum too. For address 0x0040 and sixteen zero bytes the sum is
  // 0x00 + 0x40 + 0x10 = 0x50.
  unsigned sum = (address >> 8) + (address & 0xFFU) + kBlockSize;
  for (const auto b : data) sum += b;
  return static_cast<std::uint8_t>(sum & 0xFFU);
}

DataFrame BuildDataFrame(std::uint16_t address, std::span<const std::uint8_t, kBlockSize> data) {
  DataFrame f{};
  f[0] = kDataCommand;
  f[1] = static_cast<std::uint8_t>(address >> 8);
  f[2] = static_cast<std::uint8_t>(address & 0xFFU);
  f[3] = static_cast<std::uint8_t>(kBlockSize);
  std::copy(data.begin(), data.end(), f.begin() + 4);
  // Data fills bytes 4 to 19, the checksum goes in byte 20, and the trailing acknowledge goes in
  // byte 21.
  f[20] = Checksum(address, data);
  f[21] = kAck;
  return f;
}

std::array<std::uint8_t, kReadRequestLength> BuildReadRequest(std::uint16_t address) {
  return {kReadCommand, static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address & 0xFFU),
          static_cast<std::uint8_t>(kBlockSize)};
}

std::optional<ParsedDataFrame> ParseDataFrame(std::span<const std::uint8_t> bytes) {
  // The length is checked first, so the byte indexes below stay in range.
  if (bytes.size() != kDataFrameLength || bytes[0] != kDataCommand || bytes[3] != kBlockSize ||
      bytes[21] != kAck)
    return std::nullopt;
  ParsedDataFrame out;
  out.address = static_cast<std::uint16_t>((bytes[1] << 8) | bytes[2]);
  std::copy_n(bytes.begin() + 4, kBlockSize, out.data.begin());
  // The checksum is recomputed from the decoded address and data and compared with byte 20.
  if (Checksum(out.address, out.data) != bytes[20]) return std::nullopt;
  return out;
}

std::array<std::uint8_t, kIdentityReplyLength> BuildIdentityReply(const RadioIdentity& identity) {
  std::array<std::uint8_t, kIdentityReplyLength> r{};
  r[0] = kIdentityMark;
  for (std::size_t i = 0; i < 7; ++i)
    r[1 + i] = i < identity.model.size() ? static_cast<std::uint8_t>(identity.model[i]) : 0x00;
  r[8] = identity.bandCode;
  for (std::size_t i = 0; i < 4; ++i)
    r[9 + i] = i < identity.version.size() ? static_cast<std::uint8_t>(identity.version[i]) : 0xFF;
  r[13] = identity.features;
  r[14] = identity.state;
  r[15] = kAck;
  return r;
}

std::optional<RadioIdentity> ParseIdentityReply(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kIdentityReplyLength || bytes[0] != kIdentityMark || bytes[15] != kAck)
    return std::nullopt;
  RadioIdentity id;
  for (std::size_t i = 1; i <= 7; ++i) {
    if (bytes[i] == 0x00 || bytes[i] == 0xFF) break;
    id.model.push_back(static_cast<char>(bytes[i]));
  }
  id.bandCode = bytes[8];
  for (std::size_t i = 9; i <= 12; ++i)
    if (bytes[i] != 0x00 && bytes[i] != 0xFF) id.version.push_back(static_cast<char>(bytes[i]));
  id.features = bytes[13];
  id.state = bytes[14];
  return id;
}

std::uint8_t ValidRadioBandCode(std::uint8_t code) {
  // 0x25 is kept; 0x29 has bit 3 set and 0x38 is above 0x37, so both become 0x30.
  return ((code & 0x08U) != 0 || code > 0x37) ? 0x30 : code;
}

}  // namespace tolvaro::frame
