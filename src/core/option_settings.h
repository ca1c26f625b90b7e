#pragma once
// General options: the numbers chosen in the option dialog, the power-on
// message and the power-on password, and their place in the radio image.
//
// The option region is 25 bytes at 0x0220 (each number's place is in its row
// below); the power-on password is 6 bytes at 0x0210 and the power-on message
// 7 bytes at 0x03E0, both 0x00 padded. Three numbers live only in the record
// and in data files; the radio never sees them.
//
// Data file: 23 x int16, text 7, int16, text 6 = 61 bytes.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/byte_stream.h"
#include "core/field_row.h"
#include "core/fixed_text.h"
#include "core/prompt.h"
#include "core/radio_image.h"
#include "core/stored_flag.h"

namespace tolvaro {

struct OptionSettings {
  std::int16_t Option1702 = 0;          // 0..2
  std::int16_t Option1703 = 0;          // 0..1, forced to 1 while Option1702 = 1
  std::int16_t OptionChannel = 0;       // channel slot 0..199, 200 "PA", 201 "PB"
  std::int16_t Option1705 = 0;          // 0..20
  std::int16_t Option1707 = 0;          // 0..2
  std::int16_t Option1702Alt = 0;       // 0..1, offered only while Option1702 = 1
  std::int16_t Option1709 = 0;          // 0..4 ("0s".."3s", "Always")
  std::int16_t Option1710 = 0;          // 1..32 stored as 0..31
  std::int16_t ToneFrequency = 0;       // 0..3 (1750, 2100, 1000, 1450 Hz)
  std::int16_t Option1712 = 0;          // 0 off, 1..30
  std::int16_t Option1713 = 0;          // 0..3, 0 off
  std::int16_t Option1714 = 0;          // 0..1
  std::int16_t Option1716 = 0;          // 0..1
  CheckFlag TailToneElimination;
  std::int16_t Option1717 = 0;          // 0 off, 1 "Repeater", 2 "Busy"
  CheckFlag FunctionOperation;
  CheckFlag InternalFunctionOperation;
  CheckFlag InitializationKey;
  std::int16_t PhaseShift = 0;          // 0 off, 1 120°, 2 180°
  std::int16_t Option1719 = 0;          // 0..1
  std::int16_t Option1706 = 0;          // 0..25, record only
  std::int16_t Option1708 = 0;          // 0..2, record only
  std::int16_t Option1715 = 0;          // 0..1, record only
  FixedText<7> PowerOnMessage = FixedText<7>::From("Welcome");
  CheckFlag PowerOnPasswordEnabled;
  FixedText<6> PowerOnPassword = FixedText<6>::WithNul("");  // empty password

