#include "signalling/two_tone.h"

#include "core/byte_store.h"
#include "core/byte_stream.h"
#include "core/image_text.h"
#include "core/prompt.h"
#include "core/radio_image.h"
#include "signalling/entry_in_use.h"

namespace tolvaro {

namespace {

constexpr std::size_t kBitmapBase = 896;
constexpr std::size_t kEntriesBase = 2816;
constexpr std::size_t kEntrySize = 16;

std::uint16_t GetLowFirst(const RadioImage& image, std::size_t at) {
  return static_cast<std::uint16_t>(image[at] | image[at + 1] << 8);
}
std::uint16_t GetHighFirst(const RadioImage& image, std::size_t at) {
  return static_cast<std::uint16_t>(image[at] << 8 | image[at + 1]);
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
  store.PutLowFirst(768, t.FirstTone);
  store.PutLowFirst(770, t.SecondTone);
  store.PutLowFirst(772, t.FirstToneCount);
  store.PutLowFirst(774, t.SecondToneCount);
  store.Put(776, t.DecodeResponse);
  store.Put(777, t.Timing1);
  store.Put(778, t.Timing2);
  store.Put(779, t.Timing3);
  store.Put(780, t.Timing4);
  store.Put(781, t.ResetTime);
  store.Put(782, t.SideTone);
  store.Put(783, t.Sequence);
  store.PutHighFirst(784, t.ToneA);
  store.PutHighFirst(786, t.ToneB);
  store.PutHighFirst(788, t.ToneC);
  store.PutHighFirst(790, t.ToneD);

  for (std::size_t e = 0; e < kTwoToneEntryCount; ++e) {
    const auto& entry = t.Entry[e];
    if (entry.Free == 0) store.PutBits(kBitmapBase + e / 8, e % 8, 1, 0);
    const std::size_t p = kEntriesBase + kEntrySize * e;
    store.PutLowFirst(p, entry.Count1);
    store.PutLowFirst(p + 2, entry.Count2);
    store.PutLowFirst(p + 4, entry.Tone1);
    store.PutLowFirst(p + 6, entry.Tone2);
    PutName(store, p + 8, kTwoToneNameWidth, entry.Name.View());
  }
  // Every field fits its bytes by its type, so this holds unless a field
  // is ever widened without its image place.
  if (!store.Ok()) prompt.Tell("SetCommDataBy2ToneError");
  return store.Ok();
}

void GetCommDataBy2Tone(const RadioImage& image, TwoToneSettings& t) {
  t.FirstTone = GetLowFirst(image, 768);
  t.SecondTone = GetLowFirst(image, 770);
  t.FirstToneCount = GetLowFirst(image, 772);
  t.SecondToneCount = GetLowFirst(image, 774);
  t.DecodeResponse = image[776];
  t.Timing1 = image[777];
  t.Timing2 = image[778];
  t.Timing3 = image[779];
  t.Timing4 = image[780];
  t.ResetTime = image[781];
  t.SideTone = image[782];
  t.Sequence = image[783] < kTwoToneSequenceCount ? image[783] : 0;
  t.ToneA = GetHighFirst(image, 784);
  t.ToneB = GetHighFirst(image, 786);
  t.ToneC = GetHighFirst(image, 788);
  t.ToneD = GetHighFirst(image, 790);

  for (std::size_t e = 0; e < kTwoToneEntryCount; ++e) {
    auto& entry = t.Entry[e];
    entry.Free = image.Bit(kBitmapBase, e) ? 1 : 0;
    const std::size_t p = kEntriesBase + kEntrySize * e;
    entry.Count1 = GetLowFirst(image, p);
    entry.Count2 = GetLowFirst(image, p + 2);
    entry.Tone1 = GetLowFirst(image, p + 4);
    entry.Tone2 = GetLowFirst(image, p + 6);
    ReadImageText(image, p + 8, entry.Name);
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
    out.I16(e.Free);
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
    e.Free = in.I16();
    for (auto* v : {&e.Count1, &e.Count2, &e.Tone1, &e.Tone2}) *v = ReadHighFirst(in);
    in.Text(e.Name);
  }
}

}  // namespace tolvaro
