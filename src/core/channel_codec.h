#pragma once
// The channel area of the radio image and the channel list.
//
// Slot n     Number  32-byte record     empty/skip bit      PTT-ID code
// 0..199     1..200  8192 + 32n          bit n              1536 + 5n (5 bytes)
// 200 "PA"   201     640                 bit 200            none
// 201 "PB"   202     608                 bit 201            none
// 202 "VFO"  203     704                 none (always used) none
//
// Bitmaps: channel-empty at 256, scan-skip at 288, bit n = bit n%8 of byte
// base + n/8; 1 = empty / skipped.
//
// 32-byte record (W = record base):
//  +0..+3  receive frequency, 8 BCD digits      +4..+7  offset, 8 BCD digits
//  +8      StepIndex
//  +9      b0 TxInhibit  b1 Reverse  b2-3 Bandwidth  b4 RxDcsInverted
//          b5 RxDcs bit 8  b6 PttIdDecode  b7 0
//  +10     b0-1 direction (0 off, 2 "-", 3 "+")  b2-3 TxPower  b4 TxDcsInverted
//          b5 TxDcs bit 8  b6 Compander  b7 TalkAround
//  +11     b0-1 RxToneMode  b2-3 TxToneMode  b4-7 DtmfCode
//  +12 RxCtcssIndex  +13 TxCtcssIndex  +14 RxDcs low 8 bits  +15 TxDcs low 8 bits
//  +16 OptionalSignal  +17 TwoToneCode  +18 FiveToneCode
//  +19..+25 Name (space padded; an empty name is seven 0x00)
//  +26 BusyLock  +27 ChannelByte27  +28 b0-3 DtmfPttId b4-7 FiveTonePttId
//  +29 SquelchMode  +30 Scrambler  +31 not written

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

}  // namespace tolvaro
