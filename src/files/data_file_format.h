#pragma once
// The bytes of the data file and the channel file.
//
// Data file ("*.dat"), exactly 8586 bytes:
//      0     2  DataBandCode (int16 LE)
//      2   527  DTMF settings
//    529   568  2-Tone settings
//   1097  5607  5-Tone settings
//   6704    61  options
//   6765    14  scan settings
//   6779    12  emergency alert settings
//   6791     2  ChannelCount (int16 LE, 0..203)
//   6793  1792  communication book (128 x 14)
//   8585     1  5-Tone decode time
//
// Channel file (same name ending in "fre"): ChannelCount records of 108 bytes
// back to back, each a ChannelRecord in field order. Bytes after the last
// record are ignored.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_record.h"
#include "core/channels.h"

namespace tolvaro {

inline constexpr std::size_t kDataFileSize = 8586;

// The channel file beside a data file: a name ending in "." and three
// characters has them replaced by "fre" ("x.dat" gives "x.fre"); any other
// name gets ".fre" appended ("radio" gives "radio.fre").
std::string ChannelFileName(std::string_view dataFileName);

// The data file's bytes for a configuration with `channelCount` channels.
std::vector<std::uint8_t> DataFileBytes(const ConfigRecord& config, std::int16_t channelCount);

// Reads a data file's bytes. False (outputs untouched) unless the input is
// exactly one data record whose channel count lies in 0..203.
bool ParseDataFile(std::span<const std::uint8_t> bytes, ConfigRecord& config, std::int16_t& channelCount);

// The channel file's bytes: entries 0..count-1 of the list.
std::vector<std::uint8_t> ChannelFileBytes(const ChannelList& channels);

// Reads `count` channel records. False (list untouched) when the input holds
// fewer records, or when a record's Number is outside 1..203 or repeats an
// earlier one: such a list could not be shown or written to a radio.
bool ParseChannelFile(std::span<const std::uint8_t> bytes, std::int16_t count, ChannelList& channels);

// Why ParseDataFile or ParseChannelFile refuses bytes, with the number a
// message names (the size found, the channel count, the records held).
enum class FileFault {
  None,
  DataFileSize,        // `found`: the size
  ChannelCountRange,   // `found`: the data file's channel count
  PartialRecord,       // `found`: the channel file's size, no multiple of a record
  TooFewRecords,       // `found`: the records the channel file holds
  BadChannelNumber,    // `found`: the Number outside 1..203 or repeated
};
struct FileFaultFound {
  FileFault fault = FileFault::None;
  long long found = 0;
};
FileFaultFound DataFileFault(std::span<const std::uint8_t> bytes);
FileFaultFound ChannelFileFault(std::span<const std::uint8_t> bytes, std::int16_t count);

}  // namespace tolvaro
