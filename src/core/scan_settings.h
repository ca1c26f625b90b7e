#pragma once
// Scan settings: 14 bytes, in the same order in the record, the image (at
// 0x03B0) and the data file; the rows below are that layout.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/byte_stream.h"
#include "core/field_row.h"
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

using ScanFieldRow = FieldRow<ScanSettings, std::uint8_t>;

// Each scan number once: member, name, where the region at 0x03B0 holds it.
// The four priority bytes are channel Numbers stored as slots (Number - 1,
// none as 0xFF).
namespace scan_field {
inline constexpr ScanFieldRow kScanMode = FieldRowOf<&ScanSettings::ScanMode>("ScanMode", ImageForm::Byte, 0x00);
inline constexpr ScanFieldRow kPriorityMode =
    FieldRowOf<&ScanSettings::PriorityMode>("PriorityMode", ImageForm::Byte, 0x01);
inline constexpr ScanFieldRow kRevertChannel =
    FieldRowOf<&ScanSettings::RevertChannel>("RevertChannel", ImageForm::Byte, 0x02);
inline constexpr ScanFieldRow kLookBackTimeA =
    FieldRowOf<&ScanSettings::LookBackTimeA>("LookBackTimeA", ImageForm::Byte, 0x03);
inline constexpr ScanFieldRow kLookBackTimeB =
    FieldRowOf<&ScanSettings::LookBackTimeB>("LookBackTimeB", ImageForm::Byte, 0x04);
inline constexpr ScanFieldRow kRxResumeDelay =
    FieldRowOf<&ScanSettings::RxResumeDelay>("RxResumeDelay", ImageForm::Byte, 0x05);
inline constexpr ScanFieldRow kTxResumeDelay =
    FieldRowOf<&ScanSettings::TxResumeDelay>("TxResumeDelay", ImageForm::Byte, 0x06);
inline constexpr ScanFieldRow kScanType = FieldRowOf<&ScanSettings::ScanType>("ScanType", ImageForm::Byte, 0x07);
inline constexpr ScanFieldRow kScanEntryTone =
    FieldRowOf<&ScanSettings::ScanEntryTone>("ScanEntryTone", ImageForm::Byte, 0x08);
inline constexpr ScanFieldRow kScanWaitTime =
    FieldRowOf<&ScanSettings::ScanWaitTime>("ScanWaitTime", ImageForm::Byte, 0x09);
inline constexpr ScanFieldRow kPriorityGroup1 =
    FieldRowOf<&ScanSettings::PriorityGroup1>("PriorityGroup1", ImageForm::ChannelNumber, 0x0A);
inline constexpr ScanFieldRow kPriorityChannel1 =
    FieldRowOf<&ScanSettings::PriorityChannel1>("PriorityChannel1", ImageForm::ChannelNumber, 0x0B);
inline constexpr ScanFieldRow kPriorityGroup2 =
    FieldRowOf<&ScanSettings::PriorityGroup2>("PriorityGroup2", ImageForm::ChannelNumber, 0x0C);
inline constexpr ScanFieldRow kPriorityChannel2 =
    FieldRowOf<&ScanSettings::PriorityChannel2>("PriorityChannel2", ImageForm::ChannelNumber, 0x0D);
}  // namespace scan_field

// The rows in data-file order, which is also their order in the image.
inline constexpr std::array<const ScanFieldRow*, 14> kScanFieldRows = {
    &scan_field::kScanMode,       &scan_field::kPriorityMode,     &scan_field::kRevertChannel,
    &scan_field::kLookBackTimeA,  &scan_field::kLookBackTimeB,    &scan_field::kRxResumeDelay,
    &scan_field::kTxResumeDelay,  &scan_field::kScanType,         &scan_field::kScanEntryTone,
    &scan_field::kScanWaitTime,   &scan_field::kPriorityGroup1,   &scan_field::kPriorityChannel1,
    &scan_field::kPriorityGroup2, &scan_field::kPriorityChannel2,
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
