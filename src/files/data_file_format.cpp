/*
 * Turns a configuration and its channel list into the data file and channel file bytes laid out in
 * the header, and back again. Writers serialize each group in layout order; parsers read into a
 * local copy and assign their outputs only after every check passes. DataFileFault and
 * ChannelFileFault repeat the parsers' checks to report which one failed and the number a message
 * shows.
 */
#include "files/data_file_format.h"

#include <bitset>

#include "core/alert_settings.h"
#include "core/byte_stream.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"

namespace tolvaro {

// The two-byte band code, the groups, the two-byte channel count and the one-byte decode time must
// add up to kDataFileSize, so a change to any group's size stops the build instead of shifting
// every later field.
static_assert(2 + kDtmfSettingsFileSize + kTwoToneSettingsFileSize + kFiveToneSettingsFileSize +
                      kOptionSettingsFileSize + kScanSettingsFileSize + kAlertSettingsFileSize + 2 +
                      kCommBookFileSize + 1 ==
                  kDataFileSize,
              "the data file's members must add up to one 8586-byte record");
static_assert(kChannelFileRecordSize == 108);

std::string ChannelFileName(std::string_view dataFileName) {
  // "x.dat" and "x.bin" give "x.fre": a three-letter extension is replaced.
  // Any other name keeps all of itself and gets ".fre" ("radio" gives
  // "radio.fre"), so the channel file never eats into the name.
  const auto n = dataFileName.size();
  // The dot must be fourth from the end: "a.b.dat" (n = 7) loses its last three characters and
  // gives "a.b.fre", while "ab.c" has no dot there and gives "ab.c.fre".
  if (n >= 4 && dataFileName[n - 4] == '.') return std::string(dataFileName.substr(0, n - 3)) + "fre";
  return std::string(dataFileName) + ".fre";
}

std::vector<std::uint8_t> DataFileBytes(const ConfigRecord& config, std::int16_t channelCount) {
  ByteWriter w;
  w.I16(config.DataBandCode);
  Serialize(w, config.Dtmf);
  Serialize(w, config.TwoTone);
  Serialize(w, config.FiveTone);
  Serialize(w, config.Options);
  Serialize(w, config.Scan);
  Serialize(w, config.Alert);
  w.I16(channelCount);
  Serialize(w, config.Book);
  w.U8(config.DecodeTime);
  return w.Bytes();
}

bool ParseDataFile(std::span<const std::uint8_t> bytes, ConfigRecord& config, std::int16_t& channelCount) {
  if (bytes.size() != kDataFileSize) return false;
  ByteReader r(bytes);
  ConfigRecord read;
  read.DataBandCode = r.I16();
  Deserialize(r, read.Dtmf);
  Deserialize(r, read.TwoTone);
  Deserialize(r, read.FiveTone);
  Deserialize(r, read.Options);
  Deserialize(r, read.Scan);
  Deserialize(r, read.Alert);
  const std::int16_t count = r.I16();
  Deserialize(r, read.Book);
  read.DecodeTime = r.U8();
  // Every field is read before anything is checked, and Failed catches a read past the end. The
  // outputs are assigned only below, so a refused file leaves both of them untouched.
  if (r.Failed() || !r.AtEnd() || count < 0 || count > kSlotCount) return false;
  config = read;
  channelCount = count;
  return true;
}

std::vector<std::uint8_t> ChannelFileBytes(const ChannelList& channels) {
  ByteWriter w;
  for (int i = 0; i < channels.count; ++i) Serialize(w, channels.records[static_cast<std::size_t>(i)]);
  return w.Bytes();
}

bool ParseChannelFile(std::span<const std::uint8_t> bytes, std::int16_t count, ChannelList& channels) {
  if (count < 0 || count > kSlotCount) return false;
  const auto needed = static_cast<std::size_t>(count) * kChannelFileRecordSize;
  if (bytes.size() < needed) return false;
  // Only the first `needed` bytes are read. For example, with a count of 2, a 220-byte file has
  // its first 216 bytes read and its last 4 ignored. The bitset is indexed by Number; bit 0 stays
  // unused because a Number of 0 is refused before it is looked up.
  ByteReader r(bytes.first(needed));
  ChannelList read;
  std::bitset<kSlotCount + 1> seen;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    auto& record = read.records[i];
    Deserialize(r, record);
    if (record.Number < 1 || record.Number > kSlotCount || seen[static_cast<std::size_t>(record.Number)]) {
      return false;
    }
    seen.set(static_cast<std::size_t>(record.Number));
  }
  if (r.Failed()) return false;
  read.count = count;
  channels = read;
  return true;
}

FileFaultFound DataFileFault(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kDataFileSize) return {FileFault::DataFileSize, static_cast<long long>(bytes.size())};
  constexpr std::size_t kCountAt = 2 + kDtmfSettingsFileSize + kTwoToneSettingsFileSize + kFiveToneSettingsFileSize +
                                   kOptionSettingsFileSize + kScanSettingsFileSize + kAlertSettingsFileSize;
  // kCountAt is the header's ChannelCount offset. Only those two bytes are read, because the size
  // has just been checked.
  ByteReader r(bytes.subspan(kCountAt, 2));
  const std::int16_t count = r.I16();
  if (count < 0 || count > kSlotCount) return {FileFault::ChannelCountRange, count};
  return {};
}

FileFaultFound ChannelFileFault(std::span<const std::uint8_t> bytes, std::int16_t count) {
  if (count < 0 || count > kSlotCount) return {FileFault::ChannelCountRange, count};
  const auto needed = static_cast<std::size_t>(count) * kChannelFileRecordSize;
  // With a count of 3, 324 bytes are needed. A 300-byte file leaves 84 bytes over a whole record
  // and reports PartialRecord 300. A 216-byte file reports TooFewRecords 2.
  if (bytes.size() < needed) {
    if (bytes.size() % kChannelFileRecordSize != 0)
      return {FileFault::PartialRecord, static_cast<long long>(bytes.size())};
    return {FileFault::TooFewRecords, static_cast<long long>(bytes.size() / kChannelFileRecordSize)};
  }
  ByteReader r(bytes.first(needed));
  std::bitset<kSlotCount + 1> seen;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    ChannelRecord record;
    Deserialize(r, record);
    if (record.Number < 1 || record.Number > kSlotCount || seen[static_cast<std::size_t>(record.Number)])
      return {FileFault::BadChannelNumber, record.Number};
    seen.set(static_cast<std::size_t>(record.Number));
  }
  return {};
}

}  // namespace tolvaro
