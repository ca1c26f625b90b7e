#include "signalling/five_tone.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "core/byte_store.h"
#include "core/byte_stream.h"
#include "core/encode_failure.h"
#include "core/image_field.h"
#include "core/image_text.h"
#include "core/prompt.h"
#include "core/radio_image.h"
#include "core/stored_field.h"
#include "core/text_helpers.h"
#include "signalling/entry_in_use.h"

namespace tolvaro {

// Frequencies in Hz as the editor shows them; "" where the standard has no
// tone for the digit.
const std::array<ToneStandard, kToneStandardCount> kToneStandards{{
    {"ZVEI1",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "2800", "810", "970", "885",
      "2600", "680"},
     70},
    {"ZVEI2",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "885", "810", "740", "680",
      "970", "2600"},
     70},
    {"ZVEI3",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "885", "", "", "", "2400", ""},
     70},
    {"PZVEI",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "970", "810", "2800", "885",
      "2600", "680"},
     70},
    {"DZVEI",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825/885", "740", "2600", "885",
      "2400", "680"},
     70},
    {"PDZVEI",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825", "886", "2600", "856",
      "2400", ""},
     70},
    {"CCIR1",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991",
      "2110", "1055"},
     100},
    {"CCIR2",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991",
      "2110", "1055"},
     70},
    {"PCCIR",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1050", "930", "2400", "991",
      "2110", ""},
     100},
    {"EEA",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1055", "930", "2400", "991",
      "2110", "2247"},
     40},
    {"EURO SIGNAL",
     {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "", "", "", "",
      "1062.9", ""},
     100},
    {"NATEL",
     {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477", "1995", "571", "2205", "2437",
      "1805", "2694"},
     70},
    {"MODAT",
     {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5", "1987.5", "", "", "",
      "", "487.5", ""},
     40},
    {"CCITT",
     {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0", "1900.0",
      "2000.0", "2100.0", "2200.0", "2300.0", "0.0"},
     70},
}};

