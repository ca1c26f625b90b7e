#include "core/option_settings.h"

#include <array>
#include <initializer_list>

#include "core/byte_store.h"
#include "core/encode_failure.h"
#include "core/image_field.h"
#include "core/image_text.h"

namespace tolvaro {
namespace {

constexpr std::size_t kMessageLength = 7;
constexpr std::size_t kPasswordLength = 6;

std::int16_t Bit(int byte, int bit) { return static_cast<std::int16_t>((byte >> bit) & 1); }

struct FlagBit {
  int bit;
  int value;
};
// The byte of one-bit flags, or -1 (which no byte store takes) when a flag is
// neither 0 nor 1.
int FlagByte(std::initializer_list<FlagBit> flags) {
  int byte = 0;
  for (const auto& f : flags) {
    if (f.value != 0 && f.value != 1) return -1;
    byte |= f.value << f.bit;
  }
  return byte;
}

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

// A flag row as one bit of its byte.
template <const OptionFieldRow& Row>
FlagBit BitOf(const OptionRegion& r) {
  static_assert(Row.form == ImageForm::Bit);
  return {static_cast<int>(Row.bit), Row.value.get(r.options)};
}
template <const OptionFieldRow& Row>
void SetBitOf(OptionRegion& r, int byte) {
  Row.value.set(r.options, Bit(byte, static_cast<int>(Row.bit)));
}

// The names of the flags of one byte, joined with ", " at compile time, as
// an encode failure names the byte.
template <const auto&... Named>
struct JoinedNames {
  static constexpr std::size_t kSize = (Named.name.size() + ...) + 2 * (sizeof...(Named) - 1);
  static constexpr std::array<char, kSize> kChars = [] {
    std::array<char, kSize> out{};
    std::size_t at = 0;
    const auto add = [&](std::string_view part) {
      if (at > 0) {
        out[at++] = ',';
        out[at++] = ' ';
      }
      for (const char c : part) out[at++] = c;
    };
    (add(Named.name), ...);
    return out;
  }();
  static constexpr std::string_view kText{kChars.data(), kSize};
};

// The DTMF ANI switch shares the byte at +0x10 with two option flags.
struct NamedValue {
  std::string_view name;
};
constexpr NamedValue kAniEnabled{"AniEnabled"};
constexpr NamedValue kSendTimeIndex{"SendTimeIndex"};
constexpr unsigned kAniBit = 2;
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
    {of::kKeyBeep.offset, ImageNumber::Byte,
     [](const OptionRegion& r) {
       return FlagByte({BitOf<of::kKeyBeep>(r), BitOf<of::kTailToneElimination>(r),
                        {static_cast<int>(kAniBit), r.dtmf.AniEnabled}});
     },
     [](OptionRegion& r, int v) {
       SetBitOf<of::kKeyBeep>(r, v);
       SetBitOf<of::kTailToneElimination>(r, v);
       r.dtmf.AniEnabled = Bit(v, static_cast<int>(kAniBit));
     },
     JoinedNames<of::kKeyBeep, of::kTailToneElimination, kAniEnabled>::kText},
    OptionByte<of::kBusyLock>(),
    {kSendTimeOffset, ImageNumber::Byte, [](const OptionRegion& r) { return static_cast<int>(r.dtmf.SendTimeIndex); },
     [](OptionRegion& r, int v) { r.dtmf.SendTimeIndex = static_cast<std::int16_t>(v); }, kSendTimeIndex.name},
    {of::kFunctionKeyOperation.offset, ImageNumber::Byte,
     [](const OptionRegion& r) {
       return FlagByte({BitOf<of::kFunctionKeyOperation>(r), BitOf<of::kInternalFunctionOperation>(r),
                        BitOf<of::kInitializationKey>(r)});
     },
     [](OptionRegion& r, int v) {
       SetBitOf<of::kFunctionKeyOperation>(r, v);
       SetBitOf<of::kInternalFunctionOperation>(r, v);
       SetBitOf<of::kInitializationKey>(r, v);
     },
     JoinedNames<of::kFunctionKeyOperation, of::kInternalFunctionOperation, of::kInitializationKey>::kText},
    OptionByte<of::kSquelchTailPhase>(),
    OptionByte<of::kPowerOnDisplay>(),
    OptionByte<of::kPowerOnPasswordEnabled>(),
});

// Every flag of a byte sits in the byte the table writes for its first flag.
static_assert(of::kTailToneElimination.offset == of::kKeyBeep.offset);
static_assert(of::kInternalFunctionOperation.offset == of::kFunctionKeyOperation.offset &&
              of::kInitializationKey.offset == of::kFunctionKeyOperation.offset);
constexpr bool InAddressOrder() {
  for (std::size_t i = 1; i < kOptionFields.size(); ++i)
    if (kOptionFields[i].offset <= kOptionFields[i - 1].offset) return false;
  return true;
}
static_assert(InAddressOrder());

}  // namespace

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
