#include "core/scan_settings.h"

#include <array>

#include "core/byte_store.h"
#include "core/image_field.h"
#include "core/stored_field.h"

namespace tolvaro {
namespace {

// The record's bytes in file order.
constexpr std::array<StoredField<ScanSettings, std::uint8_t>, 14> kFileBytes = {
    StoredFieldOf<&ScanSettings::ScanMode>,       StoredFieldOf<&ScanSettings::PriorityMode>,
    StoredFieldOf<&ScanSettings::RevertChannel>,  StoredFieldOf<&ScanSettings::LookBackTimeA>,
    StoredFieldOf<&ScanSettings::LookBackTimeB>,  StoredFieldOf<&ScanSettings::RxResumeDelay>,
    StoredFieldOf<&ScanSettings::TxResumeDelay>,  StoredFieldOf<&ScanSettings::ScanType>,
    StoredFieldOf<&ScanSettings::ScanEntryTone>,  StoredFieldOf<&ScanSettings::ScanWaitTime>,
    StoredFieldOf<&ScanSettings::PriorityGroup1>, StoredFieldOf<&ScanSettings::PriorityChannel1>,
    StoredFieldOf<&ScanSettings::PriorityGroup2>, StoredFieldOf<&ScanSettings::PriorityChannel2>,
};

// Scan region at 0x03B0:
//
//   +0x00 ScanMode        +0x05 RxResumeDelay   +0x0A PriorityGroup1   \  value - 1
//   +0x01 PriorityMode    +0x06 TxResumeDelay   +0x0B PriorityChannel1  | (0 -> 0xFF)
//   +0x02 RevertChannel   +0x07 ScanType        +0x0C PriorityGroup2    |
//   +0x03 LookBackTimeA   +0x08 ScanEntryTone   +0x0D PriorityChannel2 /
//   +0x04 LookBackTimeB   +0x09 ScanWaitTime (25 ms units)
constexpr auto kScanFields = std::to_array<ImageField<ScanSettings>>({
    FieldAt<&ScanSettings::ScanMode>(0x00, "ScanMode"),
    FieldAt<&ScanSettings::PriorityMode>(0x01, "PriorityMode"),
    FieldAt<&ScanSettings::RevertChannel>(0x02, "RevertChannel"),
    FieldAt<&ScanSettings::LookBackTimeA>(0x03, "LookBackTimeA"),
    FieldAt<&ScanSettings::LookBackTimeB>(0x04, "LookBackTimeB"),
    FieldAt<&ScanSettings::RxResumeDelay>(0x05, "RxResumeDelay"),
    FieldAt<&ScanSettings::TxResumeDelay>(0x06, "TxResumeDelay"),
    FieldAt<&ScanSettings::ScanType>(0x07, "ScanType"),
    FieldAt<&ScanSettings::ScanEntryTone>(0x08, "ScanEntryTone"),
    FieldAt<&ScanSettings::ScanWaitTime>(0x09, "ScanWaitTime"),
    ChannelNumberAt<&ScanSettings::PriorityGroup1>(0x0A, "PriorityGroup1"),
    ChannelNumberAt<&ScanSettings::PriorityChannel1>(0x0B, "PriorityChannel1"),
    ChannelNumberAt<&ScanSettings::PriorityGroup2>(0x0C, "PriorityGroup2"),
    ChannelNumberAt<&ScanSettings::PriorityChannel2>(0x0D, "PriorityChannel2"),
});

}  // namespace

void SetDefaultScan(ScanSettings& scan) { scan = ScanSettings{}; }

void EncodeScan(const ScanSettings& scan, RadioImage& image) {
  // Every field is a byte, so the store cannot fail.
  ByteStore store(image);
  PutFields<kScanFields>(store, region::kScan, scan);
}

void DecodeScan(const RadioImage& image, ScanSettings& scan) { GetFields<kScanFields>(image, region::kScan, scan); }

void Serialize(ByteWriter& out, const ScanSettings& scan) {
  for (const auto& field : kFileBytes) out.U8(field.get(scan));
}

void Deserialize(ByteReader& in, ScanSettings& scan) {
  for (const auto& field : kFileBytes) field.set(scan, in.U8());
}

}  // namespace tolvaro