namespace {

// Image layout:
//
//   settings at 0x0320:                    entry bitmap at 0x0390 (13 bytes):
//     +0x00 HeaderByte0  +0x01 DecodeResponse    bit j = 1 while entry j is free
//     +0x02 Standard     +0x03 IdLen             (bits 4..7 of the last byte kept)
//     +0x04 ToneLength
//     +0x05..+0x09 SelfId, one digit per byte (0 past IdLen)  +0x0A (kept)
//     +0x0B PreSendDelay  +0x0C PostSendDelay  +0x0D PauseTime  +0x0E ResetTime
//     +0x0F FirstDigitDelay  +0x10 SideTone  +0x11 Separator  +0x12 PauseCode
//     +0x13 PauseCodeTime  +0x14 DecodeTime
//
//   code slot: BeginCode at 0x0360, EndCode at 0x0370 (16 bytes, 24 digits);
//              entry j at 0x0D00 + 0x20 * j (32 bytes, 40 digits, with a name)
//     +0x00 (kept) | +0x01 Standard | +0x02 Len | +0x03 ToneLength |
//     +0x04.. digits, two per byte, first digit in the high nibble |
//     +0x18..+0x1E Name | +0x1F (kept)
//
//   information code slot i at 0x0500 + 0x20 * i (i = 0..7):
//     +0x00 Function | +0x01 Response | +0x02 Len | +0x03..+0x0E one digit per byte |
//     +0x10..+0x16 Name
constexpr auto kHeaderFields = std::to_array<ImageField<FiveToneSettings>>({
    FieldAt<&FiveToneSettings::HeaderByte0>(0x00, "HeaderByte0"),
    FieldAt<&FiveToneSettings::DecodeResponse>(0x01, "DecodeResponse"),
    FieldAt<&FiveToneSettings::Standard>(0x02, "Standard"),
    FieldAt<&FiveToneSettings::IdLen>(0x03, "IdLen"),
    FieldAt<&FiveToneSettings::ToneLength>(0x04, "ToneLength"),
});
constexpr std::size_t kSelfId = 0x05;
constexpr auto kTimingFields = std::to_array<ImageField<FiveToneSettings>>({
    FieldAt<&FiveToneSettings::PreSendDelay>(0x0B, "PreSendDelay"),
    FieldAt<&FiveToneSettings::PostSendDelay>(0x0C, "PostSendDelay"),
    FieldAt<&FiveToneSettings::PauseTime>(0x0D, "PauseTime"),
    FieldAt<&FiveToneSettings::ResetTime>(0x0E, "ResetTime"),
    FieldAt<&FiveToneSettings::FirstDigitDelay>(0x0F, "FirstDigitDelay"),
    FieldAt<&FiveToneSettings::SideTone>(0x10, "SideTone"),
    FieldAt<&FiveToneSettings::Separator>(0x11, "Separator"),
    FieldAt<&FiveToneSettings::PauseCode>(0x12, "PauseCode"),
    FieldAt<&FiveToneSettings::PauseCodeTime>(0x13, "PauseCodeTime"),
});
constexpr std::size_t kDecodeTime = 0x14;

constexpr std::size_t kBeginSlot = region::kFiveTonePttIdCodes;
constexpr std::size_t kEndSlot = region::kFiveTonePttIdCodes + 0x10;
constexpr std::size_t kSlotSize = 0x20;

// Code slot
constexpr std::size_t kCodeStandard = 0x01;
constexpr std::size_t kCodeLength = 0x02;
constexpr std::size_t kCodeToneLength = 0x03;
constexpr std::size_t kCodeDigits = 0x04;
constexpr std::size_t kCodeName = 0x18;

// Information code slot
constexpr std::size_t kInfoFunction = 0x00;
constexpr std::size_t kInfoResponse = 0x01;
constexpr std::size_t kInfoLength = 0x02;
constexpr std::size_t kInfoDigits = 0x03;
constexpr std::size_t kInfoName = 0x10;

std::size_t InfoAddress(std::size_t i) { return region::kFiveToneInfoCodes + kSlotSize * i; }
std::size_t EntryAddress(std::size_t j) { return region::kFiveToneEntries + kSlotSize * j; }

// Where each field of a slot starts, for naming the one a byte belongs to.
struct SlotField {
  std::size_t offset;
  std::string_view name;
};
constexpr SlotField kCodeSlotFields[] = {
    {kCodeStandard, "Standard"}, {kCodeLength, "Len"}, {kCodeToneLength, "ToneLength"},
    {kCodeDigits, "Code"},       {kCodeName, "Name"},
};
constexpr SlotField kInfoSlotFields[] = {
    {kInfoFunction, "Function"}, {kInfoResponse, "Response"}, {kInfoLength, "Len"},
    {kInfoDigits, "Code"},       {kInfoName, "Name"},
};

// The last field of `fields` that starts at or before `offset`.
std::string_view SlotFieldAt(std::span<const SlotField> fields, std::size_t offset) {
  std::string_view name;
  for (const auto& f : fields)
    if (f.offset <= offset) name = f.name;
  return name;
}

// Names the field that holds image byte `address`.
EncodeFailure DescribeFailure(std::size_t address) {
  EncodeFailure failure{"5-Tone", {}, {}, address, true};
  const std::size_t settings = address - region::kFiveToneSettings;
  if (address >= region::kFiveToneEntries) {
    failure.item = ItemText("entry", (address - region::kFiveToneEntries) / kSlotSize);
    failure.field = SlotFieldAt(kCodeSlotFields, (address - region::kFiveToneEntries) % kSlotSize);
  } else if (address >= region::kFiveToneInfoCodes) {
    failure.item = ItemText("information code", (address - region::kFiveToneInfoCodes) / kSlotSize);
    failure.field = SlotFieldAt(kInfoSlotFields, (address - region::kFiveToneInfoCodes) % kSlotSize);
  } else if (address >= region::kFiveToneEmptyBitmap) {
    failure.field = "Free";
  } else if (address >= kBeginSlot) {
    failure.item = address >= kEndSlot ? "EndCode" : "BeginCode";
    failure.field = SlotFieldAt(kCodeSlotFields, (address - kBeginSlot) % 0x10);
  } else if (settings >= kSelfId && settings < kSelfId + kFiveToneSelfIdDigits) {
    failure.field = "SelfId";
  } else if (settings == kDecodeTime) {
    failure.field = "DecodeTime";
  } else {
    failure.field = settings < kSelfId ? FieldNameAt<kHeaderFields>(settings) : FieldNameAt<kTimingFields>(settings);
  }
  return failure;
}

bool IsToneLength(int v) { return v >= 3 && v <= 10; }

// Keeps the record in step with what was written: the length the slot
// received and the digits it holds, followed by spaces as a read gives them
// (the record is touched only when it differs, so an unchanged code keeps its
// exact bytes).
template <std::size_t N>
void StoreWritten(FixedText<N>& code, std::string_view codeText, std::uint8_t& len, const DigitText& digits) {
  if (codeText != digits.View()) code = FixedText<N>::From(digits.View());
  len = static_cast<std::uint8_t>(digits.size());
}

void WriteCodeSlot(ToneCodeEntry& entry, std::size_t p, int capacity, bool withName, ByteStore& store) {
  const std::size_t n = std::min<std::size_t>(entry.Len, static_cast<std::size_t>(capacity));
  store.Put(p + kCodeStandard, entry.Standard);
  store.Put(p + kCodeLength, static_cast<int>(n));
  store.Put(p + kCodeToneLength, IsToneLength(entry.ToneLength) ? entry.ToneLength : kFiveToneDefaultToneLength);
  // The first n digits of the code, completed with the repeat digit "E".
  const std::string_view code = entry.Code.TextView();
  DigitText digits(code, n, 'E');
  StoreWritten(entry.Code, code, entry.Len, digits);
  digits.PadToEven('E');
  store.PutHexPairs(p + kCodeDigits, digits.View());
  if (withName) PutToneName(store, p + kCodeName, kFiveToneNameWidth, entry.Name.View());
}

void ReadCodeSlot(const RadioImage& image, std::size_t p, int capacity, bool withName, ToneCodeEntry& entry) {
  entry.Standard = image[p + kCodeStandard];
  const std::size_t n = std::min<std::size_t>(image[p + kCodeLength], static_cast<std::size_t>(capacity));
  entry.Len = static_cast<std::uint8_t>(n);
  const std::uint8_t toneLength = image[p + kCodeToneLength];
  entry.ToneLength = IsToneLength(toneLength) ? toneLength : kFiveToneDefaultToneLength;
  ReadHexPairs(image, p + kCodeDigits, n, entry.Code, AfterDigits::Spaces);
  if (withName) ReadImageText(image, p + kCodeName, entry.Name);
}

void WriteInfoSlot(InfoCodeEntry& info, std::size_t p, ByteStore& store) {
  const std::size_t n = std::min<std::size_t>(info.Len, kFiveToneInfoCapacity);
  store.Put(p + kInfoFunction, StoredValue(info.Function));
  store.Put(p + kInfoResponse, info.Response);
  store.Put(p + kInfoLength, static_cast<int>(n));
  const std::string_view code = info.Code.TextView();
  const DigitText digits(code, n, 'E');
  for (std::size_t k = 0; k < digits.size(); ++k) store.PutHexDigit(p + kInfoDigits + k, digits.View()[k]);
  if (!store.Ok()) return;
  StoreWritten(info.Code, code, info.Len, digits);
  PutToneName(store, p + kInfoName, kFiveToneNameWidth, info.Name.View());
}

std::uint8_t ZeroIfErased(std::uint8_t b) { return b == 0xFF ? 0 : b; }

void ReadInfoSlot(const RadioImage& image, std::size_t p, InfoCodeEntry& info) {
  info.Function = FromStoredValue<InfoFunction>(ZeroIfErased(image[p + kInfoFunction]));
  info.Response = ZeroIfErased(image[p + kInfoResponse]);
  const std::size_t n = std::min<std::size_t>(ZeroIfErased(image[p + kInfoLength]), kFiveToneInfoCapacity);
  info.Len = static_cast<std::uint8_t>(n);
  std::array<char, kFiveToneInfoCapacity> digits{};
  const auto bytes = image.Span(p + kInfoDigits, n);
  for (std::size_t k = 0; k < n; ++k) digits[k] = bytes[k] <= 15 ? HexDigitChar(bytes[k]) : '0';
  info.Code.Assign(std::string_view(digits.data(), n));  // the digits, then spaces
  ReadImageText(image, p + kInfoName, info.Name);
}

// Stops at the first value that cannot be stored; the slots after it keep
// their record values untouched.
void WriteFiveToneRegion(FiveToneSettings& f, std::uint8_t decodeTime, ByteStore& store) {
  const std::size_t base = region::kFiveToneSettings;
  PutFields<kHeaderFields>(store, base, f);
  for (std::size_t i = 0; i < kFiveToneSelfIdDigits; ++i) {
    if (i < f.IdLen) store.PutDigit(base + kSelfId + i, f.SelfId.bytes[i]);
    else store.Put(base + kSelfId + i, 0);
  }
  PutFields<kTimingFields>(store, base, f);
  store.Put(base + kDecodeTime, decodeTime);

  if (store.Ok()) WriteCodeSlot(f.BeginCode, kBeginSlot, kFiveTonePttIdCapacity, false, store);
  if (store.Ok()) WriteCodeSlot(f.EndCode, kEndSlot, kFiveTonePttIdCapacity, false, store);
  for (std::size_t i = 0; i < kFiveToneInfoCodeCount && store.Ok(); ++i)
    WriteInfoSlot(f.InfoCode[i], InfoAddress(i), store);
  for (std::size_t j = 0; j < kFiveToneEntryCount && store.Ok(); ++j) {
    if (!f.Entry[j].Free) store.PutBits(region::kFiveToneEmptyBitmap + j / 8, j % 8, 1, 0);
    WriteCodeSlot(f.Entry[j], EntryAddress(j), kFiveToneEntryCapacity, true, store);
  }
}

}  // namespace

