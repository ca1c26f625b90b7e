#pragma once
// Emergency alert settings: 12 bytes in the record and the data file, in
// record order; 13 bytes of the image at 0x03A0 (the rows below; +0x07 is
// never touched).

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/byte_stream.h"
#include "core/field_row.h"
#include "core/radio_image.h"
#include "core/stored_flag.h"

namespace tolvaro {

// The identity an alert sends: none, a DTMF dial memory or a 5-Tone entry
// (AlarmIdCode says which).
enum class AlarmIdKind : std::uint8_t { None = 0, Dtmf = 1, FiveTone = 2 };
// The channel an alert goes out on: the chosen AlarmChannel or the current one.
enum class AlarmChannelChoice : std::uint8_t { Selected = 0, Current = 1 };

struct AlertSettings {
  std::uint8_t AlarmMode = 0;           // 0..3
  AlarmIdKind AlarmIdType = AlarmIdKind::None;
  std::uint8_t AlarmIdCode = 0;         // DTMF dial memory 0..15 or 5-Tone entry 0..99
  std::uint8_t AlarmTime = 0;           // 1..255 s
  std::uint8_t AlarmTxTime = 0;         // 1..255 s
  std::uint8_t AlarmRxTime = 0;         // 1..255 s
  AlarmChannelChoice AlarmChannelMode = AlarmChannelChoice::Selected;
  std::uint8_t AlarmChannel = 0;        // channel Number 1..200, 0 none
  std::uint8_t AlarmCycle = 0;          // 0 off, 1..255
  ByteCheckFlag LoneWorker;             // lone-worker automatic detection
  std::uint8_t LoneWorkerPreAlert = 1;  // 1..254 s
  std::uint8_t LoneWorkerTime = 5;      // 5..255 s

  friend bool operator==(const AlertSettings&, const AlertSettings&) = default;
};

using AlertFieldRow = FieldRow<AlertSettings, std::uint8_t>;

// Each alert number once: member, name, where the region at 0x03A0 holds it.
namespace alert_field {
inline constexpr AlertFieldRow kAlarmMode = FieldRowOf<&AlertSettings::AlarmMode>("AlarmMode", ImageForm::Byte, 0x00);
inline constexpr AlertFieldRow kAlarmIdType =
    FieldRowOf<&AlertSettings::AlarmIdType>("AlarmIdType", ImageForm::Byte, 0x01);
inline constexpr AlertFieldRow kAlarmIdCode =
    FieldRowOf<&AlertSettings::AlarmIdCode>("AlarmIdCode", ImageForm::Byte, 0x02);
inline constexpr AlertFieldRow kAlarmTime = FieldRowOf<&AlertSettings::AlarmTime>("AlarmTime", ImageForm::Byte, 0x03);
inline constexpr AlertFieldRow kAlarmTxTime =
    FieldRowOf<&AlertSettings::AlarmTxTime>("AlarmTxTime", ImageForm::Byte, 0x04);
inline constexpr AlertFieldRow kAlarmRxTime =
    FieldRowOf<&AlertSettings::AlarmRxTime>("AlarmRxTime", ImageForm::Byte, 0x05);
inline constexpr AlertFieldRow kAlarmChannelMode =
    FieldRowOf<&AlertSettings::AlarmChannelMode>("AlarmChannelMode", ImageForm::Byte, 0x06);
inline constexpr AlertFieldRow kAlarmChannel =
    FieldRowOf<&AlertSettings::AlarmChannel>("AlarmChannel", ImageForm::ChannelNumber, 0x08);
inline constexpr AlertFieldRow kAlarmCycle =
    FieldRowOf<&AlertSettings::AlarmCycle>("AlarmCycle", ImageForm::Byte, 0x09);
inline constexpr AlertFieldRow kLoneWorker =
    FieldRowOf<&AlertSettings::LoneWorker>("LoneWorker", ImageForm::Byte, 0x0A);
inline constexpr AlertFieldRow kLoneWorkerPreAlert =
    FieldRowOf<&AlertSettings::LoneWorkerPreAlert>("LoneWorkerPreAlert", ImageForm::Byte, 0x0B);
inline constexpr AlertFieldRow kLoneWorkerTime =
    FieldRowOf<&AlertSettings::LoneWorkerTime>("LoneWorkerTime", ImageForm::Byte, 0x0C);
}  // namespace alert_field

// The rows in data-file order, which is also their order in the image.
inline constexpr std::array<const AlertFieldRow*, 12> kAlertFieldRows = {
    &alert_field::kAlarmMode,        &alert_field::kAlarmIdType,   &alert_field::kAlarmIdCode,
    &alert_field::kAlarmTime,        &alert_field::kAlarmTxTime,   &alert_field::kAlarmRxTime,
    &alert_field::kAlarmChannelMode, &alert_field::kAlarmChannel,  &alert_field::kAlarmCycle,
    &alert_field::kLoneWorker,       &alert_field::kLoneWorkerPreAlert, &alert_field::kLoneWorkerTime,
};

inline constexpr std::size_t kAlertSettingsFileSize = 12;

// Every byte 0 except LoneWorkerPreAlert = 1 and LoneWorkerTime = 5.
void SetDefaultAlert(AlertSettings& alert);

// Cannot fail: bytes are stored as they are, AlarmChannel as value - 1 with
// 0 (none) becoming 0xFF.
void EncodeAlert(const AlertSettings& alert, RadioImage& image);
// AlarmChannel reads as image byte + 1, so 0xFF reads as 0 (none).
void DecodeAlert(const RadioImage& image, AlertSettings& alert);

void Serialize(ByteWriter& out, const AlertSettings& alert);
void Deserialize(ByteReader& in, AlertSettings& alert);

}  // namespace tolvaro
