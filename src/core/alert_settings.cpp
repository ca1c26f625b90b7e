#include "core/alert_settings.h"

#include <array>

#include "core/text_helpers.h"

namespace tolvaro {
namespace {

// The record's bytes in order with their image addresses. Byte 935 is skipped;
// AlarmChannel is stored as value - 1 (channel Number to slot, 0 "none" to 0xFF).
template <typename Alert>
auto Bytes(Alert& a) {
  return std::array{&a.AlarmMode,        &a.AlarmIdType,  &a.AlarmIdCode,  &a.AlarmTime,
                    &a.AlarmTxTime,      &a.AlarmRxTime,  &a.AlarmChannelMode, &a.AlarmChannel,
                    &a.AlarmCycle,       &a.LoneWorker,   &a.LoneWorkerPreAlert, &a.LoneWorkerTime};
}
constexpr std::array<std::size_t, kAlertSettingsFileSize> kAddress = {928, 929, 930, 931, 932, 933,
                                                                     934, 936, 937, 938, 939, 940};
constexpr std::size_t kAlarmChannelField = 7;

}  // namespace

void SetDefaultAlert(AlertSettings& alert) { alert = AlertSettings{}; }

void EncodeAlert(const AlertSettings& alert, RadioImage& image) {
  const auto fields = Bytes(alert);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int v = *fields[i];
    image[kAddress[i]] = i == kAlarmChannelField ? ClampToByte(v - 1) : static_cast<std::uint8_t>(v);
  }
}

void DecodeAlert(const RadioImage& image, AlertSettings& alert) {
  const auto fields = Bytes(alert);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::uint8_t b = image[kAddress[i]];
    *fields[i] = i == kAlarmChannelField ? ClampToByte(b + 1) : b;
  }
}

void Serialize(ByteWriter& out, const AlertSettings& alert) {
  for (const auto* field : Bytes(alert)) out.U8(*field);
}

void Deserialize(ByteReader& in, AlertSettings& alert) {
  for (auto* field : Bytes(alert)) *field = in.U8();
}

}  // namespace tolvaro
