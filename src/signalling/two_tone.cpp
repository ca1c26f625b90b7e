#include "signalling/two_tone.h"

#include <array>

#include "core/byte_store.h"
#include "core/byte_stream.h"
#include "core/encode_failure.h"
#include "core/image_field.h"
#include "core/image_text.h"
#include "core/prompt.h"
#include "core/radio_image.h"
#include "core/stored_field.h"
#include "signalling/entry_in_use.h"

namespace tolvaro {

namespace {

// Image layout ("lo" = low byte first, "hi" = high byte first):
//
//   settings at 0x0300            entry bitmap at 0x0380 (4 bytes):
//     +0x00 FirstTone lo            bit e = 1 while entry e is free
//     +0x02 SecondTone lo
//     +0x04 FirstToneCount lo     entry slot e at 0x0B00 + 0x10 * e:
//     +0x06 SecondToneCount lo      +0x00 Count1 lo   +0x02 Count2 lo
//     +0x08 DecodeResponse          +0x04 Tone1 lo    +0x06 Tone2 lo
//     +0x09..+0x0C Timing1..4       +0x08..+0x0E Name  +0x0F (kept)
//     +0x0D ResetTime
//     +0x0E SideTone
//     +0x0F Sequence (0..14; a read repairs others to 0)
//     +0x10 ToneA hi  +0x12 ToneB hi  +0x14 ToneC hi  +0x16 ToneD hi
constexpr auto kSettingFields = std::to_array<ImageField<TwoToneSettings>>({
    FieldAt<&TwoToneSettings::FirstTone>(0x00, "FirstTone", ImageNumber::WordLowFirst),
    FieldAt<&TwoToneSettings::SecondTone>(0x02, "SecondTone", ImageNumber::WordLowFirst),
    FieldAt<&TwoToneSettings::FirstToneCount>(0x04, "FirstToneCount", ImageNumber::WordLowFirst),
    FieldAt<&TwoToneSettings::SecondToneCount>(0x06, "SecondToneCount", ImageNumber::WordLowFirst),
    FieldAt<&TwoToneSettings::DecodeResponse>(0x08, "DecodeResponse"),
    FieldAt<&TwoToneSettings::Timing1>(0x09, "Timing1"),
    FieldAt<&TwoToneSettings::Timing2>(0x0A, "Timing2"),
    FieldAt<&TwoToneSettings::Timing3>(0x0B, "Timing3"),
    FieldAt<&TwoToneSettings::Timing4>(0x0C, "Timing4"),
    FieldAt<&TwoToneSettings::ResetTime>(0x0D, "ResetTime"),
    FieldAt<&TwoToneSettings::SideTone>(0x0E, "SideTone"),
    {0x0F, ImageNumber::Byte, [](const TwoToneSettings& t) { return static_cast<int>(t.Sequence); },
     [](TwoToneSettings& t, int v) { t.Sequence = static_cast<std::uint8_t>(v < kTwoToneSequenceCount ? v : 0); },
     "Sequence"},
    FieldAt<&TwoToneSettings::ToneA>(0x10, "ToneA", ImageNumber::WordHighFirst),
    FieldAt<&TwoToneSettings::ToneB>(0x12, "ToneB", ImageNumber::WordHighFirst),
    FieldAt<&TwoToneSettings::ToneC>(0x14, "ToneC", ImageNumber::WordHighFirst),
    FieldAt<&TwoToneSettings::ToneD>(0x16, "ToneD", ImageNumber::WordHighFirst),
});

constexpr std::size_t kEntrySize = 0x10;
constexpr auto kEntryFields = std::to_array<ImageField<TwoToneEntry>>({
    FieldAt<&TwoToneEntry::Count1>(0x00, "Count1", ImageNumber::WordLowFirst),
    FieldAt<&TwoToneEntry::Count2>(0x02, "Count2", ImageNumber::WordLowFirst),
    FieldAt<&TwoToneEntry::Tone1>(0x04, "Tone1", ImageNumber::WordLowFirst),
    FieldAt<&TwoToneEntry::Tone2>(0x06, "Tone2", ImageNumber::WordLowFirst),
});
constexpr std::size_t kEntryName = 0x08;

std::size_t EntryAddress(std::size_t e) { return region::kTwoToneEntries + kEntrySize * e; }

// Names the field that holds image byte `address`.
EncodeFailure DescribeFailure(std::size_t address) {
  EncodeFailure failure{"2-Tone", {}, {}, address, true};
  if (address >= region::kTwoToneEntries) {
    const std::size_t offset = (address - region::kTwoToneEntries) % kEntrySize;
    failure.item = ItemText("entry", (address - region::kTwoToneEntries) / kEntrySize);
    failure.field = offset >= kEntryName ? "Name" : FieldNameAt<kEntryFields>(offset);
  } else if (address >= region::kTwoToneEmptyBitmap) {
    failure.field = "Free";
  } else {
    failure.field = FieldNameAt<kSettingFields>(address - region::kTwoToneSettings);
  }
  return failure;
}

// The data file holds most 16-bit values high byte first; only the tone
// frequencies A..D are low byte first, as ByteWriter's I16 writes them.
void WriteHighFirst(ByteWriter& out, std::uint16_t v) {
  out.U8(static_cast<std::uint8_t>(v >> 8));
  out.U8(static_cast<std::uint8_t>(v & 0xFF));
}
std::uint16_t ReadHighFirst(ByteReader& in) {
  const std::uint16_t hi = in.U8();
  return static_cast<std::uint16_t>(hi << 8 | in.U8());
}

}  // namespace

void SetDefaultTwoTone(TwoToneSettings& twoTone) { twoTone = TwoToneSettings{}; }

bool SetCommDataBy2Tone(const TwoToneSettings& t, RadioImage& image, Prompt& prompt) {
  ByteStore store(image);
  PutFields<kSettingFields>(store, region::kTwoToneSettings, t);
  for (std::size_t e = 0; e < kTwoToneEntryCount; ++e) {
    const auto& entry = t.Entry[e];
    if (!entry.Free) store.PutBits(region::kTwoToneEmptyBitmap + e / 8, e % 8, 1, 0);
    PutFields<kEntryFields>(store, EntryAddress(e), entry);
    PutToneName(store, EntryAddress(e) + kEntryName, kTwoToneNameWidth, entry.Name.View());
  }
  // Every field fits its bytes by its type, so this holds unless a field
  // is ever widened without its image place.
  if (!store.Ok()) TellEncodeFailure(prompt, "SetCommDataBy2ToneError", PromptIcon::None, DescribeFailure(store.FailedAddress()));
  return store.Ok();
}

void GetCommDataBy2Tone(const RadioImage& image, TwoToneSettings& t) {
  GetFields<kSettingFields>(image, region::kTwoToneSettings, t);
  for (std::size_t e = 0; e < kTwoToneEntryCount; ++e) {
    auto& entry = t.Entry[e];
    entry.Free = image.Bit(region::kTwoToneEmptyBitmap, e);
    GetFields<kEntryFields>(image, EntryAddress(e), entry);
    ReadImageText(image, EntryAddress(e) + kEntryName, entry.Name);
  }
}

int ValidTwoToneEntry(const TwoToneSettings& t, int i) { return EntryInUseOr(t.Entry, i); }

void Serialize(ByteWriter& out, const TwoToneSettings& t) {
  WriteHighFirst(out, t.FirstTone);
  WriteHighFirst(out, t.SecondTone);
  out.U8(t.Sequence);
  WriteHighFirst(out, t.FirstToneCount);
  WriteHighFirst(out, t.SecondToneCount);
  out.U8(t.ResetTime);
  out.U8(t.DecodeResponse);
  out.U8(t.SideTone);
  for (auto v : {t.ToneA, t.ToneB, t.ToneC, t.ToneD}) out.I16(static_cast<std::int16_t>(v));
  for (auto v : {t.Timing1, t.Timing2, t.Timing3, t.Timing4}) out.U8(v);
  for (const auto& e : t.Entry) {
    out.I16(StoredValue(e.Free));
    for (auto v : {e.Count1, e.Count2, e.Tone1, e.Tone2}) WriteHighFirst(out, v);
    out.Text(e.Name);
  }
}

void Deserialize(ByteReader& in, TwoToneSettings& t) {
  t.FirstTone = ReadHighFirst(in);
  t.SecondTone = ReadHighFirst(in);
  t.Sequence = in.U8();
  t.FirstToneCount = ReadHighFirst(in);
  t.SecondToneCount = ReadHighFirst(in);
  t.ResetTime = in.U8();
  t.DecodeResponse = in.U8();
  t.SideTone = in.U8();
  for (auto* v : {&t.ToneA, &t.ToneB, &t.ToneC, &t.ToneD}) *v = static_cast<std::uint16_t>(in.I16());
  for (auto* v : {&t.Timing1, &t.Timing2, &t.Timing3, &t.Timing4}) *v = in.U8();
  for (auto& e : t.Entry) {
    e.Free = FromStoredValue<CheckFlag>(in.I16());
    for (auto* v : {&e.Count1, &e.Count2, &e.Tone1, &e.Tone2}) *v = ReadHighFirst(in);
    in.Text(e.Name);
  }
}

}  // namespace tolvaro
