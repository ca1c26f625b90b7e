#pragma once
// Scan settings: 14 bytes, in the same order in the record, the image (at
// 0x03B0, drawn in scan_settings.cpp) and the data file.

#include <cstddef>
#include <cstdint>

#include "core/byte_stream.h"
#include "core/radio_image.h"

namespace tolvaro {

// Off leaves every other scan setting inactive.
enum class ScanModeSetting : std::uint8_t { Off = 0, On = 1 };
// Which priority channels the scan watches.
enum class PriorityScan : std::uint8_t { None = 0, Channel1 = 1, Channel2 = 2, Both = 3 };

struct ScanSettings {
  ScanModeSetting ScanMode = ScanModeSetting::Off;
  PriorityScan PriorityMode = PriorityScan::None;
  std::uint8_t RevertChannel = 0;     // 0..7 in the revert-channel list
  std::uint8_t LookBackTimeA = 5;     // (value + 5) x 0.1 s
  std::uint8_t LookBackTimeB = 5;     // (value + 5) x 0.1 s
  std::uint8_t RxResumeDelay = 0;     // (value + 1) x 0.1 s
  std::uint8_t TxResumeDelay = 0;     // (value + 1) x 0.1 s
  std::uint8_t ScanType = 0;          // 0..3
  std::uint8_t ScanEntryTone = 0;     // check box
  std::uint8_t ScanWaitTime = 0;      // 2..255, 25 ms units
  std::uint8_t PriorityGroup1 = 0;    // carried through, never edited
  std::uint8_t PriorityChannel1 = 0;  // channel Number 1..200, 0 none
  std::uint8_t PriorityGroup2 = 0;    // carried through, never edited
  std::uint8_t PriorityChannel2 = 0;  // channel Number 1..200, 0 none

  friend bool operator==(const ScanSettings&, const ScanSettings&) = default;
};

inline constexpr std::size_t kScanSettingsFileSize = 14;

// Every byte 0 except LookBackTimeA = LookBackTimeB = 5 (1.0 s).
void SetDefaultScan(ScanSettings& scan);

// Cannot fail: bytes are stored as they are, the last four as value - 1 with
// 0 (none) becoming 0xFF.
void EncodeScan(const ScanSettings& scan, RadioImage& image);
// The last four bytes read as image byte + 1, so 0xFF reads as 0 (none).
void DecodeScan(const RadioImage& image, ScanSettings& scan);

void Serialize(ByteWriter& out, const ScanSettings& scan);
void Deserialize(ByteReader& in, ScanSettings& scan);

}  // namespace tolvaro
