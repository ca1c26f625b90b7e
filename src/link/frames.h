#pragma once
// The frames exchanged with the radio, and the helpers that build and check
// them. Addresses go high byte first; a data frame's checksum is the sum of
// address high, address low, length and the data bytes, modulo 256.
//
//  wake-up         PC->radio  "PROGRAM" (factory: "FALTORY")            7
//  wake-up ack     radio->PC  'Z' 'T' 06                                3
//  identity req    PC->radio  02                                        1
//  identity reply  radio->PC  'I' model[7] band ver[4] feat state 06    16
//  read request    PC->radio  'R' addrHi addrLo 10                      4
//  data frame      both       'W' addrHi addrLo 10 data[16] sum 06      22
//  acknowledge     radio->PC  06                                        1
//  resend request  radio->PC  0A                                        1
//  end             PC->radio  "END"                                     3

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tolvaro::frame {

inline constexpr std::size_t kBlockSize = 16;
inline constexpr std::size_t kDataFrameLength = 22;
inline constexpr std::size_t kReadRequestLength = 4;
inline constexpr std::size_t kIdentityReplyLength = 16;

inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kResendRequest = 0x0A;
inline constexpr std::uint8_t kIdentityRequest = 0x02;
inline constexpr std::uint8_t kReadCommand = 'R';
inline constexpr std::uint8_t kDataCommand = 'W';
inline constexpr std::uint8_t kIdentityMark = 'I';

inline constexpr std::array<std::uint8_t, 7> kWakeUp = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
inline constexpr std::array<std::uint8_t, 7> kFactoryWakeUp = {0x46, 0x41, 0x4C, 0x54, 0x4F, 0x52, 0x59};
inline constexpr std::array<std::uint8_t, 3> kWakeUpAck = {'Z', 'T', kAck};
inline constexpr std::array<std::uint8_t, 3> kEnd = {'E', 'N', 'D'};

// Block holding the programming password, and the factory adjustment block.
inline constexpr std::uint16_t kPasswordBlock = 0x0040;
inline constexpr std::uint16_t kTestBlock = 0x0000;

using Block = std::array<std::uint8_t, kBlockSize>;
using DataFrame = std::array<std::uint8_t, kDataFrameLength>;

std::uint8_t Checksum(std::uint16_t address, std::span<const std::uint8_t, kBlockSize> data);
DataFrame BuildDataFrame(std::uint16_t address, std::span<const std::uint8_t, kBlockSize> data);
std::array<std::uint8_t, kReadRequestLength> BuildReadRequest(std::uint16_t address);

struct ParsedDataFrame {
  std::uint16_t address = 0;
  Block data{};
};
// A well-formed data frame ('W', length 16, valid checksum, trailing 06) of
// exactly 22 bytes, or nothing.
std::optional<ParsedDataFrame> ParseDataFrame(std::span<const std::uint8_t> bytes);

// The radio's identity as its identity reply carries it.
struct RadioIdentity {
  std::string model;        // up to 7 characters
  std::uint8_t bandCode = 0;  // as sent; see ValidRadioBandCode
  std::string version;      // up to 4 characters
  std::uint8_t features = 0;  // bit 7 5-Tone, 6 2-Tone, 5 DTMF, 4 fourth feature
  std::uint8_t state = 0;     // bit 0 killed, bit 1 stunned
};

// The 16 reply bytes ('I' ... 06) for an identity.
std::array<std::uint8_t, kIdentityReplyLength> BuildIdentityReply(const RadioIdentity& identity);
// Decodes a 16-byte reply that starts with 'I' and ends with 06, or nothing.
// The model ends at the first 00 or FF; the version skips 00 and FF bytes.
std::optional<RadioIdentity> ParseIdentityReply(std::span<const std::uint8_t> bytes);

// Valid codes have a low nibble of 0..7 and are at most 0x37; anything else
// stands for 0x30.
std::uint8_t ValidRadioBandCode(std::uint8_t code);

}  // namespace tolvaro::frame
