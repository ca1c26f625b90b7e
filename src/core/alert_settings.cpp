#include "core/alert_settings.h"

#include <array>

#include "core/byte_store.h"
#include "core/image_field.h"
#include "core/stored_field.h"

namespace tolvaro {
namespace {

// The record's bytes in file order.
constexpr std::array<StoredField<AlertSettings, std::uint8_t>, 12> kFileBytes = {
    StoredFieldOf<&AlertSettings::AlarmMode>,        StoredFieldOf<&AlertSettings::AlarmIdType>,
    StoredFieldOf<&AlertSettings::AlarmIdCode>,      StoredFieldOf<&AlertSettings::AlarmTime>,
    StoredFieldOf<&AlertSettings::AlarmTxTime>,      StoredFieldOf<&AlertSettings::AlarmRxTime>,
    StoredFieldOf<&AlertSettings::AlarmChannelMode>, StoredFieldOf<&AlertSettings::AlarmChannel>,
    StoredFieldOf<&AlertSettings::AlarmCycle>,       StoredFieldOf<&AlertSettings::LoneWorker>,
    StoredFieldOf<&AlertSettings::LoneWorkerPreAlert>, StoredFieldOf<&AlertSettings::LoneWorkerTime>,
};

// Alert region at 0x03A0:
//
//   +0x00 AlarmMode     +0x04 AlarmTxTime       +0x08 AlarmChannel (value - 1, 0 -> 0xFF)
//   +0x01 AlarmIdType   +0x05 AlarmRxTime       +0x09 AlarmCycle
//   +0x02 AlarmIdCode   +0x06 AlarmChannelMode  +0x0A LoneWorker
//   +0x03 AlarmTime     +0x07 never touched     +0x0B LoneWorkerPreAlert
//                                               +0x0C LoneWorkerTime
constexpr auto kAlertFields = std::to_array<ImageField<AlertSettings>>({
    FieldAt<&AlertSettings::AlarmMode>(0x00, "AlarmMode"),
    FieldAt<&AlertSettings::AlarmIdType>(0x01, "AlarmIdType"),
    FieldAt<&AlertSettings::AlarmIdCode>(0x02, "AlarmIdCode"),
    FieldAt<&AlertSettings::AlarmTime>(0x03, "AlarmTime"),
    FieldAt<&AlertSettings::AlarmTxTime>(0x04, "AlarmTxTime"),
    FieldAt<&AlertSettings::AlarmRxTime>(0x05, "AlarmRxTime"),
    FieldAt<&AlertSettings::AlarmChannelMode>(0x06, "AlarmChannelMode"),
    ChannelNumberAt<&AlertSettings::AlarmChannel>(0x08, "AlarmChannel"),
    FieldAt<&AlertSettings::AlarmCycle>(0x09, "AlarmCycle"),
    FieldAt<&AlertSettings::LoneWorker>(0x0A, "LoneWorker"),
    FieldAt<&AlertSettings::LoneWorkerPreAlert>(0x0B, "LoneWorkerPreAlert"),
    FieldAt<&AlertSettings::LoneWorkerTime>(0x0C, "LoneWorkerTime"),
});

}  // namespace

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
  for (const auto& field : kFileBytes) out.U8(field.get(alert));
}

void Deserialize(ByteReader& in, AlertSettings& alert) {
  for (const auto& field : kFileBytes) field.set(alert, in.U8());
}

}  // namespace tolvaro
