#pragma once
// The one object that owns the program's state: the configuration being
// edited, its saved copy, the band, the identity of the last radio, the memory
// image used as scratch space between records and radio, and the file and
// feature flags. Passed by reference; tests create as many as they like.

#include <array>
#include <cstdint>
#include <string>

#include "config/config_record.h"
#include "config/test_data.h"
#include "core/band.h"
#include "core/channels.h"
#include "core/identity.h"
#include "core/radio_image.h"
#include "core/stored_flag.h"

namespace tolvaro {

// A feature switch as "Setting.ini" stores it: a 16-bit integer, 0 off and
// any other value on; the program writes 1 for on. The stored integer is
// kept, so a flag read from the file (-1 from older files) is written back
// with the same bytes.
using FeatureFlag = StoredFlag<std::int16_t, 1>;

struct FeatureFlags {
  FeatureFlag FiveToneEnabled;
  FeatureFlag TwoToneEnabled;
  FeatureFlag DtmfEnabled;
  FeatureFlag FeatureFlag4;
  friend bool operator==(const FeatureFlags&, const FeatureFlags&) = default;
};

struct FileState {
  std::string DataFileName = "new.dat";
  std::string CommBookFileName = "new.cb";
  bool FileIsUntitled = true;
};

struct AppState {
  RadioImage image;
  IdentityRecord identity;
  BandState band;

  ConfigRecord config;       // live, edited by the dialogs
  ConfigRecord savedConfig;  // as of the last open, save or read
  ChannelList channels;
  ChannelList savedChannels;
  ChannelRecord channelClipboard;

  FileState file;
  FeatureFlags features;
  bool testModeEnabled = false;
  TestDataState testData;  // factory adjustment bytes, live and saved
  bool radioKilled = false;   // from the last read's identity reply
  bool radioStunned = false;
};

}  // namespace tolvaro
