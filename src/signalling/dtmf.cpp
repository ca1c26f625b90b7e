#include "signalling/dtmf.h"

#include <array>
#include <string>
#include <string_view>

#include "core/byte_store.h"
#include "core/byte_stream.h"
#include "core/encode_failure.h"
#include "core/image_field.h"
#include "core/image_text.h"
#include "core/prompt.h"
#include "core/radio_image.h"
#include "core/text_helpers.h"

namespace tolvaro {

namespace {

bool IsSymbolValue(int v) { return v >= 10 && v <= 15; }

// Image layout:
//
//   settings at 0x02E0:
//     +0x00 Separator  +0x01 GroupCode  +0x02 DecodeResponse  +0x03 PreSendDelay
//     +0x04 FirstDigitDelay  +0x05 ResetTime  +0x06 (kept)  +0x07..+0x09 SelfId digits
//     +0x0A..+0x0C (kept)  +0x0D SideTone  +0x0E PostSendDelay  +0x0F PauseTime
//     +0x10..+0x16 KillCode symbols  +0x17 KillLen
//     +0x18..+0x1E StunCode symbols  +0x1F StunLen
//   begin and end codes at 0x0340:
//     +0x00..+0x0B BeginCode  +0x0C BeginLen  +0x0D..+0x0F (kept)
//     +0x10..+0x1B EndCode    +0x1C EndLen
//   memory k at 0x0400 + 0x10 * k (k = 0..15):
//     +0x00..+0x0B Code  +0x0C Len
//
//   code bytes:  | s1 s2 | s3 s4 | ... |   (odd lengths end with a "0" nibble)
//
// A separator that is no symbol is written and read as "*" (14); a group code
// that is no symbol is written as off (255), and read as off when it is 255
// (so a read then a write keeps it off), else as "A" (10); a decode
// response above 2 and a first-digit delay above 250 are written and read as
// 0, and a read also repairs those two in the image.
constexpr auto kTimingFields = std::to_array<ImageField<DtmfSettings>>({
    {0x00, ImageNumber::Byte, [](const DtmfSettings& d) { return IsSymbolValue(d.Separator) ? d.Separator : 14; },
     [](DtmfSettings& d, int v) { d.Separator = static_cast<std::int16_t>(IsSymbolValue(v) ? v : 14); },
     "Separator"},
    {0x01, ImageNumber::Byte,
     [](const DtmfSettings& d) { return IsSymbolValue(d.GroupCode) ? d.GroupCode : kDtmfGroupCodeOff; },
     [](DtmfSettings& d, int v) {
       d.GroupCode = static_cast<std::int16_t>(IsSymbolValue(v) || v == kDtmfGroupCodeOff ? v : 10);
     },
     "GroupCode"},
    {0x02, ImageNumber::Byte, [](const DtmfSettings& d) { return d.DecodeResponse <= 2 ? d.DecodeResponse : 0; },
     [](DtmfSettings& d, int v) { d.DecodeResponse = static_cast<std::int16_t>(v <= 2 ? v : 0); },
     "DecodeResponse"},
    FieldAt<&DtmfSettings::PreSendDelay>(0x03, "PreSendDelay"),
    {0x04, ImageNumber::Byte,
     [](const DtmfSettings& d) { return d.FirstDigitDelay <= 250 ? d.FirstDigitDelay : 0; },
     [](DtmfSettings& d, int v) { d.FirstDigitDelay = static_cast<std::int16_t>(v <= 250 ? v : 0); },
     "FirstDigitDelay"},
    FieldAt<&DtmfSettings::ResetTime>(0x05, "ResetTime"),
});
constexpr std::size_t kDecodeResponse = 0x02;
constexpr std::size_t kFirstDigitDelay = 0x04;
constexpr std::size_t kSelfId = 0x07;
constexpr auto kToneFields = std::to_array<ImageField<DtmfSettings>>({
    FieldAt<&DtmfSettings::SideTone>(0x0D, "SideTone"),
    FieldAt<&DtmfSettings::PostSendDelay>(0x0E, "PostSendDelay"),
    FieldAt<&DtmfSettings::PauseTime>(0x0F, "PauseTime"),
});

// Where one code lives: its first data byte and its length byte.
struct CodePlace {
  std::size_t data;
  std::size_t length;
};
constexpr CodePlace kKillPlace{region::kDtmfSettings + 0x10, region::kDtmfSettings + 0x17};
constexpr CodePlace kStunPlace{region::kDtmfSettings + 0x18, region::kDtmfSettings + 0x1F};
constexpr CodePlace kBeginPlace{region::kDtmfPttIdCodes + 0x00, region::kDtmfPttIdCodes + 0x0C};
constexpr CodePlace kEndPlace{region::kDtmfPttIdCodes + 0x10, region::kDtmfPttIdCodes + 0x1C};
constexpr CodePlace MemoryPlace(std::size_t k) {
  return {region::kDtmfCodeGroups + 0x10 * k, region::kDtmfCodeGroups + 0x10 * k + 0x0C};
}

// Names the field that holds image byte `address`.
EncodeFailure DescribeFailure(std::size_t address) {
  EncodeFailure failure{"DTMF", {}, {}, address, true};
  const auto code = [&](std::string_view item, CodePlace place) {
    failure.item = std::string(item);
    failure.field = address == place.length ? "Len" : "Code";
  };
  const std::size_t settings = address - region::kDtmfSettings;
  if (address >= region::kDtmfCodeGroups) {
    const std::size_t k = (address - region::kDtmfCodeGroups) / 0x10;
    code(ItemText("memory", k), MemoryPlace(k));
  } else if (address >= kEndPlace.data) {
    code("EndCode", kEndPlace);
  } else if (address >= kBeginPlace.data) {
    code("BeginCode", kBeginPlace);
  } else if (address >= kStunPlace.data) {
    code("StunCode", kStunPlace);
  } else if (address >= kKillPlace.data) {
    code("KillCode", kKillPlace);
  } else if (settings >= kSelfId && settings < kSelfId + 3) {
    failure.field = "SelfId";
  } else {
    failure.field = settings < kSelfId ? FieldNameAt<kTimingFields>(settings) : FieldNameAt<kToneFields>(settings);
  }
  return failure;
}

// Packs a code: the first `len` symbols of the text (completed with "0"), two
// per byte; an odd count ends with a "0" nibble. A length beyond the field's
// width is stored as an empty code.
template <std::size_t W>
void PackCode(const FixedText<W>& code, int len, CodePlace place, ByteStore& store) {
  const int n = len > static_cast<int>(W) ? 0 : len;
  if (!store.Put(place.length, n)) return;
  DigitText symbols(code.TextView(), static_cast<std::size_t>(n), '0');
  symbols.PadToEven('0');
  store.PutHexPairs(place.data, symbols.View());
}

template <std::size_t W>
void UnpackCode(const RadioImage& image, CodePlace place, FixedText<W>& code, std::int16_t& len) {
  std::size_t n = image[place.length];
  if (n > W) n = 0;
  ReadHexPairs(image, place.data, n, code, AfterDigits::Nul);
  len = static_cast<std::int16_t>(n);
}

// Stops at the first value that cannot be stored; the record keeps what it
// held from that point on.
void WriteDtmfRegion(DtmfSettings& d, ByteStore& store) {
  const std::size_t base = region::kDtmfSettings;
  if (!PutFields<kTimingFields>(store, base, d)) return;

  const std::string id = DtmfSelfIdDigits(d.SelfId.TextView());
  d.SelfId = FixedText<3>::From(id);
  for (std::size_t i = 0; i < 3; ++i) store.PutDigit(base + kSelfId + i, id[i]);

  PutFields<kToneFields>(store, base, d);

  PackCode(d.BeginCode, d.BeginLen, kBeginPlace, store);
  PackCode(d.EndCode, d.EndLen, kEndPlace, store);
  PackCode(d.KillCode, d.KillLen, kKillPlace, store);
  PackCode(d.StunCode, d.StunLen, kStunPlace, store);
  for (std::size_t k = 0; k < kDtmfMemoryCount; ++k)
    PackCode(d.Memory[k].Code, d.Memory[k].Len, MemoryPlace(k), store);
}

}  // namespace

void SetDefaultDtmf(DtmfSettings& dtmf) { dtmf = DtmfSettings{}; }

std::string DtmfSelfIdDigits(std::string_view selfId) {
  std::string text(selfId);
  if (!IsNumeric(text)) return "000";
  if (text.size() < 3) text.resize(3, '0');
  return text.substr(0, 3);
}

bool SetCommDataByDTMF(DtmfSettings& dtmf, RadioImage& image, Prompt& prompt) {
  ByteStore store(image);
  WriteDtmfRegion(dtmf, store);
  if (!store.Ok()) TellEncodeFailure(prompt, "SetCommDataByDTMFError", PromptIcon::None, DescribeFailure(store.FailedAddress()));
  return store.Ok();
}

void GetCommDataByDTMF(RadioImage& image, DtmfSettings& d) {
  const std::size_t base = region::kDtmfSettings;
  GetFields<kTimingFields>(image, base, d);
  image[base + kDecodeResponse] = static_cast<std::uint8_t>(d.DecodeResponse);
  image[base + kFirstDigitDelay] = static_cast<std::uint8_t>(d.FirstDigitDelay);

  d.SelfId = FixedText<3>::From(ReadDigitBytes(image, base + kSelfId, 3));
  GetFields<kToneFields>(image, base, d);

  UnpackCode(image, kBeginPlace, d.BeginCode, d.BeginLen);
  UnpackCode(image, kEndPlace, d.EndCode, d.EndLen);
  UnpackCode(image, kKillPlace, d.KillCode, d.KillLen);
  UnpackCode(image, kStunPlace, d.StunCode, d.StunLen);
  for (std::size_t k = 0; k < kDtmfMemoryCount; ++k)
    UnpackCode(image, MemoryPlace(k), d.Memory[k].Code, d.Memory[k].Len);
}

void Serialize(ByteWriter& out, const DtmfSettings& d) {
  for (const auto& m : d.Memory) {
    out.Text(m.Code);
    out.I16(m.Len);
  }
  out.Text(d.BeginCode);
  out.I16(d.BeginLen);
  out.Text(d.EndCode);
  out.I16(d.EndLen);
  out.Text(d.KillCode);
  out.I16(d.KillLen);
  out.Text(d.StunCode);
  out.I16(d.StunLen);
  out.I16(d.AniEnabled);
  out.I16(d.SendTimeIndex);
  out.I16(d.PttIdMode);
  out.Text(d.SelfId);
  for (auto v : {d.Separator, d.GroupCode, d.DecodeResponse, d.FirstDigitDelay, d.PreSendDelay, d.ResetTime,
                 d.PostSendDelay, d.PauseTime, d.SideTone})
    out.I16(v);
}

void Deserialize(ByteReader& in, DtmfSettings& d) {
  for (auto& m : d.Memory) {
    in.Text(m.Code);
    m.Len = in.I16();
  }
  in.Text(d.BeginCode);
  d.BeginLen = in.I16();
  in.Text(d.EndCode);
  d.EndLen = in.I16();
  in.Text(d.KillCode);
  d.KillLen = in.I16();
  in.Text(d.StunCode);
  d.StunLen = in.I16();
  d.AniEnabled = in.I16();
  d.SendTimeIndex = in.I16();
  d.PttIdMode = in.I16();
  in.Text(d.SelfId);
  for (auto* v : {&d.Separator, &d.GroupCode, &d.DecodeResponse, &d.FirstDigitDelay, &d.PreSendDelay,
                  &d.ResetTime, &d.PostSendDelay, &d.PauseTime, &d.SideTone})
    *v = in.I16();
}

}  // namespace tolvaro
