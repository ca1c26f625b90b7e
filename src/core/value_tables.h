#pragma once
// The value lists shared by the channel grid, the channel editor and the
// codecs. Records and the image store the index into these lists (or, for DCS,
// the code's numeric value); these are the texts the user sees.

#include <array>
#include <string>
#include <string_view>

#include "core/channel_modes.h"
#include "core/text_helpers.h"

namespace tolvaro {

// CTCSS tones in Hz, stored as index 0..50.
inline constexpr std::array<std::string_view, 51> kCtcssTones = {
    "62.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",
    "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0",
    "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5",
    "167.9", "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6",
    "199.5", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3",
    "254.1"};
inline constexpr int kDefaultCtcssIndex = 20;  // 127.3 Hz

// The tone text of a stored index; an index outside the table shows the first
// tone, as the drop-down lists do.
std::string CtcssToneText(int index);
ComboList CtcssToneList();

// DCS codes are stored as the value of their three octal digits, 0..511
// (code 023 is 19, code 754 is 492); the inversion is a separate flag.
inline constexpr int kDcsCodeCount = 512;
// Three octal digits with leading zeros; a value outside 0..511 shows as 000.
std::string DcsCodeText(int value);
// "000" .. "777" (512 entries), and the grid's copy with "N" appended ("023N").
ComboList DcsCodeList();
ComboList DcsCodeListN();
// The grid's text of a DCS setting: "D023N" (normal) or "D023I" (inverted).
std::string DcsDisplayText(int value, bool inverted);

// Steps, stored as index 0..9.
inline constexpr std::array<std::string_view, 10> kStepTexts = {
    "2.5K", "5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"};

// The steps a band offers: "2.5K" first only for band codes 2..7, then
// "5K" .. "50K". A channel stores the position in this list.
ComboList StepList(int bandCode);

// Bandwidth, index 0..2 (2 bits in the image): the grid's and the channel
// editor's texts.
inline constexpr std::array<std::string_view, 3> kBandwidthTexts = {"25K", "20K", "12.5K"};
inline constexpr std::array<std::string_view, 3> kBandwidthEditorTexts = {"25KHz", "20KHz", "12.5KHz"};
// The index the grid shows for a stored bandwidth: the unused code 3 (and any
// other code above 2) shows and is stored back as 20K (1).
int GridBandwidthIndex(ChannelBandwidth stored);

// Offset direction, index 0..2 (the stored OffsetSign; the image stores 0, 2, 3).
inline constexpr std::array<std::string_view, 3> kOffsetDirectionTexts = {"off", "-", "+"};

// Optional signalling type, index 0..3 (the stored OptionalSignalling); index
// 0 is the "none" text (TextKey::None).
inline constexpr int kSignalNone = StoredValue(OptionalSignalling::None);
inline constexpr int kSignalDtmf = StoredValue(OptionalSignalling::Dtmf);
inline constexpr int kSignalTwoTone = StoredValue(OptionalSignalling::TwoTone);
inline constexpr int kSignalFiveTone = StoredValue(OptionalSignalling::FiveTone);
inline constexpr std::array<std::string_view, 4> kOptionalSignalTexts = {"", "DTMF", "2Tone", "5Tone"};
// The grid's text of a channel's optional signalling: "DTMF M3", "2tone 5",
// "5tone 12"; `noneText` for type 0 and for unknown types.
std::string OptionalSignalGridText(int type, int dtmfCode, int twoToneCode, int fiveToneCode,
                                   std::string_view noneText);

// Squelch tone mode, index 0..2 (the stored ToneMode).
inline constexpr int kToneNone = StoredValue(ToneMode::None);
inline constexpr int kToneCtcss = StoredValue(ToneMode::Ctcss);
inline constexpr int kToneDcs = StoredValue(ToneMode::Dcs);
inline constexpr std::array<std::string_view, 3> kToneModeTexts = {"", "CTCSS", "DCS"};

}  // namespace tolvaro
