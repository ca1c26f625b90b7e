#include "signalling/five_tone.h"

#include <algorithm>
#include <string>

#include "core/prompt.h"
#include "core/radio_image.h"
#include "core/text_helpers.h"
#include "files/byte_stream.h"
#include "signalling/signal_codec.h"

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

using signal_codec::CheckedByte;

constexpr std::size_t kSelfIdBase = 805;
constexpr std::size_t kBeginSlot = 864;
constexpr std::size_t kEndSlot = 880;
constexpr std::size_t kBitmapBase = 912;
constexpr std::size_t kInfoBase = 1280;
constexpr std::size_t kEntriesBase = 3328;
constexpr std::size_t kSlotSize = 32;

bool IsToneLength(int v) { return v >= 3 && v <= 10; }

// The digits a code slot receives: the first n of the code, completed with
// the repeat digit "E".
std::string CodeDigits(const FixedText<kFiveToneCodeWidth>& code, std::size_t n) {
  return signal_codec::FitToLength(TrimAtNulView(code.View()), n, 'E');
}

// Keeps the record in step with what was written: the length the slot
// received and the digits it holds (the record is touched only when it
// differs, so an unchanged code keeps its exact bytes).
template <std::size_t N>
void StoreWritten(FixedText<N>& code, std::uint8_t& len, const std::string& digits) {
  if (TrimAtNulView(code.View()) != digits) code = FixedText<N>::WithNul(digits);
  len = static_cast<std::uint8_t>(digits.size());
}

void WriteCodeSlot(ToneCodeEntry& entry, std::size_t p, int capacity, bool withName, RadioImage& image) {
  const std::size_t n = std::min<std::size_t>(entry.Len, static_cast<std::size_t>(capacity));
  image[p + 1] = entry.Standard;
  image[p + 2] = static_cast<std::uint8_t>(n);
  image[p + 3] = IsToneLength(entry.ToneLength) ? entry.ToneLength : kFiveToneDefaultToneLength;
  std::string digits = CodeDigits(entry.Code, n);
  StoreWritten(entry.Code, entry.Len, digits);
  if (digits.size() % 2 != 0) digits.push_back('E');
  signal_codec::PackDigitPairs(image, p + 4, digits);
  if (withName) signal_codec::WriteEntryName(image, p + 24, entry.Name);
}

void ReadCodeSlot(const RadioImage& image, std::size_t p, int capacity, bool withName, ToneCodeEntry& entry) {
  entry.Standard = image[p + 1];
  const std::size_t n = std::min<std::size_t>(image[p + 2], static_cast<std::size_t>(capacity));
  entry.Len = static_cast<std::uint8_t>(n);
  entry.ToneLength = IsToneLength(image[p + 3]) ? image[p + 3] : kFiveToneDefaultToneLength;
  entry.Code = FixedText<kFiveToneCodeWidth>::WithNul(signal_codec::UnpackDigitPairs(image, p + 4, n));
  if (withName) entry.Name = signal_codec::ReadEntryName(image, p + 24);
}

void WriteInfoSlot(InfoCodeEntry& info, std::size_t p, RadioImage& image) {
  const std::size_t n = std::min<std::size_t>(info.Len, kFiveToneInfoCapacity);
  image[p] = info.Function;
  image[p + 1] = info.Response;
  image[p + 2] = static_cast<std::uint8_t>(n);
  const std::string digits = signal_codec::FitToLength(TrimAtNulView(info.Code.View()), n, 'E');
  for (std::size_t k = 0; k < digits.size(); ++k) image[p + 3 + k] = signal_codec::HexDigit(digits[k]);
  StoreWritten(info.Code, info.Len, digits);
  signal_codec::WriteEntryName(image, p + 16, info.Name);
}

std::uint8_t ZeroIfErased(std::uint8_t b) { return b == 0xFF ? 0 : b; }

void ReadInfoSlot(const RadioImage& image, std::size_t p, InfoCodeEntry& info) {
  info.Function = ZeroIfErased(image[p]);
  info.Response = ZeroIfErased(image[p + 1]);
  const std::size_t n = std::min<std::size_t>(ZeroIfErased(image[p + 2]), kFiveToneInfoCapacity);
  info.Len = static_cast<std::uint8_t>(n);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (std::size_t k = 0; k < n; ++k) {
    const auto b = image[p + 3 + k];
    digits.push_back(b <= 15 ? kHex[b] : '0');
  }
  info.Code = FixedText<kFiveToneInfoCodeWidth>::WithNul(digits);
  info.Name = signal_codec::ReadEntryName(image, p + 16);
}

