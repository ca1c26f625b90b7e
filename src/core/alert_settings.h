#pragma once
// Emergency alert settings: 12 bytes in the record and the data file, in
// record order; 13 bytes of the image at 0x03A0 (drawn in alert_settings.cpp).

#include <cstddef>
#include <cstdint>

#include "core/byte_stream.h"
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
