#include "signalling/dtmf.h"

#include <string>

#include "core/prompt.h"
#include "core/radio_image.h"
#include "core/text_helpers.h"
#include "files/byte_stream.h"
#include "signalling/signal_codec.h"

namespace tolvaro {

namespace {

using signal_codec::CheckedByte;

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
void PackCode(const FixedText<W>& code, int len, CodePlace place, RadioImage& image) {
  const int n = len > static_cast<int>(W) ? 0 : len;
  image[place.length] = CheckedByte(n);
  std::string symbols = signal_codec::FitToLength(TrimAtNul(code.Raw()), static_cast<std::size_t>(n), '0');
  if (symbols.size() % 2 != 0) symbols.push_back('0');
  signal_codec::PackDigitPairs(image, place.data, symbols);
}

template <std::size_t W>
void UnpackCode(const RadioImage& image, CodePlace place, FixedText<W>& code, std::int16_t& len) {
  std::size_t n = image[place.length];
  if (n > W) n = 0;
  code = FixedText<W>::WithNul(signal_codec::UnpackDigitPairs(image, place.data, n));
  len = static_cast<std::int16_t>(n);
}

// The own identity as three digits: a numeric text is completed with "0",
// anything else becomes "000".
std::string SelfIdDigits(const FixedText<3>& selfId) {
  std::string text = TrimAtNul(selfId.Raw());
  if (!IsNumeric(text)) return "000";
  text.resize(3, '0');
  return text;
}

void WriteDtmfRegion(DtmfSettings& d, RadioImage& image) {
  image[736] = IsSymbolValue(d.Separator) ? CheckedByte(d.Separator) : 14;
  image[737] = IsSymbolValue(d.GroupCode) ? CheckedByte(d.GroupCode) : kDtmfGroupCodeOff;
  image[738] = d.DecodeResponse <= 2 ? CheckedByte(d.DecodeResponse) : 0;
  image[739] = CheckedByte(d.PreSendDelay);
  image[740] = d.FirstDigitDelay <= 250 ? CheckedByte(d.FirstDigitDelay) : 0;
  image[741] = CheckedByte(d.ResetTime);

  const std::string id = SelfIdDigits(d.SelfId);
  d.SelfId = FixedText<3>::From(id);
  for (std::size_t i = 0; i < 3; ++i) {
    if (id[i] < '0' || id[i] > '9') throw signal_codec::ValueDoesNotFit{};
    image[kSelfIdBase + i] = static_cast<std::uint8_t>(id[i] - '0');
  }

  image[749] = CheckedByte(d.SideTone);
  image[750] = CheckedByte(d.PostSendDelay);
  image[751] = CheckedByte(d.PauseTime);

  PackCode(d.BeginCode, d.BeginLen, kBeginPlace, image);
  PackCode(d.EndCode, d.EndLen, kEndPlace, image);
  PackCode(d.KillCode, d.KillLen, kKillPlace, image);
  PackCode(d.StunCode, d.StunLen, kStunPlace, image);
  for (std::size_t k = 0; k < kDtmfMemoryCount; ++k)
    PackCode(d.Memory[k].Code, d.Memory[k].Len, MemoryPlace(k), image);
}

}  // namespace

void SetDefaultDtmf(DtmfSettings& dtmf) { dtmf = DtmfSettings{}; }

bool SetCommDataByDTMF(DtmfSettings& dtmf, RadioImage& image, Prompt& prompt) {
  try {
    WriteDtmfRegion(dtmf, image);
    return true;
  } catch (const signal_codec::ValueDoesNotFit&) {
    prompt.Tell("SetCommDataByDTMFError");
    return false;
  }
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

  std::string id;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto digit = image[kSelfIdBase + i];
    if (digit > 9) {
      id = "000";
      break;
    }
    id.push_back(static_cast<char>('0' + digit));
  }
  d.SelfId = FixedText<3>::From(id);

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