void WriteFiveToneRegion(FiveToneSettings& f, std::uint8_t decodeTime, RadioImage& image) {
  image[800] = f.HeaderByte0;
  image[801] = f.DecodeResponse;
  image[802] = f.Standard;
  image[803] = f.IdLen;
  image[804] = f.ToneLength;
  for (std::size_t i = 0; i < kFiveToneSelfIdDigits; ++i) {
    std::uint8_t digit = 0;
    if (i < f.IdLen) {
      const char c = f.SelfId.bytes[i];
      if (c < '0' || c > '9') throw signal_codec::ValueDoesNotFit{};
      digit = static_cast<std::uint8_t>(c - '0');
    }
    image[kSelfIdBase + i] = digit;
  }
  image[811] = f.PreSendDelay;
  image[812] = f.PostSendDelay;
  image[813] = f.PauseTime;
  image[814] = f.ResetTime;
  image[815] = CheckedByte(f.FirstDigitDelay);
  image[816] = CheckedByte(f.SideTone);
  image[817] = CheckedByte(f.Separator);
  image[818] = CheckedByte(f.PauseCode);
  image[819] = CheckedByte(f.PauseCodeTime);
  image[820] = decodeTime;

  WriteCodeSlot(f.BeginCode, kBeginSlot, kFiveTonePttIdCapacity, false, image);
  WriteCodeSlot(f.EndCode, kEndSlot, kFiveTonePttIdCapacity, false, image);
  for (std::size_t i = 0; i < kFiveToneInfoCodeCount; ++i) WriteInfoSlot(f.InfoCode[i], kInfoBase + kSlotSize * i, image);
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
    if (f.Entry[j].Free == 0) image.SetBit(kBitmapBase, j, false);
    WriteCodeSlot(f.Entry[j], kEntriesBase + kSlotSize * j, kFiveToneEntryCapacity, true, image);
  }
}

}  // namespace

void SetDefaultFiveTone(FiveToneSettings& fiveTone) { fiveTone = FiveToneSettings{}; }

bool SetCommDataBy5Tone(FiveToneSettings& fiveTone, std::uint8_t decodeTime, RadioImage& image, Prompt& prompt) {
  try {
    WriteFiveToneRegion(fiveTone, decodeTime, image);
    return true;
  } catch (const signal_codec::ValueDoesNotFit&) {
    prompt.Tell("SetCommDataBy5ToneError");
    return false;
  }
}

void GetCommDataBy5Tone(const RadioImage& image, FiveToneSettings& f, std::uint8_t& decodeTime) {
  f.HeaderByte0 = image[800];
  f.DecodeResponse = image[801];
  f.Standard = image[802];
  f.IdLen = image[803];
  f.ToneLength = image[804];

  // The identity holds at most five digit bytes; a longer length cannot be
  // honoured and reads as no identity; a byte above 9 makes every digit 0.
  if (f.IdLen > kFiveToneSelfIdDigits) f.IdLen = 0;
  std::string id;
  for (std::size_t i = 0; i < f.IdLen; ++i) {
    const auto digit = image[kSelfIdBase + i];
    if (digit > 9) {
      id.assign(f.IdLen, '0');
      break;
    }
    id.push_back(static_cast<char>('0' + digit));
  }
  f.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul(id);

  f.PreSendDelay = image[811];
  f.PostSendDelay = image[812];
  f.PauseTime = image[813];
  f.ResetTime = image[814];
  f.FirstDigitDelay = image[815];
  f.SideTone = image[816];
  f.Separator = image[817];
  f.PauseCode = image[818];
  f.PauseCodeTime = image[819];
  decodeTime = image[820];

  ReadCodeSlot(image, kBeginSlot, kFiveTonePttIdCapacity, false, f.BeginCode);
  ReadCodeSlot(image, kEndSlot, kFiveTonePttIdCapacity, false, f.EndCode);
  for (std::size_t i = 0; i < kFiveToneInfoCodeCount; ++i) ReadInfoSlot(image, kInfoBase + kSlotSize * i, f.InfoCode[i]);
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j) {
    f.Entry[j].Free = image.Bit(kBitmapBase, j) ? 1 : 0;
    ReadCodeSlot(image, kEntriesBase + kSlotSize * j, kFiveToneEntryCapacity, true, f.Entry[j]);
  }
}

int ValidFiveToneEntry(const FiveToneSettings& f, int i) {
  if (i >= 0 && i < static_cast<int>(kFiveToneEntryCount) && f.Entry[static_cast<std::size_t>(i)].Free == 0)
    return i;
  for (std::size_t j = 0; j < kFiveToneEntryCount; ++j)
    if (f.Entry[j].Free == 0) return static_cast<int>(j);
  return 0;
}

namespace {

void SerializeCodeEntry(ByteWriter& out, const ToneCodeEntry& e) {
  out.I16(e.Free);
  for (auto v : {e.Spare, e.Standard, e.Len, e.ToneLength}) out.U8(v);
  out.Text(e.Code);
  out.Text(e.Name);
}

void DeserializeCodeEntry(ByteReader& in, ToneCodeEntry& e) {
  e.Free = in.I16();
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
    for (auto v : {info.Function, info.Response, info.Len}) out.U8(v);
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
    for (auto* v : {&info.Function, &info.Response, &info.Len}) *v = in.U8();
    in.Text(info.Code);
    in.Text(info.Name);
  }
  DeserializeCodeEntry(in, f.BeginCode);
  DeserializeCodeEntry(in, f.EndCode);
  for (auto& e : f.Entry) DeserializeCodeEntry(in, e);
}

}  // namespace tolvaro