void SetDefaultFiveTone(FiveToneSettings& fiveTone) { fiveTone = FiveToneSettings{}; }

bool SetCommDataBy5Tone(FiveToneSettings& fiveTone, std::uint8_t decodeTime, RadioImage& image, Prompt& prompt) {
  ByteStore store(image);
  WriteFiveToneRegion(fiveTone, decodeTime, store);
  if (!store.Ok()) TellEncodeFailure(prompt, "SetCommDataBy5ToneError", PromptIcon::None, DescribeFailure(store.FailedAddress()));
  return store.Ok();
}

void GetCommDataBy5Tone(const RadioImage& image, FiveToneSettings& f, std::uint8_t& decodeTime) {
  const std::size_t base = region::kFiveToneSettings;
  GetFields<kHeaderFields>(image, base, f);

  // The identity holds at most five digit bytes; a longer length cannot be
  // honoured and reads as no identity; a byte above 9 makes every digit 0.
  if (f.IdLen > kFiveToneSelfIdDigits) f.IdLen = 0;
  f.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul(ReadDigitBytes(image, base + kSelfId, f.IdLen));

  GetFields<kTimingFields>(image, base, f);
  decodeTime = image[base + kDecodeTime];

  ReadCodeSlot(image, kBeginSlot, kFiveTonePttIdCapacity, false, f.BeginCode);
  ReadCodeSlot(image, kEndSlot, kFiveTonePttIdCapacity, false, f.EndCode);
  for (std::size_t i = 0; i < kFiveToneInfoCodeCount; ++i) ReadInfoSlot(image, InfoAddress(i), f.InfoCode[i]);
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
    f.Entry[j].Free = image.Bit(region::kFiveToneEmptyBitmap, j);
    ReadCodeSlot(image, EntryAddress(j), kFiveToneEntryCapacity, true, f.Entry[j]);
  }
}

