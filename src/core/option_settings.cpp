#include "core/option_settings.h"

#include <initializer_list>

#include "core/byte_store.h"
#include "core/image_text.h"

namespace tolvaro {
namespace {

constexpr std::size_t kMessageLength = 7;
constexpr std::size_t kPasswordLength = 6;

std::int16_t Bit(std::uint8_t byte, int bit) { return static_cast<std::int16_t>((byte >> bit) & 1U); }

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

}  // namespace

void SetDefaultOptions(OptionSettings& options) { options = OptionSettings{}; }

bool EncodeOptions(const OptionSettings& o, OptionRegionDtmfValues dtmf, RadioImage& image, Prompt& prompt) {
  ByteStore store(image);
  store.Put(544, o.Option1702);
  store.Put(545, o.Option1703);
  store.Put(546, o.OptionChannel);
  store.Put(547, o.Option1705);
  store.Put(549, o.Option1707);
  store.Put(550, o.Option1702Alt);
  store.Put(551, o.Option1709);
  store.Put(552, o.Option1710);
  store.Put(553, 0);
  store.Put(554, 0);
  store.Put(555, o.ToneFrequency);
  store.Put(556, o.Option1712);
  store.Put(557, 0);
  store.Put(558, o.Option1713);
  store.Put(559, o.Option1714);
  // Bytes 560 and 563 hold one-bit flags: a flag that does not fit its bit
  // fails the store (as a value outside a byte does) instead of spilling into
  // its neighbours.
  store.Put(560, FlagByte({{0, o.Option1716}, {1, o.TailToneElimination}, {2, dtmf.AniEnabled}}));
  store.Put(561, o.Option1717);
  store.Put(562, dtmf.SendTimeIndex);
  store.Put(563, FlagByte({{0, o.FunctionOperation}, {1, o.InternalFunctionOperation}, {3, o.InitializationKey}}));
  store.Put(564, o.PhaseShift);
  store.Put(565, o.Option1719);
  store.Put(568, o.PowerOnPasswordEnabled);
  // Texts are cut with TrimAtNul and padded with 0x00.
  store.PutText(region::kPowerOnMessage, kMessageLength, o.PowerOnMessage.TextView(), 0x00);
  store.PutText(region::kPowerOnPassword, kPasswordLength, o.PowerOnPassword.TextView(), 0x00);
  if (!store.Ok()) prompt.Tell(kOptionEncodeError, PromptIcon::Critical);
  return store.Ok();
}

OptionRegionDtmfValues DecodeOptions(const RadioImage& image, OptionSettings& o) {
  const auto at = [&image](std::size_t address) { return static_cast<std::int16_t>(image[address]); };
  o.Option1702 = at(544);
  o.Option1703 = at(545);
  o.OptionChannel = at(546);
  o.Option1705 = at(547);
  o.Option1707 = at(549);
  o.Option1702Alt = at(550) > 1 ? std::int16_t{0} : at(550);
  o.Option1709 = at(551);
  o.Option1710 = at(552);
  o.ToneFrequency = at(555);
  o.Option1712 = at(556);
  o.Option1713 = at(558);
  o.Option1714 = at(559);

  const std::uint8_t flags = image[560];
  o.Option1716 = Bit(flags, 0);
  o.TailToneElimination = Bit(flags, 1);
  OptionRegionDtmfValues dtmf;
  dtmf.AniEnabled = Bit(flags, 2);

  o.Option1717 = at(561);
  dtmf.SendTimeIndex = at(562);

  const std::uint8_t keys = image[563];
  o.FunctionOperation = Bit(keys, 0);
  o.InternalFunctionOperation = Bit(keys, 1);
  o.InitializationKey = Bit(keys, 3);

  o.PhaseShift = at(564);
  o.Option1719 = at(565);
  o.PowerOnPasswordEnabled = at(568);
  ReadImageText(image, region::kPowerOnPassword, o.PowerOnPassword);
  ReadImageText(image, region::kPowerOnMessage, o.PowerOnMessage);
  return dtmf;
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
