#include "signalling/dtmf.h"

#include <string>
#include <string_view>

#include "core/byte_store.h"
#include "core/byte_stream.h"
#include "core/image_text.h"
#include "core/prompt.h"
#include "core/radio_image.h"
#include "core/text_helpers.h"

namespace tolvaro {

namespace {

// Where one code lives: its first data byte and its length byte.
struct CodePlace {
  std::size_t data;
  std::size_t length;
};
constexpr CodePlace kBeginPlace{832, 844};
constexpr CodePlace kEndPlace{848, 860};
constexpr CodePlace kKillPlace{752, 759};
constexpr CodePlace kStunPlace{760, 767};
constexpr CodePlace MemoryPlace(std::size_t k) { return {1024 + 16 * k, 1036 + 16 * k}; }

constexpr std::size_t kSelfIdBase = 743;

bool IsSymbolValue(int v) { return v >= 10 && v <= 15; }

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
  store.Put(736, IsSymbolValue(d.Separator) ? d.Separator : 14);
  store.Put(737, IsSymbolValue(d.GroupCode) ? d.GroupCode : kDtmfGroupCodeOff);
  store.Put(738, d.DecodeResponse <= 2 ? d.DecodeResponse : 0);
  store.Put(739, d.PreSendDelay);
  store.Put(740, d.FirstDigitDelay <= 250 ? d.FirstDigitDelay : 0);
  store.Put(741, d.ResetTime);
  if (!store.Ok()) return;

  const std::string id = DtmfSelfIdDigits(d.SelfId.TextView());
  d.SelfId = FixedText<3>::From(id);
  for (std::size_t i = 0; i < 3; ++i) store.PutDigit(kSelfIdBase + i, id[i]);

  store.Put(749, d.SideTone);
  store.Put(750, d.PostSendDelay);
  store.Put(751, d.PauseTime);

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
  if (!store.Ok()) prompt.Tell("SetCommDataByDTMFError");
  return store.Ok();
}

void GetCommDataByDTMF(RadioImage& image, DtmfSettings& d) {
  d.Separator = IsSymbolValue(image[736]) ? image[736] : 14;
  d.GroupCode = IsSymbolValue(image[737]) ? image[737] : 10;
  if (image[738] > 2) image[738] = 0;
  d.DecodeResponse = image[738];
  d.PreSendDelay = image[739];
  if (image[740] > 250) image[740] = 0;
  d.FirstDigitDelay = image[740];
  d.ResetTime = image[741];

  d.SelfId = FixedText<3>::From(ReadDigitBytes(image, kSelfIdBase, 3));

  d.SideTone = image[749];
  d.PostSendDelay = image[750];
  d.PauseTime = image[751];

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