int ValidFiveToneEntry(const FiveToneSettings& f, int i) { return EntryInUseOr(f.Entry, i); }

namespace {

void SerializeCodeEntry(ByteWriter& out, const ToneCodeEntry& e) {
  out.I16(e.Free.Stored());
  for (auto v : {e.Spare, e.Standard, e.Len, e.ToneLength}) out.U8(v);
  out.Text(e.Code);
  out.Text(e.Name);
}

void DeserializeCodeEntry(ByteReader& in, ToneCodeEntry& e) {
  e.Free = CheckFlag::FromStored(in.I16());
  for (auto* v : {&e.Spare, &e.Standard, &e.Len, &e.ToneLength}) *v = in.U8();
  in.Text(e.Code);
  in.Text(e.Name);
}

}  // namespace

void Serialize(ByteWriter& out, const FiveToneSettings& f) {
  for (auto v : {f.HeaderByte0, f.DecodeResponse, f.Standard, f.IdLen, f.ToneLength}) out.U8(v);
  out.Text(f.SelfId);
  for (auto v : {f.ResetTime, f.PreSendDelay, f.PostSendDelay, f.PauseTime}) out.U8(v);
  for (auto v : {f.FirstDigitDelay, f.PauseCodeTime, f.PauseCode, f.SideTone, f.Separator}) out.I16(v);
  for (const auto& info : f.InfoCode) {
    for (auto v : {StoredValue(info.Function), info.Response, info.Len}) out.U8(v);
    out.Text(info.Code);
    out.Text(info.Name);
  }
  SerializeCodeEntry(out, f.BeginCode);
  SerializeCodeEntry(out, f.EndCode);
  for (const auto& e : f.Entry) SerializeCodeEntry(out, e);
}

void Deserialize(ByteReader& in, FiveToneSettings& f) {
  for (auto* v : {&f.HeaderByte0, &f.DecodeResponse, &f.Standard, &f.IdLen, &f.ToneLength}) *v = in.U8();
  in.Text(f.SelfId);
  for (auto* v : {&f.ResetTime, &f.PreSendDelay, &f.PostSendDelay, &f.PauseTime}) *v = in.U8();
  for (auto* v : {&f.FirstDigitDelay, &f.PauseCodeTime, &f.PauseCode, &f.SideTone, &f.Separator}) *v = in.I16();
  for (auto& info : f.InfoCode) {
    info.Function = FromStoredValue<InfoFunction>(in.U8());
    for (auto* v : {&info.Response, &info.Len}) *v = in.U8();
    in.Text(info.Code);
    in.Text(info.Name);
  }
  DeserializeCodeEntry(in, f.BeginCode);
  DeserializeCodeEntry(in, f.EndCode);
  for (auto& e : f.Entry) DeserializeCodeEntry(in, e);
}

}  // namespace tolvaro
