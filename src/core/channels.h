#pragma once
// Channel records and the channel list: 200 memory channels and the special
// slots "PA", "PB" and "VFO", the list operations of the channel grid, and the
// channel file's 108-byte record. The image codec is in channel_codec.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/band.h"
#include "core/fixed_text.h"
#include "core/channel_modes.h"
#include "core/stored_field.h"

namespace tolvaro {

class ByteWriter;
class ByteReader;

// Slot n (0-based) is channel Number n + 1. Slots 0..199 are the memory
// channels; the last three are "PA", "PB" and "VFO".
inline constexpr int kLastSlot = 202;
inline constexpr int kSlotCount = kLastSlot + 1;
inline constexpr int kMemoryChannelCount = kLastSlot - 2;  // Numbers 1..200
inline constexpr int kSlotPA = kLastSlot - 2;
inline constexpr int kSlotPB = kLastSlot - 1;
inline constexpr int kSlotVFO = kLastSlot;

// The receive frequency of a slot that holds no channel.
inline constexpr std::string_view kNoFrequency = "FFFFFFFFF";
inline constexpr std::string_view kNoOffset = "000000000";

// One memory or special channel. The members are in the order of the channel
// file; numbers are 16-bit as the file holds them. Frequencies are the record
// form: 9 decimal digits in 10 Hz units ("014502500" is 145.025 MHz).
struct ChannelRecord {
  std::int16_t Number = 0;    // slot + 1, 1..203
  ChannelUse InUse = ChannelUse::Empty;  // Empty only in a clipboard or blank record
  CheckFlag ScanSkip;  // skipped by scan
  FixedText<9> RxFreq = FixedText<9>::From(kNoFrequency);
  FixedText<9> TxOffset = FixedText<9>::From(kNoOffset);  // magnitude; sign in OffsetDirection
  FixedText<7> Name = FixedText<7>::Blank();
  std::int16_t StepIndex = 0;  // 0..9, see kStepTexts
  CheckFlag TxInhibit;
  ChannelBandwidth Bandwidth = ChannelBandwidth::Khz25;
  CheckFlag RxDcsInverted;  // receive DCS code inverted
  std::int16_t RxDcsHighBit = 0;  // bit 8 of RxDcsCode, recomputed on encode
  std::int16_t AuxMode = 0;       // not in the image
  std::int16_t Reserved13 = 0;    // kept only so the channel file round-trips
  std::int16_t Reserved14 = 0;
  OffsetSign OffsetDirection = OffsetSign::Off;
  TxPowerLevel TxPower = TxPowerLevel::High;
  CheckFlag TalkAround;
  CheckFlag TxDcsInverted;  // transmit DCS code inverted
  std::int16_t TxDcsHighBit = 0;  // bit 8 of TxDcsCode, recomputed on encode
  CheckFlag Compander;
  std::int16_t Reserved21 = 0;
  ToneMode RxToneMode = ToneMode::None;
  ToneMode TxToneMode = ToneMode::None;
  std::int16_t RxCtcssIndex = 0;  // 0..50, see kCtcssTones
  std::int16_t TxCtcssIndex = 0;
  std::int16_t RxDcsCode = 0;  // 0..511, the value of the three octal digits
  std::int16_t TxDcsCode = 0;
  OptionalSignalling OptionalSignal = OptionalSignalling::None;
  std::int16_t Reserved29 = 0;
  std::int16_t TwoToneCode = 0;   // 2-Tone entry 0..31
  std::int16_t FiveToneCode = 0;  // 5-Tone entry 0..99
  std::int16_t Reserved32 = 0;    // written by the channel editor's add path, not in the image
  CheckFlag Reverse;
  std::int16_t Scrambler = 0;
  std::int16_t DtmfPttId = 0;      // 0..15
  std::int16_t FiveTonePttId = 0;  // 0..15
  SquelchType SquelchMode = SquelchType::Carrier;
  std::int16_t DtmfCode = 0;  // DTMF code group 0..15 (shown as M1..M16)
  std::int16_t ExtraDisplay = 0;  // not in the image; set by the channel editor
  BusyLockMode BusyLock = BusyLockMode::Off;
  std::int16_t ChannelByte27 = 0;  // an image byte carried through unchanged
  CheckFlag PttIdDecode;
  FixedText<5> PttIdCode = FixedText<5>::From("00000");  // five hexadecimal digits

