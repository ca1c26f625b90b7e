#pragma once
// The channel area of the radio image and the channel list.
//
// Slot n     Number  32-byte record      empty/skip bit      PTT-ID code
// 0..199     1..200  0x2000 + 0x20 * n    bit n              0x0600 + 5 * n (5 bytes)
// 200 "PA"   201     0x0280               bit 200            none
// 201 "PB"   202     0x0260               bit 201            none
// 202 "VFO"  203     0x02C0               none (always used) none
//
// Bitmaps: channel-empty at 0x0100, scan-skip at 0x0120, bit n = bit n%8 of
// byte base + n/8; 1 = empty / skipped.
//
// 32-byte record (W = record base):
//  +0x00..+0x03  receive frequency, 8 BCD digits  +0x04..+0x07  offset, 8 BCD digits
//  +0x08   StepIndex
//  +0x09   b0 TxInhibit  b1 Reverse  b2-3 Bandwidth  b4 RxDcsInverted
//          b5 RxDcs bit 8  b6 PttIdDecode  b7 0
//  +0x0A   b0-1 direction (0 off, 2 "-", 3 "+")  b2-3 TxPower  b4 TxDcsInverted
//          b5 TxDcs bit 8  b6 Compander  b7 TalkAround
//  +0x0B   b0-1 RxToneMode  b2-3 TxToneMode  b4-7 DtmfCode
//  +0x0C RxCtcssIndex  +0x0D TxCtcssIndex  +0x0E RxDcs low 8 bits  +0x0F TxDcs low 8 bits
//  +0x10 OptionalSignal  +0x11 TwoToneCode  +0x12 FiveToneCode
//  +0x13..+0x19 Name (space padded; an empty name is seven 0x00)
//  +0x1A BusyLock  +0x1B ChannelByte27  +0x1C b0-3 DtmfPttId b4-7 FiveTonePttId
//  +0x1D SquelchMode  +0x1E Scrambler  +0x1F not written

#include <cstddef>

#include "core/channels.h"
#include "core/prompt.h"
#include "core/radio_image.h"

namespace tolvaro {

inline constexpr std::string_view kChannelEncodeErrorText = "SetCommDataByFrequencyError";

// Image address of a slot's 32-byte record.
std::size_t ChannelRecordAddress(int slot);

// Rebuilds the list from the image, in ascending slot order. Fields the image
// does not hold keep the values of the list entry each channel lands on.
// Out-of-range PTT-ID code bytes are rewritten to 0 in the image.
void DecodeChannels(RadioImage& image, ChannelList& list);

// Writes every listed channel into a cleared image. Stores back what the
// encode normalises (the DCS high bits, the trimmed name and PTT-ID code).
// On a value that does not fit its field, a frequency or code that is not
// hexadecimal, or a Number outside 1..203, it stops, shows
// "SetCommDataByFrequencyError" and returns false.
bool EncodeChannels(ChannelList& list, RadioImage& image, Prompt& prompt);

// The field of one record that the encoder would refuse (the first it meets,
// named as the record names it: "TxPower", "PttIdCode"), or empty when the
// record fits the image. The record is taken by value: nothing is normalised.
std::string_view FirstUnfitField(ChannelRecord record);

}  // namespace tolvaro
