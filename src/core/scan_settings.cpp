#include "core/scan_settings.h"

#include <array>

#include "core/text_helpers.h"

namespace tolvaro {
namespace {

// The record's bytes in order; the last four are stored in the image as
// value - 1 (channel Number to slot, 0 "none" to 0xFF).
template <typename Scan>
auto Bytes(Scan& s) {
  return std::array{&s.ScanMode,      &s.PriorityMode,   &s.RevertChannel,    &s.LookBackTimeA,
                    &s.LookBackTimeB, &s.RxResumeDelay,  &s.TxResumeDelay,    &s.ScanType,
                    &s.ScanEntryTone, &s.ScanWaitTime,   &s.PriorityGroup1,   &s.PriorityChannel1,
                    &s.PriorityGroup2, &s.PriorityChannel2};
}
constexpr std::size_t kFirstShifted = 10;

}  // namespace

void SetDefaultScan(ScanSettings& scan) { scan = ScanSettings{}; }

void EncodeScan(const ScanSettings& scan, RadioImage& image) {
  const auto fields = Bytes(scan);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int v = *fields[i];
    image[region::kScan + i] = i < kFirstShifted ? static_cast<std::uint8_t>(v) : ClampToByte(v - 1);
  }
}

void DecodeScan(const RadioImage& image, ScanSettings& scan) {
  const auto fields = Bytes(scan);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::uint8_t b = image[region::kScan + i];
    *fields[i] = i < kFirstShifted ? b : ClampToByte(b + 1);
  }
}

void Serialize(ByteWriter& out, const ScanSettings& scan) {
  for (const auto* field : Bytes(scan)) out.U8(*field);
}

void Deserialize(ByteReader& in, ScanSettings& scan) {
  for (auto* field : Bytes(scan)) *field = in.U8();
}

}  // namespace tolvaro
