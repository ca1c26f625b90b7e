#include "core/scan_settings.h"

#include <array>

#include "core/byte_store.h"
#include "core/image_field.h"

namespace tolvaro {
namespace {

// The record's bytes in file order.
template <typename Scan>
auto Bytes(Scan& s) {
  return std::array{&s.ScanMode,      &s.PriorityMode,   &s.RevertChannel,    &s.LookBackTimeA,
                    &s.LookBackTimeB, &s.RxResumeDelay,  &s.TxResumeDelay,    &s.ScanType,
                    &s.ScanEntryTone, &s.ScanWaitTime,   &s.PriorityGroup1,   &s.PriorityChannel1,
                    &s.PriorityGroup2, &s.PriorityChannel2};
}

// Scan region at 0x03B0:
//
//   +0x00 ScanMode        +0x05 RxResumeDelay   +0x0A PriorityGroup1   \  value - 1
//   +0x01 PriorityMode    +0x06 TxResumeDelay   +0x0B PriorityChannel1  | (0 -> 0xFF)
//   +0x02 RevertChannel   +0x07 ScanType        +0x0C PriorityGroup2    |
//   +0x03 LookBackTimeA   +0x08 ScanEntryTone   +0x0D PriorityChannel2 /
//   +0x04 LookBackTimeB   +0x09 ScanWaitTime (25 ms units)
constexpr auto kScanFields = std::to_array<ImageField<ScanSettings>>({
    FieldAt<&ScanSettings::ScanMode>(0x00),
    FieldAt<&ScanSettings::PriorityMode>(0x01),
    FieldAt<&ScanSettings::RevertChannel>(0x02),
    FieldAt<&ScanSettings::LookBackTimeA>(0x03),
    FieldAt<&ScanSettings::LookBackTimeB>(0x04),
    FieldAt<&ScanSettings::RxResumeDelay>(0x05),
    FieldAt<&ScanSettings::TxResumeDelay>(0x06),
    FieldAt<&ScanSettings::ScanType>(0x07),
    FieldAt<&ScanSettings::ScanEntryTone>(0x08),
    FieldAt<&ScanSettings::ScanWaitTime>(0x09),
    ChannelNumberAt<&ScanSettings::PriorityGroup1>(0x0A),
    ChannelNumberAt<&ScanSettings::PriorityChannel1>(0x0B),
    ChannelNumberAt<&ScanSettings::PriorityGroup2>(0x0C),
    ChannelNumberAt<&ScanSettings::PriorityChannel2>(0x0D),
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
  for (const auto* field : Bytes(scan)) out.U8(*field);
}

void Deserialize(ByteReader& in, ScanSettings& scan) {
  for (auto* field : Bytes(scan)) *field = in.U8();
}

}  // namespace tolvaro
