#include "core/option_settings.h"

#include <array>
#include <algorithm>

#include "core/byte_store.h"
#include "core/encode_failure.h"
#include "core/image_field.h"
#include "core/image_text.h"
#include "core/indirect_definition.h"

namespace tolvaro {
namespace {

constexpr std::size_t kMessageLength = 7;
constexpr std::size_t kPasswordLength = 6;

std::int16_t Bit(int byte, unsigned bit) { return static_cast<std::int16_t>((byte >> bit) & 1); }

// The option region holds the options and two DTMF values.
struct OptionRegion {
  OptionSettings options;
  OptionRegionDtmfValues dtmf;
};

// A whole-byte option row as an image field of the region.
template <const OptionFieldRow& Row>
constexpr ImageField<OptionRegion> OptionByte() {
  return ImageFieldOfRow<Row, OptionRegion, &OptionRegion::options>();
}

// A byte the encoder always writes as 0 and the decoder does not read.
constexpr ImageField<OptionRegion> AlwaysZero(std::size_t offset) {
  return {offset, ImageNumber::Byte, [](const OptionRegion&) { return 0; }, [](OptionRegion&, int) {},
          "reserved"};
}

// The flags that share the byte at `Offset`: every ImageForm::Bit row there,
// in the rows' order. A new flag is one row; its byte packs it from here.
template <std::size_t Offset>
constexpr auto FlagRowsAt() {
  constexpr auto inByte = [](const OptionFieldRow* row) {
    return row->form == ImageForm::Bit && row->offset == Offset;
  };
  std::array<const OptionFieldRow*, std::ranges::count_if(kOptionRows, inByte)> rows{};
  std::ranges::copy_if(kOptionRows, rows.begin(), inByte);
  return rows;
}
template <std::size_t Offset>
constexpr auto kFlagRowsAt = FlagRowsAt<Offset>();

// A DTMF value the region keeps as one bit of a flag byte.
struct DtmfFlag {
  std::string_view name;
  unsigned bit;
  std::int16_t OptionRegionDtmfValues::*value;
};
// The DTMF ANI switch shares the byte at +0x10 with two option flags.
constexpr DtmfFlag kAniEnabled{"AniEnabled", 2, &OptionRegionDtmfValues::AniEnabled};

// The names of a flag byte's flags (rows first, then DTMF flags), as an
// encode failure names the byte.
template <std::size_t Offset, const DtmfFlag&... Dtmf>
constexpr auto kFlagNamesAt = [] {
  std::array<std::string_view, kFlagRowsAt<Offset>.size() + sizeof...(Dtmf)> names{};
  std::size_t at = 0;
  for (const OptionFieldRow* row : kFlagRowsAt<Offset>) names[at++] = row->name;
  ((names[at++] = Dtmf.name), ...);
  return names;
}();

// Names joined with ", " at compile time.
template <const auto& Names>
struct JoinedNames {
  static constexpr std::size_t kSize = [] {
    std::size_t size = 2 * (Names.size() - 1);
    for (const std::string_view name : Names) size += name.size();
    return size;
  }();
  static constexpr std::array<char, kSize> kChars = [] {
    std::array<char, kSize> out{};
    std::size_t at = 0;
    for (const std::string_view name : Names) {
      if (at > 0) {
        out[at++] = ',';
        out[at++] = ' ';
      }
      for (const char c : name) out[at++] = c;
    }
    return out;
  }();
  static constexpr std::string_view kText{kChars.data(), kSize};
};

// Adds one flag to its byte; false when the flag is neither 0 nor 1.
constexpr bool AddFlag(int& byte, unsigned bit, int value) {
  if (value != 0 && value != 1) return false;
  byte |= value << bit;
  return true;
}

template <std::size_t Offset, const DtmfFlag&... Dtmf>
constexpr bool FlagBitsDistinct() {
  unsigned used = 0;
  const auto take = [&used](unsigned bit) {
    const bool free = bit < 8 && (used & (1U << bit)) == 0;
    used |= 1U << bit;
    return free;
  };
  bool distinct = true;
  for (const OptionFieldRow* row : kFlagRowsAt<Offset>) distinct = take(row->bit) && distinct;
  ((distinct = take(Dtmf.bit) && distinct), ...);
  return distinct;
}

// The byte at `Offset` made of its flag rows and the given DTMF flags. The
// encoder writes -1 (which no byte store takes) when a flag is neither 0 nor
// 1; the decoder gives each flag its own bit.
template <std::size_t Offset, const DtmfFlag&... Dtmf>
constexpr ImageField<OptionRegion> FlagByteAt() {
  static_assert(!kFlagRowsAt<Offset>.empty(), "no ImageForm::Bit row at this offset");
  static_assert(FlagBitsDistinct<Offset, Dtmf...>(), "two flags of one byte share a bit");
  return {Offset, ImageNumber::Byte,
          [](const OptionRegion& r) {
            int byte = 0;
            for (const OptionFieldRow* row : kFlagRowsAt<Offset>)
              if (!AddFlag(byte, row->bit, row->value.get(r.options))) return -1;
            const bool valid = (AddFlag(byte, Dtmf.bit, r.dtmf.*Dtmf.value) && ...);
            return valid ? byte : -1;
          },
          [](OptionRegion& r, int byte) {
            for (const OptionFieldRow* row : kFlagRowsAt<Offset>) row->value.set(r.options, Bit(byte, row->bit));
            ((r.dtmf.*Dtmf.value = Bit(byte, Dtmf.bit)), ...);
          },
          JoinedNames<kFlagNamesAt<Offset, Dtmf...>>::kText};
}

constexpr std::string_view kSendTimeIndex = "SendTimeIndex";
constexpr std::size_t kSendTimeOffset = 0x12;

namespace of = option_field;

// The region in address order. Offsets and bits are the rows'.
constexpr auto kOptionFields = std::to_array<ImageField<OptionRegion>>({
    OptionByte<of::kDisplayMode>(),
    OptionByte<of::kDualWatch>(),
    OptionByte<of::kPowerOnChannel>(),
    OptionByte<of::kSquelchLevel>(),
    OptionByte<of::kBatterySave>(),
    {of::kChannelDisplayBand.offset, ImageNumber::Byte,
     [](const OptionRegion& r) { return static_cast<int>(of::kChannelDisplayBand.value.get(r.options)); },
     [](OptionRegion& r, int v) { of::kChannelDisplayBand.value.set(r.options, static_cast<std::int16_t>(v > 1 ? 0 : v)); },
     of::kChannelDisplayBand.name},
    OptionByte<of::kBacklight>(),
    OptionByte<of::kMicrophoneGain>(),
    AlwaysZero(0x09),
    AlwaysZero(0x0A),
    OptionByte<of::kToneBurst>(),
    OptionByte<of::kTimeOutTimer>(),
    AlwaysZero(0x0D),
    OptionByte<of::kVox>(),
    OptionByte<of::kKeypadLock>(),
    FlagByteAt<of::kKeyBeep.offset, kAniEnabled>(),
    OptionByte<of::kBusyLock>(),
    {kSendTimeOffset, ImageNumber::Byte, [](const OptionRegion& r) { return static_cast<int>(r.dtmf.SendTimeIndex); },
     [](OptionRegion& r, int v) { r.dtmf.SendTimeIndex = static_cast<std::int16_t>(v); }, kSendTimeIndex},
    FlagByteAt<of::kFunctionKeyOperation.offset>(),
    OptionByte<of::kSquelchTailPhase>(),
    OptionByte<of::kPowerOnDisplay>(),
    OptionByte<of::kPowerOnPasswordEnabled>(),
});

constexpr bool InAddressOrder() {
  for (std::size_t i = 1; i < kOptionFields.size(); ++i)
    if (kOptionFields[i].offset <= kOptionFields[i - 1].offset) return false;
  return true;
}
static_assert(InAddressOrder());

// A flag row whose offset has no flag byte in the table would be neither
// written nor read: the field at its offset must name it.
constexpr bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
// Walked by hand: string_view::find is not a constant expression in a
// sanitizer build (it compares the text's address with null).
constexpr bool NamesFlag(std::string_view joined, std::string_view name) {
  std::size_t from = 0;
  for (std::size_t i = 0; i <= joined.size(); ++i) {
    if (i < joined.size() && joined[i] != ',') continue;
    if (SameText(joined.substr(from, i - from), name)) return true;
    from = i + 2;  // past ", "
  }
  return false;
}
constexpr bool EveryFlagRowPacked() {
  for (const OptionFieldRow* row : kOptionRows) {
    if (row->form != ImageForm::Bit) continue;
    const auto field = std::ranges::find(kOptionFields, row->offset, &ImageField<OptionRegion>::offset);
    if (field == kOptionFields.end() || !NamesFlag(field->name, row->name)) return false;
  }
  return true;
}
static_assert(EveryFlagRowPacked());

}  // namespace

template class Indirect<OptionSettings>;

void SetDefaultOptions(OptionSettings& options) { options = OptionSettings{}; }

bool EncodeOptions(const OptionSettings& o, OptionRegionDtmfValues dtmf, RadioImage& image, Prompt& prompt) {
  ByteStore store(image);
  PutFields<kOptionFields>(store, region::kOptions, OptionRegion{o, dtmf});
  // Texts are cut with TrimAtNul and padded with 0x00.
  store.PutText(region::kPowerOnMessage, kMessageLength, o.PowerOnMessage.TextView(), 0x00);
  store.PutText(region::kPowerOnPassword, kPasswordLength, o.PowerOnPassword.TextView(), 0x00);
  if (!store.Ok()) {
    const std::size_t address = store.FailedAddress();
    TellEncodeFailure(prompt, kOptionEncodeError, PromptIcon::Critical,
                      {"options", {}, FieldNameAt<kOptionFields>(address - region::kOptions), address, true});
  }
  return store.Ok();
}

OptionRegionDtmfValues DecodeOptions(const RadioImage& image, OptionSettings& o) {
  OptionRegion values{o, {}};
  GetFields<kOptionFields>(image, region::kOptions, values);
  o = values.options;
  ReadImageText(image, region::kPowerOnPassword, o.PowerOnPassword);
  ReadImageText(image, region::kPowerOnMessage, o.PowerOnMessage);
  return values.dtmf;
}

void Serialize(ByteWriter& out, const OptionSettings& o) {
  for (const OptionFieldRow* row : kOptionNumberRows) out.I16(row->value.get(o));
  out.Text(o.PowerOnMessage);
  out.I16(option_field::kPowerOnPasswordEnabled.value.get(o));
  out.Text(o.PowerOnPassword);
}

void Deserialize(ByteReader& in, OptionSettings& o) {
  for (const OptionFieldRow* row : kOptionNumberRows) row->value.set(o, in.I16());
  in.Text(o.PowerOnMessage);
  option_field::kPowerOnPasswordEnabled.value.set(o, in.I16());
  in.Text(o.PowerOnPassword);
}

}  // namespace tolvaro
