#include "core/channel_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/byte_store.h"
#include "core/encode_failure.h"
#include "core/frequency.h"
#include "core/image_text.h"
#include "core/text_helpers.h"

namespace tolvaro {
namespace {

constexpr std::size_t kRecordBytes = 0x20;
constexpr std::size_t kPttIdCodeLength = 5;
constexpr std::size_t kNameOffset = 0x13;
constexpr std::size_t kNameLength = 7;
constexpr std::size_t kRxFrequencyOffset = 0x00;
constexpr std::size_t kTxOffsetOffset = 0x04;
constexpr std::size_t kFrequencyBytes = 4;  // 8 BCD digits

// A record field held in `width` bits of byte W+offset, from bit `shift`.
struct PackedField {
  std::size_t offset;
  unsigned shift;
  unsigned width;
  StoredField<ChannelRecord> field;
  std::string_view name;
};

// Every field stored as plain bits. The offset direction (+0x0A b0-1), the DCS
// low bytes (+0x0E, +0x0F), the frequencies and the name need their own rules.
constexpr auto kPackedFields = std::to_array<PackedField>({
    {0x08, 0, 8, StoredFieldOf<&ChannelRecord::StepIndex>, "StepIndex"},
    {0x09, 0, 1, StoredFieldOf<&ChannelRecord::TxInhibit>, "TxInhibit"},
    {0x09, 1, 1, StoredFieldOf<&ChannelRecord::Reverse>, "Reverse"},
    {0x09, 2, 2, StoredFieldOf<&ChannelRecord::Bandwidth>, "Bandwidth"},
    {0x09, 4, 1, StoredFieldOf<&ChannelRecord::RxDcsInverted>, "RxDcsInverted"},
    {0x09, 5, 1, StoredFieldOf<&ChannelRecord::RxDcsHighBit>, "RxDcsHighBit"},
    {0x09, 6, 1, StoredFieldOf<&ChannelRecord::PttIdDecode>, "PttIdDecode"},
    {0x0A, 2, 2, StoredFieldOf<&ChannelRecord::TxPower>, "TxPower"},
    {0x0A, 4, 1, StoredFieldOf<&ChannelRecord::TxDcsInverted>, "TxDcsInverted"},
    {0x0A, 5, 1, StoredFieldOf<&ChannelRecord::TxDcsHighBit>, "TxDcsHighBit"},
    {0x0A, 6, 1, StoredFieldOf<&ChannelRecord::Compander>, "Compander"},
    {0x0A, 7, 1, StoredFieldOf<&ChannelRecord::TalkAround>, "TalkAround"},
    {0x0B, 0, 2, StoredFieldOf<&ChannelRecord::RxToneMode>, "RxToneMode"},
    {0x0B, 2, 2, StoredFieldOf<&ChannelRecord::TxToneMode>, "TxToneMode"},
    {0x0B, 4, 4, StoredFieldOf<&ChannelRecord::DtmfCode>, "DtmfCode"},
    {0x0C, 0, 8, StoredFieldOf<&ChannelRecord::RxCtcssIndex>, "RxCtcssIndex"},
    {0x0D, 0, 8, StoredFieldOf<&ChannelRecord::TxCtcssIndex>, "TxCtcssIndex"},
    {0x10, 0, 8, StoredFieldOf<&ChannelRecord::OptionalSignal>, "OptionalSignal"},
    {0x11, 0, 8, StoredFieldOf<&ChannelRecord::TwoToneCode>, "TwoToneCode"},
    {0x12, 0, 8, StoredFieldOf<&ChannelRecord::FiveToneCode>, "FiveToneCode"},
    {0x1A, 0, 8, StoredFieldOf<&ChannelRecord::BusyLock>, "BusyLock"},
    {0x1B, 0, 8, StoredFieldOf<&ChannelRecord::ChannelByte27>, "ChannelByte27"},
    {0x1C, 0, 4, StoredFieldOf<&ChannelRecord::DtmfPttId>, "DtmfPttId"},
    {0x1C, 4, 4, StoredFieldOf<&ChannelRecord::FiveTonePttId>, "FiveTonePttId"},
    {0x1D, 0, 8, StoredFieldOf<&ChannelRecord::SquelchMode>, "SquelchMode"},
    {0x1E, 0, 8, StoredFieldOf<&ChannelRecord::Scrambler>, "Scrambler"},
});

// Calls visit(field) for every entry of kPackedFields, with the field as a
// compile-time constant: the loop is unrolled so that each field's offset,
// shift, width and accessor are constants, as this runs 27 times per channel
// on every read and write.
template <std::size_t I, typename Visit>
void VisitPackedField(Visit& visit) {
  static constexpr PackedField field = kPackedFields[I];
  visit(field);
}

template <typename Visit>
void ForEachPackedField(Visit&& visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (VisitPackedField<I>(visit), ...);
  }(std::make_index_sequence<kPackedFields.size()>{});
}

constexpr std::size_t kDirectionOffset = 0x0A;
constexpr std::size_t kRxDcsLowOffset = 0x0E;
constexpr std::size_t kTxDcsLowOffset = 0x0F;
constexpr int kDcsMax = 511;

bool HasBitmapBits(int slot) { return slot != kSlotVFO; }
bool IsMemorySlot(int slot) { return slot >= 0 && slot < kMemoryChannelCount; }

std::size_t PttIdCodeAddress(int slot) {
  return region::kChannelPttIdCodes + kPttIdCodeLength * static_cast<std::size_t>(slot);
}

std::uint8_t Bits(std::uint8_t byte, unsigned shift, unsigned width) {
  return static_cast<std::uint8_t>((byte >> shift) & ((1U << width) - 1U));
}

void DecodeRecordBytes(std::span<const std::uint8_t, kRecordBytes> w, ChannelRecord& r) {
  ForEachPackedField([&](const PackedField& f) { f.field.set(r, Bits(w[f.offset], f.shift, f.width)); });
  if (StoredValue(r.TxPower) == 3) r.TxPower = TxPowerLevel::Low;
  // Stored 0 off, 2 "-", 3 "+"; the unused 1 reads as off.
  const int direction = Bits(w[kDirectionOffset], 0, 2);
  r.OffsetDirection = static_cast<OffsetSign>(direction > 0 ? direction - 1 : 0);
  r.RxDcsCode = static_cast<std::int16_t>(256 * r.RxDcsHighBit + w[kRxDcsLowOffset]);
  r.TxDcsCode = static_cast<std::int16_t>(256 * r.TxDcsHighBit + w[kTxDcsLowOffset]);

  const auto name = w.subspan<kNameOffset, kNameLength>();
  r.Name.Assign(TrimAtNulView(std::string_view(reinterpret_cast<const char*>(name.data()), name.size())));
}

// The PTT-ID code of a memory channel: one hexadecimal digit per byte. Bytes
// above 15 are damaged; they are repaired to 0 in the image.
void DecodePttIdCode(RadioImage& image, int slot, FixedText<5>& code) {
  auto bytes = image.Span(PttIdCodeAddress(slot), kPttIdCodeLength);
  for (std::size_t k = 0; k < kPttIdCodeLength; ++k) {
    if (bytes[k] > 15) bytes[k] = 0;
    code.bytes[k] = HexDigitChar(bytes[k]);
  }
}

// Builds the 32 record bytes of one channel; false when a value does not fit,
// with `failed` naming its field. Normalised values (DCS high bits, trimmed
// name) are stored back into `r`.
bool EncodeRecordBytes(ChannelRecord& r, std::span<std::uint8_t, kRecordBytes> bytes, std::string_view& failed) {
  ByteStore w(bytes);
  const auto rx = ImageDigitsOf(r.RxFreq.View(), true);
  const auto offset = ImageDigitsOf(r.TxOffset.View(), false);
  if (!w.PutHexPairs(kRxFrequencyOffset, std::string_view(rx.data(), rx.size()))) failed = "RxFreq";
  else if (!w.PutHexPairs(kTxOffsetOffset, std::string_view(offset.data(), offset.size()))) failed = "TxOffset";
  if (!w.Ok()) return false;

  if (r.RxDcsCode < 0 || r.RxDcsCode > kDcsMax) failed = "RxDcsCode";
  else if (r.TxDcsCode < 0 || r.TxDcsCode > kDcsMax) failed = "TxDcsCode";
  if (!failed.empty()) return false;
  r.RxDcsHighBit = static_cast<std::int16_t>(r.RxDcsCode / 256);
  r.TxDcsHighBit = static_cast<std::int16_t>(r.TxDcsCode / 256);
  w.Put(kRxDcsLowOffset, r.RxDcsCode % 256);
  w.Put(kTxDcsLowOffset, r.TxDcsCode % 256);

  // A value wider than its field would spill into its neighbours' bits, so it
  // fails the encode like a value that does not fit its byte.
  ForEachPackedField([&](const PackedField& f) {
    if (!w.PutBits(f.offset, f.shift, f.width, f.field.get(r)) && failed.empty()) failed = f.name;
  });
  const int sign = StoredValue(r.OffsetDirection);
  const int direction = sign < 1 ? 0 : sign + 1;
  if (!w.PutBits(kDirectionOffset, 0, 2, direction) && failed.empty()) failed = "OffsetDirection";
  if (!w.Ok()) return false;

  // The name field holds at most seven bytes, so a name can never be too long
  // here; it is trimmed and written space padded, or as zeros when empty.
  r.Name.PadAfterText();
  if (PutName(w, kNameOffset, kNameLength, r.Name.View())) return true;
  failed = "Name";
  return false;
}

// The digits of a memory channel's PTT-ID code, padded on the right with "0";
// false when a digit is not hexadecimal.
bool EncodePttIdCode(ChannelRecord& r, std::span<std::uint8_t, kPttIdCodeLength> bytes) {
  r.PttIdCode.PadAfterText();
  const DigitText code(r.PttIdCode.TextView(), kPttIdCodeLength, '0');
  ByteStore w(bytes);
  for (std::size_t k = 0; k < kPttIdCodeLength; ++k) w.PutHexDigit(k, code.View()[k]);
  return w.Ok();
}

}  // namespace