  friend bool operator==(const ChannelRecord&, const ChannelRecord&) = default;
};

// A number of the channel record and its name.
struct ChannelFieldRow {
  StoredField<ChannelRecord> value;
  std::string_view name;
};
// Fields 7 to 42 of the channel file, in file order: every number of the
// record after Number, InUse and ScanSkip.
inline constexpr std::array<ChannelFieldRow, 36> kChannelNumberFields = {{
    {StoredFieldOf<&ChannelRecord::StepIndex>, "StepIndex"},
    {StoredFieldOf<&ChannelRecord::TxInhibit>, "TxInhibit"},
    {StoredFieldOf<&ChannelRecord::Bandwidth>, "Bandwidth"},
    {StoredFieldOf<&ChannelRecord::RxDcsInverted>, "RxDcsInverted"},
    {StoredFieldOf<&ChannelRecord::RxDcsHighBit>, "RxDcsHighBit"},
    {StoredFieldOf<&ChannelRecord::AuxMode>, "AuxMode"},
    {StoredFieldOf<&ChannelRecord::Reserved13>, "Reserved13"},
    {StoredFieldOf<&ChannelRecord::Reserved14>, "Reserved14"},
    {StoredFieldOf<&ChannelRecord::OffsetDirection>, "OffsetDirection"},
    {StoredFieldOf<&ChannelRecord::TxPower>, "TxPower"},
    {StoredFieldOf<&ChannelRecord::TalkAround>, "TalkAround"},
    {StoredFieldOf<&ChannelRecord::TxDcsInverted>, "TxDcsInverted"},
    {StoredFieldOf<&ChannelRecord::TxDcsHighBit>, "TxDcsHighBit"},
    {StoredFieldOf<&ChannelRecord::Compander>, "Compander"},
    {StoredFieldOf<&ChannelRecord::Reserved21>, "Reserved21"},
    {StoredFieldOf<&ChannelRecord::RxToneMode>, "RxToneMode"},
    {StoredFieldOf<&ChannelRecord::TxToneMode>, "TxToneMode"},
    {StoredFieldOf<&ChannelRecord::RxCtcssIndex>, "RxCtcssIndex"},
    {StoredFieldOf<&ChannelRecord::TxCtcssIndex>, "TxCtcssIndex"},
    {StoredFieldOf<&ChannelRecord::RxDcsCode>, "RxDcsCode"},
    {StoredFieldOf<&ChannelRecord::TxDcsCode>, "TxDcsCode"},
    {StoredFieldOf<&ChannelRecord::OptionalSignal>, "OptionalSignal"},
    {StoredFieldOf<&ChannelRecord::Reserved29>, "Reserved29"},
    {StoredFieldOf<&ChannelRecord::TwoToneCode>, "TwoToneCode"},
    {StoredFieldOf<&ChannelRecord::FiveToneCode>, "FiveToneCode"},
    {StoredFieldOf<&ChannelRecord::Reserved32>, "Reserved32"},
    {StoredFieldOf<&ChannelRecord::Reverse>, "Reverse"},
    {StoredFieldOf<&ChannelRecord::Scrambler>, "Scrambler"},
    {StoredFieldOf<&ChannelRecord::DtmfPttId>, "DtmfPttId"},
    {StoredFieldOf<&ChannelRecord::FiveTonePttId>, "FiveTonePttId"},
    {StoredFieldOf<&ChannelRecord::SquelchMode>, "SquelchMode"},
    {StoredFieldOf<&ChannelRecord::DtmfCode>, "DtmfCode"},
    {StoredFieldOf<&ChannelRecord::ExtraDisplay>, "ExtraDisplay"},
    {StoredFieldOf<&ChannelRecord::BusyLock>, "BusyLock"},
    {StoredFieldOf<&ChannelRecord::ChannelByte27>, "ChannelByte27"},
    {StoredFieldOf<&ChannelRecord::PttIdDecode>, "PttIdDecode"},
}};

// The defined channels: records[0 .. count-1], in any order; every lookup is
// by Number. Numbers are unique and in 1..203.
struct ChannelList {
  std::array<ChannelRecord, kSlotCount> records{};
  std::int16_t count = 0;  // the data file's ChannelCount

  friend bool operator==(const ChannelList&, const ChannelList&) = default;
};

// How the user sees a channel Number everywhere (grid rows, lists, reports):
// "0".."199" for the memory channels, "PA", "PB", "VFO"; empty outside 1..203.
std::string ChannelNumberLabel(int number);

// List index of the entry with that Number, or -1.
int FindChannelIndex(const ChannelList& list, int number);
bool ChannelExists(const ChannelList& list, int number);
// An entry with that Number exists and is in use.
bool ChannelIsUsed(const ChannelList& list, int number);
// Removes the first entry with that Number and closes the gap.
void DeleteChannel(ChannelList& list, int number);
// An unused record with that Number and every field at its empty value.
ChannelRecord BlankChannel(int number);

// The grid's clipboard operations. gridList is the grid's list (0 = memory
// channels); for any other list they do nothing. An empty clipboard has
// InUse 0.
void CopyChannel(const ChannelList& list, ChannelRecord& clipboard, int gridList, int number);
void CutChannel(ChannelList& list, ChannelRecord& clipboard, int gridList, int number);
// Pasting an empty clipboard deletes the target; otherwise the target is
// overwritten or, when absent, appended. Does nothing when the list is full.
void PasteChannel(ChannelList& list, const ChannelRecord& clipboard, int gridList, int number);

// The listed channels in grid order (0..199, PA, PB, VFO), as the report and
// the listing show them; entries of one Number keep their list order.
std::vector<ChannelRecord> ChannelsInGridOrder(const ChannelList& list);

// The VFO channel of a new configuration: midway in the receive band.
ChannelRecord DefaultVfoChannel(const BandLimits& limits);
// Replaces entry 0 with DefaultVfoChannel; the caller sets count to 1.
void MakeDefaultChannelList(ChannelList& list, const BandLimits& limits);

// `number` when a listed memory channel (1..200) has it; otherwise the Number
// of the last memory channel in list order; 0 when there is none.
int NearestChannelNumber(const ChannelList& list, int number);

// Channel file: one 108-byte record per channel, fields in member order.
inline constexpr std::size_t kChannelFileRecordSize = 108;
void Serialize(ByteWriter& out, const ChannelRecord& record);
void Deserialize(ByteReader& in, ChannelRecord& record);

}  // namespace tolvaro
