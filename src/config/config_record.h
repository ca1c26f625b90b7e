#pragma once
// Every setting except the channels and the identity block: the unit the data
// file holds. The data file's ChannelCount field is ChannelList::count.

#include <cstdint>

#include "core/comm_book.h"
#include "core/options.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone.h"
#include "signalling/two_tone.h"

namespace tolvaro {

struct ConfigRecord {
  std::int16_t DataBandCode = 49;
  DtmfSettings Dtmf;
  TwoToneSettings TwoTone;
  FiveToneSettings FiveTone;
  OptionSettings Options;
  ScanSettings Scan;
  AlertSettings Alert;
  CommBook Book;
  std::uint8_t DecodeTime = kDefaultDecodeTime;  // 5-Tone decode time, list position 0..200

  friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

}  // namespace tolvaro
