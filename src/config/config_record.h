#pragma once
// Every setting except the channels and the identity block: the unit the data
// file holds. The data file's ChannelCount field is ChannelList::count.

#include <cstdint>

#include "core/comm_book.h"
#include "core/indirect.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone.h"
#include "signalling/two_tone.h"

namespace tolvaro {

// Held through Indirect, so that this header (which nearly every file sees)
// does not change when an option, scan or alert field is added: files that
// read or write them include "core/option_settings.h", "core/scan_settings.h"
// or "core/alert_settings.h".
struct OptionSettings;
struct ScanSettings;
struct AlertSettings;

struct ConfigRecord {
  std::int16_t DataBandCode = 49;
  DtmfSettings Dtmf;
  TwoToneSettings TwoTone;
  FiveToneSettings FiveTone;
  Indirect<OptionSettings> Options;
  Indirect<ScanSettings> Scan;
  Indirect<AlertSettings> Alert;
  CommBook Book;
  std::uint8_t DecodeTime = kDefaultDecodeTime;  // 5-Tone decode time, list position 0..200

  friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

}  // namespace tolvaro