std::size_t ChannelRecordAddress(int slot) {
  switch (slot) {
    case kSlotPA: return region::kChannelPA;
    case kSlotPB: return region::kChannelPB;
    case kSlotVFO: return region::kChannelVFO;
    default: return region::kMemoryChannels + kRecordBytes * static_cast<std::size_t>(slot);
  }
}

void DecodeChannels(RadioImage& image, ChannelList& list) {
  list.count = 0;
  for (int slot = 0; slot <= kLastSlot; ++slot) {
    const auto n = static_cast<std::size_t>(slot);
    if (HasBitmapBits(slot) && image.Bit(region::kChannelEmptyBitmap, n)) continue;
    const auto w = image.Span(ChannelRecordAddress(slot), kRecordBytes).first<kRecordBytes>();
    const auto rx = w.subspan<kRxFrequencyOffset, kFrequencyBytes>();
    const auto offset = w.subspan<kTxOffsetOffset, kFrequencyBytes>();
    if (!IsBcdFrequency(rx)) continue;  // not a frequency: the slot holds no channel

    // Fields the image does not hold keep the values of the entry it lands on.
    ChannelRecord& r = list.records[static_cast<std::size_t>(list.count)];
    r.Number = static_cast<std::int16_t>(slot + 1);
    r.InUse = ChannelUse::Defined;
    if (HasBitmapBits(slot)) r.ScanSkip = image.Bit(region::kScanSkipBitmap, n);
    BcdToRecordDigits(rx, r.RxFreq.bytes);
    if (IsBcdFrequency(offset)) {
      BcdToRecordDigits(offset, r.TxOffset.bytes);
    } else {
      r.TxOffset.Assign(kNoOffset);
    }
    DecodeRecordBytes(w, r);
    if (IsMemorySlot(slot)) DecodePttIdCode(image, slot, r.PttIdCode);
    ++list.count;
  }
}