  friend bool operator==(const OptionSettings&, const OptionSettings&) = default;
};

using OptionFieldRow = FieldRow<OptionSettings, std::int16_t>;

// Each option number once: member, name, and where the option region
// (0x0220) holds it. Flags of one byte are bits of it; the byte also fails
// the store when one of them is neither 0 nor 1. The region also carries two
// DTMF values (+0x10 bit 2, +0x12); +0x04, +0x16 and +0x17 are never touched,
// +0x09, +0x0A and +0x0D are always written as 0.
namespace option_field {
inline constexpr OptionFieldRow kDisplayMode =
    FieldRowOf<&OptionSettings::Option1702>("Option1702", ImageForm::Byte, 0x00);
inline constexpr OptionFieldRow kDualWatch =
    FieldRowOf<&OptionSettings::Option1703>("Option1703", ImageForm::Byte, 0x01);
inline constexpr OptionFieldRow kPowerOnChannel =
    FieldRowOf<&OptionSettings::OptionChannel>("OptionChannel", ImageForm::Byte, 0x02);
inline constexpr OptionFieldRow kSquelchLevel =
    FieldRowOf<&OptionSettings::Option1705>("Option1705", ImageForm::Byte, 0x03);
inline constexpr OptionFieldRow kBatterySave =
    FieldRowOf<&OptionSettings::Option1707>("Option1707", ImageForm::Byte, 0x05);
// Reads as 0 from an image byte above 1.
inline constexpr OptionFieldRow kChannelDisplayBand =
    FieldRowOf<&OptionSettings::Option1702Alt>("Option1702Alt", ImageForm::Byte, 0x06);
inline constexpr OptionFieldRow kBacklight =
    FieldRowOf<&OptionSettings::Option1709>("Option1709", ImageForm::Byte, 0x07);
inline constexpr OptionFieldRow kMicrophoneGain =
    FieldRowOf<&OptionSettings::Option1710>("Option1710", ImageForm::Byte, 0x08);
inline constexpr OptionFieldRow kToneBurst =
    FieldRowOf<&OptionSettings::ToneFrequency>("ToneFrequency", ImageForm::Byte, 0x0B);
inline constexpr OptionFieldRow kTimeOutTimer =
    FieldRowOf<&OptionSettings::Option1712>("Option1712", ImageForm::Byte, 0x0C);
inline constexpr OptionFieldRow kVox = FieldRowOf<&OptionSettings::Option1713>("Option1713", ImageForm::Byte, 0x0E);
inline constexpr OptionFieldRow kKeypadLock =
    FieldRowOf<&OptionSettings::Option1714>("Option1714", ImageForm::Byte, 0x0F);
inline constexpr OptionFieldRow kKeyBeep =
    FieldRowOf<&OptionSettings::Option1716>("Option1716", ImageForm::Bit, 0x10, 0);
inline constexpr OptionFieldRow kTailToneElimination =
    FieldRowOf<&OptionSettings::TailToneElimination>("TailToneElimination", ImageForm::Bit, 0x10, 1);
inline constexpr OptionFieldRow kBusyLock =
    FieldRowOf<&OptionSettings::Option1717>("Option1717", ImageForm::Byte, 0x11);
inline constexpr OptionFieldRow kFunctionKeyOperation =
    FieldRowOf<&OptionSettings::FunctionOperation>("FunctionOperation", ImageForm::Bit, 0x13, 0);
inline constexpr OptionFieldRow kInternalFunctionOperation = FieldRowOf<&OptionSettings::InternalFunctionOperation>(
    "InternalFunctionOperation", ImageForm::Bit, 0x13, 1);
inline constexpr OptionFieldRow kInitializationKey =
    FieldRowOf<&OptionSettings::InitializationKey>("InitializationKey", ImageForm::Bit, 0x13, 3);
inline constexpr OptionFieldRow kSquelchTailPhase =
    FieldRowOf<&OptionSettings::PhaseShift>("PhaseShift", ImageForm::Byte, 0x14);
inline constexpr OptionFieldRow kPowerOnDisplay =
    FieldRowOf<&OptionSettings::Option1719>("Option1719", ImageForm::Byte, 0x15);
inline constexpr OptionFieldRow kPowerOnPasswordEnabled =
    FieldRowOf<&OptionSettings::PowerOnPasswordEnabled>("PowerOnPasswordEnabled", ImageForm::Byte, 0x18);
inline constexpr OptionFieldRow kVoxLevel = FieldRowOf<&OptionSettings::Option1706>("Option1706");
inline constexpr OptionFieldRow kVoxDelay = FieldRowOf<&OptionSettings::Option1708>("Option1708");
inline constexpr OptionFieldRow kScrambler = FieldRowOf<&OptionSettings::Option1715>("Option1715");
}  // namespace option_field

// The 23 numbers at the start of the data file, in file order (the numbers
// the radio holds come first, in the order of their places).
inline constexpr std::array<const OptionFieldRow*, 23> kOptionNumberRows = {
    &option_field::kDisplayMode,         &option_field::kDualWatch,
    &option_field::kPowerOnChannel,      &option_field::kSquelchLevel,
    &option_field::kBatterySave,         &option_field::kChannelDisplayBand,
    &option_field::kBacklight,           &option_field::kMicrophoneGain,
    &option_field::kToneBurst,           &option_field::kTimeOutTimer,
    &option_field::kVox,                 &option_field::kKeypadLock,
    &option_field::kKeyBeep,             &option_field::kTailToneElimination,
    &option_field::kBusyLock,            &option_field::kFunctionKeyOperation,
    &option_field::kInternalFunctionOperation, &option_field::kInitializationKey,
    &option_field::kSquelchTailPhase,    &option_field::kPowerOnDisplay,
    &option_field::kVoxLevel,            &option_field::kVoxDelay,
    &option_field::kScrambler,
};

// Option numbers the data file has no room for (it is 8586 bytes and its
// layout is fixed): the radio and the text form of the configuration hold
// them, a data file does not, so opening one gives them their initial values.
// A flag among them is packed into its flag byte like the others.
inline constexpr std::array<const OptionFieldRow*, 0> kOptionRowsOutsideFile = {};

// Every option number: the data file's, then those outside it. The codec,
// the check, the text form, the listing and the comparison walk these; the
// data file walks kOptionNumberRows.
inline constexpr auto kOptionRows = JoinedRows(kOptionNumberRows, kOptionRowsOutsideFile);

// The two DTMF values that the option region carries (+0x10 bit 2 and
// +0x12). They belong to the DTMF settings; the option codec only moves them, so
// the caller hands them in when encoding and takes them back when decoding.
struct OptionRegionDtmfValues {
  std::int16_t AniEnabled = 0;
  std::int16_t SendTimeIndex = 0;
  friend bool operator==(const OptionRegionDtmfValues&, const OptionRegionDtmfValues&) = default;
};

// The text shown when the option encoder meets a value it cannot store.
inline constexpr const char* kOptionEncodeError = "SetCommDataByOptionError";

inline constexpr std::size_t kOptionSettingsFileSize = 61;

// All numbers 0, message "Welcome", empty password, password off.
void SetDefaultOptions(OptionSettings& options);

// Writes the option region, the power-on password and the power-on message.
// Every value must fit a byte (bit sums included); at the first one that does
// not, the encoder stops, shows kOptionEncodeError and returns false. Bytes
// written before that stay in the image.
bool EncodeOptions(const OptionSettings& options, OptionRegionDtmfValues dtmf, RadioImage& image,
                   Prompt& prompt);

// Reads the option region into the record (the numbers the radio does not
// hold are left as they are) and returns the two DTMF values it holds.
// Never fails: the channel display band above 1 reads as 0; texts stop at 0x00 or 0xFF.
OptionRegionDtmfValues DecodeOptions(const RadioImage& image, OptionSettings& options);

void Serialize(ByteWriter& out, const OptionSettings& options);
void Deserialize(ByteReader& in, OptionSettings& options);

}  // namespace tolvaro
