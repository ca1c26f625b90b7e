#include "core/option_settings.h"

#include <array>
#include <initializer_list>

#include "core/byte_store.h"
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

template <auto Member>
constexpr ImageField<OptionRegion> Option(std::size_t offset) {
  return {offset, ImageNumber::Byte, [](const OptionRegion& r) { return static_cast<int>(r.options.*Member); },
          [](OptionRegion& r, int v) { r.options.*Member = static_cast<std::int16_t>(v); }};
}

// A byte the encoder always writes as 0 and the decoder does not read.
constexpr ImageField<OptionRegion> AlwaysZero(std::size_t offset) {
  return {offset, ImageNumber::Byte, [](const OptionRegion&) { return 0; }, [](OptionRegion&, int) {}};
}

// Option region at 0x0220:
//
//   +0x00 Option1702       +0x09 always 0          +0x12 SendTimeIndex (DTMF)
//   +0x01 Option1703       +0x0A always 0          +0x13 bit0 FunctionOperation
//   +0x02 OptionChannel    +0x0B ToneFrequency           bit1 InternalFunctionOperation
//         (slot 0..201)    +0x0C Option1712              bit3 InitializationKey
//   +0x03 Option1705       +0x0D always 0          +0x14 PhaseShift
//   +0x04 never touched    +0x0E Option1713        +0x15 Option1719
//   +0x05 Option1707       +0x0F Option1714        +0x16, +0x17 never touched
//   +0x06 Option1702Alt    +0x10 bit0 Option1716   +0x18 PowerOnPasswordEnabled
//         (above 1 reads         bit1 TailToneElimination
//          as 0)                 bit2 AniEnabled (DTMF)
//   +0x07 Option1709       +0x11 Option1717
//   +0x08 Option1710
//
// The bytes of one-bit flags (+0x10, +0x13) fail the store when a flag is
// neither 0 nor 1, as a value outside a byte does, instead of spilling into
// its neighbours.
constexpr auto kOptionFields = std::to_array<ImageField<OptionRegion>>({
    Option<&OptionSettings::Option1702>(0x00),
    Option<&OptionSettings::Option1703>(0x01),
    Option<&OptionSettings::OptionChannel>(0x02),
    Option<&OptionSettings::Option1705>(0x03),
    Option<&OptionSettings::Option1707>(0x05),
    {0x06, ImageNumber::Byte, [](const OptionRegion& r) { return static_cast<int>(r.options.Option1702Alt); },
     [](OptionRegion& r, int v) { r.options.Option1702Alt = static_cast<std::int16_t>(v > 1 ? 0 : v); }},
    Option<&OptionSettings::Option1709>(0x07),
    Option<&OptionSettings::Option1710>(0x08),
    AlwaysZero(0x09),
    AlwaysZero(0x0A),
    Option<&OptionSettings::ToneFrequency>(0x0B),
    Option<&OptionSettings::Option1712>(0x0C),
    AlwaysZero(0x0D),
    Option<&OptionSettings::Option1713>(0x0E),
    Option<&OptionSettings::Option1714>(0x0F),
    {0x10, ImageNumber::Byte,
     [](const OptionRegion& r) {
       return FlagByte({{0, r.options.Option1716}, {1, r.options.TailToneElimination}, {2, r.dtmf.AniEnabled}});
     },
     [](OptionRegion& r, int v) {
       r.options.Option1716 = Bit(v, 0);
       r.options.TailToneElimination = Bit(v, 1);
       r.dtmf.AniEnabled = Bit(v, 2);
     }},
    Option<&OptionSettings::Option1717>(0x11),
    {0x12, ImageNumber::Byte, [](const OptionRegion& r) { return static_cast<int>(r.dtmf.SendTimeIndex); },
     [](OptionRegion& r, int v) { r.dtmf.SendTimeIndex = static_cast<std::int16_t>(v); }},
    {0x13, ImageNumber::Byte,
     [](const OptionRegion& r) {
       return FlagByte({{0, r.options.FunctionOperation},
                        {1, r.options.InternalFunctionOperation},
                        {3, r.options.InitializationKey}});
     },
     [](OptionRegion& r, int v) {
       r.options.FunctionOperation = Bit(v, 0);
       r.options.InternalFunctionOperation = Bit(v, 1);
       r.options.InitializationKey = Bit(v, 3);
     }},
    Option<&OptionSettings::PhaseShift>(0x14),
    Option<&OptionSettings::Option1719>(0x15),
    Option<&OptionSettings::PowerOnPasswordEnabled>(0x18),
});

}  // namespace

void SetDefaultOptions(OptionSettings& options) { options = OptionSettings{}; }

bool EncodeOptions(const OptionSettings& o, OptionRegionDtmfValues dtmf, RadioImage& image, Prompt& prompt) {
  ByteStore store(image);
  PutFields<kOptionFields>(store, region::kOptions, OptionRegion{o, dtmf});
  // Texts are cut with TrimAtNul and padded with 0x00.
  store.PutText(region::kPowerOnMessage, kMessageLength, o.PowerOnMessage.TextView(), 0x00);
  store.PutText(region::kPowerOnPassword, kPasswordLength, o.PowerOnPassword.TextView(), 0x00);
  if (!store.Ok()) prompt.Tell(kOptionEncodeError, PromptIcon::Critical);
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

namespace {
// The 23 numbers in file order, shared by both directions.
template <typename Options, typename Visit>
void ForEachNumber(Options& o, Visit visit) {
  for (auto* field : {&o.Option1702, &o.Option1703, &o.OptionChannel, &o.Option1705, &o.Option1707,
                      &o.Option1702Alt, &o.Option1709, &o.Option1710, &o.ToneFrequency, &o.Option1712,
                      &o.Option1713, &o.Option1714, &o.Option1716, &o.TailToneElimination, &o.Option1717,
                      &o.FunctionOperation, &o.InternalFunctionOperation, &o.InitializationKey, &o.PhaseShift,
                      &o.Option1719, &o.Option1706, &o.Option1708, &o.Option1715})
    visit(*field);
}
}  // namespace

void Serialize(ByteWriter& out, const OptionSettings& o) {
  ForEachNumber(o, [&out](std::int16_t v) { out.I16(v); });
  out.Text(o.PowerOnMessage);
  out.I16(o.PowerOnPasswordEnabled);
  out.Text(o.PowerOnPassword);
}

void Deserialize(ByteReader& in, OptionSettings& o) {
  ForEachNumber(o, [&in](std::int16_t& v) { v = in.I16(); });
  in.Text(o.PowerOnMessage);
  o.PowerOnPasswordEnabled = in.I16();
  in.Text(o.PowerOnPassword);
}

}  // namespace tolvaro