std::string_view FirstUnfitField(ChannelRecord record) {
  const int slot = record.Number - 1;
  if (slot < 0 || slot > kLastSlot) return "Number";
  std::array<std::uint8_t, kRecordBytes> bytes{};
  std::string_view failed;
  if (!EncodeRecordBytes(record, bytes, failed)) return failed;
  std::array<std::uint8_t, kPttIdCodeLength> code{};
  if (IsMemorySlot(slot) && !EncodePttIdCode(record, code)) return "PttIdCode";
  return {};
}

bool EncodeChannels(ChannelList& list, RadioImage& image, Prompt& prompt) {
  const auto fail = [&prompt](std::string item, std::string_view field) {
    TellEncodeFailure(prompt, kChannelEncodeErrorText, PromptIcon::None, {"channels", std::move(item), field});
    return false;
  };
  // Named as the grid shows it ("0".."199", "PA", "PB", "VFO"); built only
  // for a failure, as this loop runs for every channel of every write.
  const auto channel = [](int number) {
    const std::string label = ChannelNumberLabel(number);
    return "channel " + (label.empty() ? "Number " + std::to_string(number) : label);
  };
  if (list.count < 0 || list.count > kSlotCount) return fail({}, "count");
  for (int i = 0; i < list.count; ++i) {
    ChannelRecord& r = list.records[static_cast<std::size_t>(i)];
    const int slot = r.Number - 1;
    if (slot < 0 || slot > kLastSlot) return fail(channel(r.Number), "Number");
    // A channel is built completely before any of it reaches the image.
    std::array<std::uint8_t, kRecordBytes> bytes{};
    std::string_view failed;
    if (!EncodeRecordBytes(r, bytes, failed)) return fail(channel(r.Number), failed);
    std::array<std::uint8_t, kPttIdCodeLength> code{};
    if (IsMemorySlot(slot) && !EncodePttIdCode(r, code)) return fail(channel(r.Number), "PttIdCode");

    const auto n = static_cast<std::size_t>(slot);
    if (HasBitmapBits(slot)) {
      // Both bitmaps start all ones after the clear: a used channel clears its
      // empty bit and a scanned channel its skip bit.
      if (r.InUse == ChannelUse::Defined) image.SetBit(region::kChannelEmptyBitmap, n, false);
      if (!r.ScanSkip) image.SetBit(region::kScanSkipBitmap, n, false);
    }
    auto w = image.Span(ChannelRecordAddress(slot), kRecordBytes);
    // Byte +0x1F is not the channel's: it keeps what the clear left there.
    std::copy(bytes.begin(), bytes.begin() + 0x1F, w.begin());
    if (IsMemorySlot(slot)) std::copy(code.begin(), code.end(), image.Span(PttIdCodeAddress(slot), kPttIdCodeLength).begin());
  }
  return true;
}

}  // namespace tolvaro
