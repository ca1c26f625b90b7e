#include "core/alert_settings.h"

#include <array>

#include "core/byte_store.h"
#include "core/image_field.h"

namespace tolvaro {
namespace {

// The record's bytes in file order.
template <typename Alert>
auto Bytes(Alert& a) {
  return std::array{&a.AlarmMode,        &a.AlarmIdType,  &a.AlarmIdCode,  &a.AlarmTime,
                    &a.AlarmTxTime,      &a.AlarmRxTime,  &a.AlarmChannelMode, &a.AlarmChannel,
                    &a.AlarmCycle,       &a.LoneWorker,   &a.LoneWorkerPreAlert, &a.LoneWorkerTime};
}

// Alert region at 0x03A0:
//
//   +0x00 AlarmMode     +0x04 AlarmTxTime       +0x08 AlarmChannel (value - 1, 0 -> 0xFF)
//   +0x01 AlarmIdType   +0x05 AlarmRxTime       +0x09 AlarmCycle
//   +0x02 AlarmIdCode   +0x06 AlarmChannelMode  +0x0A LoneWorker
//   +0x03 AlarmTime     +0x07 never touched     +0x0B LoneWorkerPreAlert
//                                               +0x0C LoneWorkerTime
constexpr auto kAlertFields = std::to_array<ImageField<AlertSettings>>({
    FieldAt<&AlertSettings::AlarmMode>(0x00),
    FieldAt<&AlertSettings::AlarmIdType>(0x01),
    FieldAt<&AlertSettings::AlarmIdCode>(0x02),
    FieldAt<&AlertSettings::AlarmTime>(0x03),
    FieldAt<&AlertSettings::AlarmTxTime>(0x04),
    FieldAt<&AlertSettings::AlarmRxTime>(0x05),
    FieldAt<&AlertSettings::AlarmChannelMode>(0x06),
    ChannelNumberAt<&AlertSettings::AlarmChannel>(0x08),
    FieldAt<&AlertSettings::AlarmCycle>(0x09),
    FieldAt<&AlertSettings::LoneWorker>(0x0A),
    FieldAt<&AlertSettings::LoneWorkerPreAlert>(0x0B),
    FieldAt<&AlertSettings::LoneWorkerTime>(0x0C),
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
  for (const auto* field : Bytes(alert)) out.U8(*field);
}

void Deserialize(ByteReader& in, AlertSettings& alert) {
  for (auto* field : Bytes(alert)) *field = in.U8();
}

}  // namespace tolvaro
