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

namespace tolvaro {

struct FeatureFlags {
  std::int16_t FiveToneEnabled = 0;
  std::int16_t TwoToneEnabled = 0;
  std::int16_t DtmfEnabled = 0;
  std::int16_t FeatureFlag4 = 0;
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
