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

// A feature switch as "Setting.ini" stores it: a 16-bit integer, 0 off and
// any other value on. The code sees a bool; the stored integer is kept, so a
// flag read from the file is written back with the same bytes.
class FeatureFlag {
 public:
  // What the program stores when it turns a feature on.
  static constexpr std::int16_t kStoredOn = -1;

  constexpr FeatureFlag() = default;
  constexpr FeatureFlag(bool on) : stored_(on ? kStoredOn : 0) {}  // NOLINT: a flag is a bool in the code
  static constexpr FeatureFlag FromStored(std::int16_t stored) {
    FeatureFlag flag;
    flag.stored_ = stored;
    return flag;
  }

  constexpr bool On() const { return stored_ != 0; }
  constexpr explicit operator bool() const { return On(); }
  constexpr std::int16_t Stored() const { return stored_; }

  friend bool operator==(const FeatureFlag&, const FeatureFlag&) = default;

 private:
  std::int16_t stored_ = 0;
};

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
