// Generates the factory default files of data/Init/ from init_files.txt.
//
//   make_init <table> <output folder>   writes every <name>.dat / <name>.fre pair
//
// Each file holds the record defaults of a new configuration, its band code
// and the channels the table lists plus the default "VFO" channel, in exactly
// the format the program saves. The output depends on nothing but the table
// and the record defaults, so running it again gives the same bytes.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/atomic_write.h"
#include "core/band.h"
#include "core/channels.h"
#include "core/frequency.h"
#include "core/text_helpers.h"
#include "files/data_file_format.h"
#include "files/default_data.h"

namespace {

using namespace tolvaro;

struct ChannelLine {
  int number = 0;
  std::string mhz;
  std::string name;
};

struct FileBlock {
  std::string name;
  int bandCode = 0;
  std::vector<ChannelLine> channels;
};

bool Fail(int lineNumber, const std::string& why) {
  std::cerr << "init table line " << lineNumber << ": " << why << "\n";
  return false;
}

bool ParseTable(std::istream& in, std::vector<FileBlock>& blocks) {
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    if (keyword == "file") {
      FileBlock block;
      if (!(words >> block.name >> block.bandCode)) return Fail(lineNumber, "expected: file <name> <band code>");
      if (BandListPosition(block.bandCode) < 0) return Fail(lineNumber, "unknown band code");
      blocks.push_back(block);
    } else if (keyword == "channel") {
      if (blocks.empty()) return Fail(lineNumber, "channel before the first file");
      ChannelLine channel;
      if (!(words >> channel.number >> channel.mhz)) return Fail(lineNumber, "expected: channel <Number> <MHz> [name]");
      words >> channel.name;
      // std::stod would throw on text that is not a number.
      if (!IsNumeric(channel.mhz)) return Fail(lineNumber, "frequency is not a number");
      if (channel.number < 1 || channel.number > kMemoryChannelCount) return Fail(lineNumber, "memory channel Number out of 1..200");
      if (channel.name.size() > 7) return Fail(lineNumber, "name longer than 7 characters");
      // The program refuses a channel file that holds a Number twice.
      for (const auto& earlier : blocks.back().channels)
        if (earlier.number == channel.number) return Fail(lineNumber, "channel Number listed twice in this file");
      blocks.back().channels.push_back(channel);
    } else {
      return Fail(lineNumber, "unknown keyword " + keyword);
    }
  }
  return true;
}

// The configuration of one file block, or false when a frequency lies
// outside the band.
bool BuildConfiguration(const FileBlock& block, ConfigRecord& config, ChannelList& channels) {
  BandState band;
  band.SetDataBand(static_cast<std::int16_t>(block.bandCode));
  SetDefaultData(config);
  config.DataBandCode = band.DataBandCode;

  const ChannelRecord vfo = DefaultVfoChannel(band.Limits);

  channels = ChannelList{};
  for (const auto& line : block.channels) {
    const double mhz = std::stod(line.mhz);
    if (mhz < band.Limits.TxLow || mhz > band.Limits.TxHigh) {
      std::cerr << block.name << ": channel " << line.number << " at " << line.mhz << " MHz is outside the band\n";
      return false;
    }
    ChannelRecord record = vfo;
    record.Number = static_cast<std::int16_t>(line.number);
    record.ScanSkip = false;  // memory channels take part in scans (the VFO does not)
    record.RxFreq = decltype(record.RxFreq)::From(FreqTextToStored(line.mhz));
    record.Name = decltype(record.Name)::From(line.name);
    channels.records[static_cast<std::size_t>(channels.count++)] = record;
  }
  channels.records[static_cast<std::size_t>(channels.count++)] = vfo;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_init <table> <output folder>\n";
    return 2;
  }
  std::ifstream table(argv[1]);
  if (!table) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<FileBlock> blocks;
  if (!ParseTable(table, blocks)) return 1;
  const std::string folder = argv[2];
  for (const auto& block : blocks) {
    ConfigRecord config;
    ChannelList channels;
    if (!BuildConfiguration(block, config, channels)) return 1;
    const auto base = folder + "/" + block.name;
    const auto data = DataFileBytes(config, channels.count);
    const auto channelBytes = ChannelFileBytes(channels);
    const std::vector<FileContent> files{{base + ".dat", data}, {base + ".fre", channelBytes}};
    if (!WriteFilesAtomically(files)) {
      std::cerr << "cannot write " << base << ".dat / .fre\n";
      return 1;
    }
  }
  std::cout << "wrote " << blocks.size() << " factory default file pairs to " << folder << "\n";
  return 0;
}
