/*
 * Converts AlertSettings both to and from the image region at region::kAlert, using a compile-time
 * field table built from kAlertFieldRows. It also converts them to and from the data file's 12
 * bytes, one byte per row.
 */
#include "core/alert_settings.h"

#include <array>

#include "core/byte_store.h"
#include "core/image_field.h"
#include "core/indirect_definition.h"

namespace tolvaro {
namespace {

constexpr auto kAlertFields = ImageFieldsOfRows<kAlertFieldRows>();

}  // namespace

template class Indirect<AlertSettings>;

void SetDefaultAlert(AlertSettings& alert) { alert = AlertSettings{}; }

void EncodeAlert(const AlertSettings& alert, RadioImage& image) {
  // Every field is a byte, so the store cannot fail.
  ByteStore store(image);
  PutFields<kAlertFields>(store, region::kAlert, alert);
}

void DecodeAlert(const RadioImage& image, AlertSettings& alert) {
  GetFields<kAlertFields>(image, region::kAlert, alert);
}

void Serialize(ByteWriter& out, const AlertSettings& alert) {
  // Serialize and Deserialize must walk the same row array in the same order, or the data file's
  // bytes land in the wrong members.
  for (const AlertFieldRow* row : kAlertFieldRows) out.U8(row->value.get(alert));
}

void Deserialize(ByteReader& in, AlertSettings& alert) {
  for (const AlertFieldRow* row : kAlertFieldRows) row->value.set(alert, in.U8());
}

}  // namespace tolvaro
