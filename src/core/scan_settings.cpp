/*
 * Moves ScanSettings between the record, the radio image and the data file, all driven by the one
 * row table kScanFieldRows, so a row's order and offset hold for every layout.
 */
#include "core/scan_settings.h"

#include <array>

#include "core/byte_store.h"
#include "core/image_field.h"
#include "core/indirect_definition.h"

namespace tolvaro {
namespace {

constexpr auto kScanFields = ImageFieldsOfRows<kScanFieldRows>();

}  // namespace

template class Indirect<ScanSettings>;

void SetDefaultScan(ScanSettings& scan) { scan = ScanSettings{}; }

void EncodeScan(const ScanSettings& scan, RadioImage& image) {
  // Every field is a byte, so the store cannot fail.
  ByteStore store(image);
  PutFields<kScanFields>(store, region::kScan, scan);
}

void DecodeScan(const RadioImage& image, ScanSettings& scan) { GetFields<kScanFields>(image, region::kScan, scan); }

void Serialize(ByteWriter& out, const ScanSettings& scan) {
  // Writes the raw member values, one byte per row in table order (14, as kScanFieldRows has),
  // without the image's slot form; Deserialize must read in this same order.
  for (const ScanFieldRow* row : kScanFieldRows) out.U8(row->value.get(scan));
}

void Deserialize(ByteReader& in, ScanSettings& scan) {
  for (const ScanFieldRow* row : kScanFieldRows) row->value.set(scan, in.U8());
}

}  // namespace tolvaro
